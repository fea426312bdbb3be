#pragma once
// The background themes (configuration asset assets/config/backgrounds.json): id, name, full
// picture and picker thumbnail of each. Loading registers the pictures as the sprites
// "background/<id>" and "background/<id>/thumb". Themes marked free are open to every player; the
// others open once unlocked (a stored preference per theme, apart from the profile file, so old
// save files load unchanged).
#include <optional>
#include <string>
#include <vector>

namespace twofold {

class BackgroundDatas {
  public:
    struct Data {
        std::string id;
        std::string name;
        std::string sprite;  // sprite name of the full background
        std::string thumb;   // sprite name of its picture in the picker
        bool free = true;
    };
    std::vector<Data> items;

    // The sprite of the first theme whose id equals `id` (ordinal comparison); the first theme's
    // when none does; nothing for an empty list.
    std::optional<std::string> GetBackgroundById(const std::string& id) const;
    // Position of the theme `id`, or 0 when it is not in the list.
    size_t IndexOf(const std::string& id) const;
    const Data* Find(const std::string& id) const;

    static inline const std::string unlockKeyPrefix = "bg-unlocked-";
    bool IsUnlocked(const std::string& id) const;
    static void Unlock(const std::string& id);

    // One theme drawn by the engine, for runs without an asset folder.
    static BackgroundDatas Default();
    // Nothing for text that is not a theme list. Picture paths are taken relative to `assetDir`;
    // a picture that cannot be read falls back to the engine's default background, with a warning.
    static std::optional<BackgroundDatas> FromJson(const std::string& text, const std::string& assetDir);
    static BackgroundDatas LoadFromAssetDir(const std::string& assetDir);

    // The list the scene's background and the picker show.
    static const BackgroundDatas& Active();
    static void SetActive(BackgroundDatas datas);
};

}  // namespace twofold
