#include "gameplay/playfield/background_datas.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_library.h"
#include "gameplay/playfield/ppm_picture.h"

namespace twofold {

namespace {

constexpr const char* kEngineDefault = "background/default";

// Paints the picture in `path` at any size, sampled bilinearly. The file is read for each paint
// rather than kept: the renderer keeps the painted texture, and six full-screen themes with their
// thumbnails held in memory would cost megabytes for the one or two a screen shows.
engine::SpritePainter ScaledPainter(std::string path) {
    return [path](int w, int h, uint32_t* px) {
        if (!PaintScaledFile(path, w, h, px)) {
            // Gone or changed since it was registered: a dark fill rather than leftover pixels.
            std::fill_n(px, static_cast<size_t>(w) * static_cast<size_t>(h),
                        engine::PackArgb(0.1f, 0.1f, 0.15f, 1));
        }
    };
}

// Registers the picture at `file` as `spriteName`; the engine's default background when it cannot.
std::string RegisterPicture(const std::string& assetDir, const std::string& file,
                            const std::string& spriteName) {
    // Any ".." refuses the path, even inside a file name such as "a..b.ppm", so the check needs no
    // path parsing.
    if (file.empty() || file.find("..") != std::string::npos || file.front() == '/') {
        engine::Debug::LogWarning("BackgroundDatas: picture path \"" + file +
                                  "\" is not inside the asset folder");
        return kEngineDefault;
    }
    const std::string path = assetDir + "/" + file;
    // Only the header and the file's length are checked here: the pixels are read when painted.
    const std::optional<PpmSize> size = ReadPpmSize(path);
    if (!size) {
        engine::Debug::LogWarning("BackgroundDatas: cannot read the picture " + path);
        return kEngineDefault;
    }
    engine::SpriteLibrary::Register(spriteName, ScaledPainter(path), true, size->width, size->height);
    return spriteName;
}

// Built on first use, so Active has the built-in theme to return even before SetActive has been
// called.
BackgroundDatas& ActiveList() {
    static BackgroundDatas active = BackgroundDatas::Default();
    return active;
}

}  // namespace

const BackgroundDatas::Data* BackgroundDatas::Find(const std::string& id) const {
    for (const Data& d : items)
        if (d.id == id) return &d;
    return nullptr;
}

std::optional<std::string> BackgroundDatas::GetBackgroundById(const std::string& id) const {
    if (items.empty()) return std::nullopt;
    const Data* d = Find(id);
    return d ? d->sprite : items.front().sprite;
}

// A result of 0 means either the first theme or no match; use Find where the difference matters.
size_t BackgroundDatas::IndexOf(const std::string& id) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == id) return i;
    return 0;
}

bool BackgroundDatas::IsUnlocked(const std::string& id) const {
    const Data* d = Find(id);
    // An id outside this list counts as locked even when a stored preference says it was unlocked.
    if (!d) return false;
    return d->free || engine::PlayerPrefs::GetInt(unlockKeyPrefix + id, 0) == 1;
}

// Does not check that the id belongs to a theme; UnlockBoughtThemes does that with Find before
// calling.
void BackgroundDatas::Unlock(const std::string& id) {
    engine::PlayerPrefs::SetInt(unlockKeyPrefix + id, 1);
}

BackgroundDatas BackgroundDatas::Default() {
    BackgroundDatas b;
    b.items = {{"bg_default", "Twilight", kEngineDefault, kEngineDefault, true}};
    return b;
}

std::optional<BackgroundDatas> BackgroundDatas::FromJson(const std::string& text,
                                                         const std::string& assetDir) {
    auto json = engine::JsonUtility::Parse(text);
    if (!json || !json->is_object() || !json->contains("items") || !(*json)["items"].is_array())
        return std::nullopt;
    BackgroundDatas out;
    for (const auto& item : (*json)["items"]) {
        if (!item.is_object()) continue;
        Data d;
        d.id = engine::JsonUtility::StringMember(item, "id");
        if (d.id.empty() || out.Find(d.id)) continue;
        d.name = engine::JsonUtility::StringMember(item, "name");
        d.sprite = RegisterPicture(assetDir, engine::JsonUtility::StringMember(item, "sprite"),
                                   "background/" + d.id);
        d.thumb = RegisterPicture(assetDir, engine::JsonUtility::StringMember(item, "thumb"),
                                  "background/" + d.id + "/thumb");
        const auto free = item.find("free");
        d.free = free == item.end() || !free->is_boolean() || free->get<bool>();
        out.items.push_back(std::move(d));
    }
    return out;
}

BackgroundDatas BackgroundDatas::LoadFromAssetDir(const std::string& assetDir) {
    const std::string path = assetDir + "/config/backgrounds.json";
    if (auto text = engine::ReadWholeFile(path, 1u << 20)) {
        // An empty list is refused too, so callers get at least one theme and GetBackgroundById
        // has a first one to fall back on.
        if (auto parsed = FromJson(*text, assetDir); parsed && !parsed->items.empty()) return *parsed;
        engine::Debug::LogWarning("BackgroundDatas: " + path +
                                  " is not a theme list; using the built-in one");
    } else {
        engine::Debug::LogWarning("BackgroundDatas: cannot read " + path + "; using the built-in theme");
    }
    return Default();
}

const BackgroundDatas& BackgroundDatas::Active() {
    return ActiveList();
}

void BackgroundDatas::SetActive(BackgroundDatas datas) {
    // Assigns into the same object: references from Active stay valid and show the new list, but
    // Data pointers obtained from Find on the old one must not be kept across this call.
    ActiveList() = std::move(datas);
}

}  // namespace twofold
