#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {
namespace {

// The default theme: deep navy at the top to violet at the bottom, with a soft glow.
void PaintDefaultBackground(int w, int h, uint32_t* px) {
    // Painted once per size at start-up, so kept cheap: integer channels, one sqrt per pixel.
    auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const float invW = 1.0f / static_cast<float>(std::max(1, w)),
                invH = h > 1 ? 1.0f / static_cast<float>(h - 1) : 0;
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) * invH;
        const float dy = t - 0.35f;
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) * invW - 0.5f) * 1.6f;
            const float glow = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) * 1.4f) * 0.10f;
            px[y * w + x] = 0xFF000000u | (ch(0.05f + 0.20f * t + glow) << 16) |
                            (ch(0.06f + 0.03f * t + glow * 0.6f) << 8) | ch(0.20f + 0.22f * t + glow);
        }
    }
}

std::map<std::string, SpriteEntry, std::less<>>& Table() {
    static std::map<std::string, SpriteEntry, std::less<>> table = [] {
        std::map<std::string, SpriteEntry, std::less<>> t;
        t["background/default"] = {PaintDefaultBackground, true};
        return t;
    }();
    return table;
}

}  // namespace

uint32_t PackArgb(float r, float g, float b, float a) {
    auto c = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return (c(a) << 24) | (c(r) << 16) | (c(g) << 8) | c(b);
}

void SpriteLibrary::Register(std::string name, SpritePainter painter, bool opaque) {
    Table()[std::move(name)] = {std::move(painter), opaque};
}

const SpriteEntry* SpriteLibrary::Find(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace engine
