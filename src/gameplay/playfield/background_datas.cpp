#include "gameplay/playfield/background_datas.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/io/atomic_file.h"
#include "engine/json/json_utility.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_library.h"

namespace twofold {

namespace {

constexpr const char* kEngineDefault = "background/default";
constexpr size_t kMaxPictureBytes = 16u << 20;
constexpr int kMaxPictureSide = 4096;

std::string StringOr(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The file's bytes as read, pixels from `at` on: no second copy of a screen-sized picture.
struct Picture {
    int w = 0, h = 0;
    std::string bytes;
    size_t at = 0;
    float channel(size_t i) const { return static_cast<float>(static_cast<uint8_t>(bytes[at + i])); }
};

bool IsSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\v' || c == '\f';
}

// The next whitespace-separated word of `text` from `pos` on (empty at the end).
std::string_view NextWord(std::string_view text, size_t& pos) {
    while (pos < text.size() && IsSpace(text[pos])) ++pos;
    const size_t from = pos;
    while (pos < text.size() && !IsSpace(text[pos])) ++pos;
    return text.substr(from, pos - from);
}

bool ParseInt(std::string_view word, int& out) {
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && end == word.data() + word.size();
}

// A binary PPM (P6, 8 bits), as the asset generator writes them; nothing for anything else.
std::optional<Picture> ReadPpm(const std::string& path) {
    auto bytes = engine::ReadWholeFile(path, kMaxPictureBytes);
    if (!bytes) return std::nullopt;
    const std::string_view text(*bytes);
    size_t pos = 0;
    int w = 0, h = 0, max = 0;
    if (NextWord(text, pos) != "P6" || !ParseInt(NextWord(text, pos), w) ||
        !ParseInt(NextWord(text, pos), h) || !ParseInt(NextWord(text, pos), max) || max != 255)
        return std::nullopt;
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return std::nullopt;
    ++pos;  // the one whitespace before the pixels
    const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 3;
    if (pos > text.size() || text.size() - pos < size) return std::nullopt;
    return Picture{w, h, std::move(*bytes), pos};
}

// Paints the picture in `path` at any size, sampled bilinearly. The file is read for each paint
// rather than kept: the renderer keeps the painted texture, and six full-screen themes with their
// thumbnails held in memory would cost megabytes for the one or two a screen shows.
engine::SpritePainter ScaledPainter(std::string path) {
    return [path](int w, int h, uint32_t* px) {
        const std::optional<Picture> read = ReadPpm(path);
        if (!read) {
            // Gone since it was registered: a dark fill rather than leftover pixels.
            std::fill_n(px, static_cast<size_t>(w) * static_cast<size_t>(h),
                        engine::PackArgb(0.1f, 0.1f, 0.15f, 1));
            return;
        }
        const Picture* pic = &*read;
        for (int y = 0; y < h; ++y) {
            const float sy = std::clamp((static_cast<float>(y) + 0.5f) * pic->h / h - 0.5f, 0.0f,
                                        static_cast<float>(pic->h - 1));
            const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, pic->h - 1);
            const float fy = sy - static_cast<float>(y0);
            for (int x = 0; x < w; ++x) {
                const float sx = std::clamp((static_cast<float>(x) + 0.5f) * pic->w / w - 0.5f, 0.0f,
                                            static_cast<float>(pic->w - 1));
                const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, pic->w - 1);
                const float fx = sx - static_cast<float>(x0);
                float c[3];
                for (int k = 0; k < 3; ++k) {
                    auto at = [&](int xx, int yy) {
                        return pic->channel((static_cast<size_t>(yy) * static_cast<size_t>(pic->w) +
                                             static_cast<size_t>(xx)) *
                                                3 +
                                            static_cast<size_t>(k));
                    };
                    const float top = at(x0, y0) + (at(x1, y0) - at(x0, y0)) * fx;
                    const float bottom = at(x0, y1) + (at(x1, y1) - at(x0, y1)) * fx;
                    c[k] = (top + (bottom - top) * fy) / 255.0f;
                }
                px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
                    engine::PackArgb(c[0], c[1], c[2], 1);
            }
        }
    };
}

// Registers the picture at `file` as `spriteName`; the engine's default background when it cannot.
std::string RegisterPicture(const std::string& assetDir, const std::string& file,
                            const std::string& spriteName) {
    if (file.empty() || file.find("..") != std::string::npos || file.front() == '/') {
        engine::Debug::LogWarning("BackgroundDatas: picture path \"" + file +
                                  "\" is not inside the asset folder");
        return kEngineDefault;
    }
    const std::string path = assetDir + "/" + file;
    const std::optional<Picture> picture = ReadPpm(path);
    if (!picture) {
        engine::Debug::LogWarning("BackgroundDatas: cannot read the picture " + path);
        return kEngineDefault;
    }
    engine::SpriteLibrary::Register(spriteName, ScaledPainter(path), true, picture->w, picture->h);
    return spriteName;
}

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

size_t BackgroundDatas::IndexOf(const std::string& id) const {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].id == id) return i;
    return 0;
}

bool BackgroundDatas::IsUnlocked(const std::string& id) const {
    const Data* d = Find(id);
    if (!d) return false;
    return d->free || engine::PlayerPrefs::GetInt(unlockKeyPrefix + id, 0) == 1;
}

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
        d.id = StringOr(item, "id");
        if (d.id.empty() || out.Find(d.id)) continue;
        d.name = StringOr(item, "name");
        d.sprite = RegisterPicture(assetDir, StringOr(item, "sprite"), "background/" + d.id);
        d.thumb = RegisterPicture(assetDir, StringOr(item, "thumb"), "background/" + d.id + "/thumb");
        const auto free = item.find("free");
        d.free = free == item.end() || !free->is_boolean() || free->get<bool>();
        out.items.push_back(std::move(d));
    }
    return out;
}

BackgroundDatas BackgroundDatas::LoadFromAssetDir(const std::string& assetDir) {
    const std::string path = assetDir + "/config/backgrounds.json";
    if (auto text = engine::ReadWholeFile(path, 1u << 20)) {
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
    ActiveList() = std::move(datas);
}

}  // namespace twofold
