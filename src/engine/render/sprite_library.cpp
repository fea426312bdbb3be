#include "engine/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// The default theme: deep navy at the top to violet at the bottom, with a soft glow.
void PaintDefaultBackground(int w, int h, uint32_t* px) {
    // Painted before the first frame, so kept cheap: the row's gradient colour is worked out once
    // and copied to every pixel outside the glow; only pixels inside it take a square root.
    auto ch = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const float invW = 1.0f / static_cast<float>(std::max(1, w)),
                invH = h > 1 ? 1.0f / static_cast<float>(h - 1) : 0;
    std::vector<float> dx2(static_cast<size_t>(std::max(0, w)));
    for (int x = 0; x < w; ++x) {
        const float dx = (static_cast<float>(x) * invW - 0.5f) * 1.6f;
        dx2[static_cast<size_t>(x)] = dx * dx;
    }
    // Beyond this squared distance the glow is zero (its edge is at (1 / 1.4)^2 = 0.5102).
    constexpr float kGlowReach2 = 0.52f;
    for (int y = 0; y < h; ++y) {
        const float t = static_cast<float>(y) * invH;
        const float dy = t - 0.35f, dy2 = dy * dy;
        const float r = 0.05f + 0.20f * t, g = 0.06f + 0.03f * t, b = 0.20f + 0.22f * t;
        const uint32_t plain = 0xFF000000u | (ch(r) << 16) | (ch(g) << 8) | ch(b);
        uint32_t* row = px + static_cast<size_t>(y) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) {
            const float d2 = dx2[static_cast<size_t>(x)] + dy2;
            if (d2 >= kGlowReach2) {
                row[x] = plain;
                continue;
            }
            const float glow = std::max(0.0f, 1 - std::sqrt(d2) * 1.4f) * 0.10f;
            row[x] = 0xFF000000u | (ch(r + glow) << 16) | (ch(g + glow * 0.6f) << 8) | ch(b + glow);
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

void SpriteLibrary::Register(std::string name, SpritePainter painter, bool opaque, int nativeWidth,
                             int nativeHeight) {
    Table()[std::move(name)] = {std::move(painter), opaque, nativeWidth, nativeHeight};
}

const SpriteEntry* SpriteLibrary::Find(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace engine
