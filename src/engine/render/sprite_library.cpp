#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {
namespace {

// The default theme: deep navy at the top to violet at the bottom, with a soft glow.
void PaintDefaultBackground(int w, int h, uint32_t* px) {
    for (int y = 0; y < h; ++y) {
        const float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0;
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) / static_cast<float>(std::max(1, w)) - 0.5f) * 1.6f;
            const float dy = t - 0.35f;
            const float glow = std::max(0.0f, 1 - std::sqrt(dx * dx + dy * dy) * 1.4f) * 0.10f;
            px[y * w + x] = PackArgb(0.05f + 0.20f * t + glow, 0.06f + 0.03f * t + glow * 0.6f,
                                     0.20f + 0.22f * t + glow, 1);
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
