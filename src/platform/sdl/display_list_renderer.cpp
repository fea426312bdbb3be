#include "platform/sdl/display_list_renderer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/log/log.h"
#include "engine/render/sprite_library.h"
#include "platform/sdl/blend_fill.h"
#include "platform/sdl/coverage_blend.h"

#ifndef TWOFOLD_TEXT_FONT
#define TWOFOLD_TEXT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif
#ifndef TWOFOLD_ICON_FONT
#define TWOFOLD_ICON_FONT "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"
#endif

namespace platform {
namespace {

using engine::Affine2D;
using engine::DrawItem;
using engine::Vector2;

constexpr int kDiscSize = 128;  // the disc texture; its quadrants are the rounded corners

SDL_Color ToSdl(engine::Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

float UniformScale(const Affine2D& m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

// A local-space rectangle with its texture coordinates, clipped by the fill amount.
struct Patch {
    float x0, y0, x1, y1;  // local
    float u0, v0, u1, v1;  // texture (v down)
};

bool ClipPatch(Patch& p, float cx0, float cy0, float cx1, float cy1) {
    const Patch o = p;
    p.x0 = std::max(o.x0, cx0), p.x1 = std::min(o.x1, cx1);
    p.y0 = std::max(o.y0, cy0), p.y1 = std::min(o.y1, cy1);
    if (p.x1 <= p.x0 || p.y1 <= p.y0) return false;
    // Keep the texture mapping linear over the clipped part.
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float w = o.x1 - o.x0, h = o.y1 - o.y0;
    p.u0 = lerp(o.u0, o.u1, (p.x0 - o.x0) / w);
    p.u1 = lerp(o.u0, o.u1, (p.x1 - o.x0) / w);
    p.v0 = lerp(o.v0, o.v1, (p.y0 - o.y0) / h);
    p.v1 = lerp(o.v0, o.v1, (p.y1 - o.y0) / h);
    return true;
}

}  // namespace

std::string TextFontPath() {
    if (const char* dir = std::getenv("TWOFOLD_FONT_DIR"); dir && *dir)
        return std::string(dir) + "/DejaVuSans-Bold.ttf";
    return TWOFOLD_TEXT_FONT;
}
std::string IconFontPath() {
    if (const char* dir = std::getenv("TWOFOLD_FONT_DIR"); dir && *dir)
        return std::string(dir) + "/fontawesome-webfont.ttf";
    return TWOFOLD_ICON_FONT;
}

DisplayListRenderer::DisplayListRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : renderer_(renderer), target_(target) {
    // A software output (a window's surface, an offscreen surface) keeps its pixels after being
    // presented; other renderers' back buffers are undefined then.
    SDL_RendererInfo info{};
    draw_in_place_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // An anti-aliased white disc filling the texture.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kDiscSize, kDiscSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        auto* px = static_cast<Uint32*>(s->pixels);
        const float r = kDiscSize / 2.0f;
        for (int y = 0; y < kDiscSize; ++y)
            for (int x = 0; x < kDiscSize; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - r, dy = static_cast<float>(y) + 0.5f - r;
                const float a = std::clamp(r - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                px[y * (s->pitch / 4) + x] = (static_cast<Uint32>(a * 255) << 24) | 0xFFFFFFu;
            }
        disc_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (disc_) SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
    }
}

DisplayListRenderer::~DisplayListRenderer() {
    for (auto& [k, t] : texts_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : sprites_) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : shapes_) SDL_DestroyTexture(t.texture);
    if (disc_) SDL_DestroyTexture(disc_);
    if (frame_texture_) SDL_DestroyTexture(frame_texture_);
    if (band_) SDL_DestroyTexture(band_);
}

void DisplayListRenderer::Draw(const engine::DisplayList& list, int width, int height) {
    ++frame_;
    stats_ = {};
    Mapping map;
    map.scale = std::min(static_cast<float>(width) / engine::kReferenceCanvasSize.x,
                         static_cast<float>(height) / engine::kReferenceCanvasSize.y);
    map.ox = (static_cast<float>(width) - engine::kReferenceCanvasSize.x * map.scale) / 2;
    map.oy = (static_cast<float>(height) - engine::kReferenceCanvasSize.y * map.scale) / 2;

    bounds_.resize(list.items.size());
    for (size_t i = 0; i < list.items.size(); ++i) bounds_[i] = ItemBounds(list.items[i], map);

    if (frame_w_ != width || frame_h_ != height) frame_valid_ = false;
    // The very first frame goes straight to the output: start-up does not wait for the texture.
    if (!draw_in_place_ && frame_ > 1 && (!frame_texture_ || frame_w_ != width || frame_h_ != height)) {
        if (frame_texture_) SDL_DestroyTexture(frame_texture_);
        // In the output's own format the copy to the output each frame is a plain memory copy,
        // not a per-pixel conversion (a window is usually RGB888, without alpha).
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        if (SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_INDEXED(format))
            format = SDL_PIXELFORMAT_ARGB8888;
        frame_texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (frame_texture_) SDL_SetTextureBlendMode(frame_texture_, SDL_BLENDMODE_NONE);
    }
    frame_w_ = width, frame_h_ = height;
    const SDL_Rect whole{0, 0, width, height};
    std::vector<SDL_Rect> areas;
    const bool cached = draw_in_place_ ||
                        (frame_ > 1 && frame_texture_ && SDL_SetRenderTarget(renderer_, frame_texture_) == 0);
    if (!cached || !frame_valid_ || !(list.clearColor == previous_clear_) || !DirtyAreas(list, areas))
        areas.assign(1, whole);
    for (const SDL_Rect& area : areas) {
        DrawBase(list, map, area);
        DrawItems(list, map, area);
        stats_.dirtyPixels += area.w * area.h;
    }
    stats_.dirtyAreas = static_cast<int>(areas.size());
    if (cached && !draw_in_place_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_texture_, nullptr, nullptr);
    }
    frame_valid_ = cached;
    previous_ = list.items;
    previous_bounds_ = bounds_;
    previous_clear_ = list.clearColor;
    EvictUnused(static_cast<int64_t>(width) * height * 4);
    stats_.textTextures = static_cast<int>(texts_.size());
    stats_.textBytes = text_bytes_;
    stats_.shapeBytes = shape_bytes_;
}

void DisplayListRenderer::DrawBase(const engine::DisplayList& list, const Mapping& map,
                                   const SDL_Rect& area) {
    // A theme picture drawn first paints every pixel it covers: a colour under it is never seen.
    if (const DrawItem* first = list.items.empty() ? nullptr : &list.items.front();
        first && first->kind == DrawItem::Kind::Shape && first->shape == engine::ImageShape::Sprite &&
        ToSdl(first->color).a == 255)
        if (const engine::SpriteEntry* entry = engine::SpriteLibrary::Find(first->sprite)) {
            SDL_Rect picture, inside;
            if (UpscaledRect(*first, *entry, map, picture) && SDL_IntersectRect(&area, &picture, &inside) &&
                SDL_RectEquals(&inside, &area))
                return;
        }
    clip_ = area;
    SDL_RenderSetClipRect(renderer_, &area);
    const SDL_FRect canvas{map.ox, map.oy, engine::kReferenceCanvasSize.x * map.scale,
                           engine::kReferenceCanvasSize.y * map.scale};
    // The pixels SDL fills for the canvas; an area inside them has no letterbox bar to paint.
    const SDL_Rect filled{static_cast<int>(canvas.x), static_cast<int>(canvas.y),
                          std::max(static_cast<int>(canvas.w), 1), std::max(static_cast<int>(canvas.h), 1)};
    SDL_Rect inside;
    if (!SDL_IntersectRect(&area, &filled, &inside) || !SDL_RectEquals(&inside, &area)) {
        FillRect({static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                  static_cast<float>(area.h)},
                 {0, 0, 0, 255});  // the letterbox bars
    }
    const SDL_Color clear = ToSdl(list.clearColor);
    FillRect(canvas, {clear.r, clear.g, clear.b, 255});
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void DisplayListRenderer::DrawItems(const engine::DisplayList& list, const Mapping& map,
                                    const SDL_Rect& area) {
    const SDL_Rect canvas{static_cast<int>(std::floor(map.ox)), static_cast<int>(std::floor(map.oy)),
                          static_cast<int>(std::ceil(engine::kReferenceCanvasSize.x * map.scale)),
                          static_cast<int>(std::ceil(engine::kReferenceCanvasSize.y * map.scale))};
    SDL_Rect& clip = clip_;
    if (!SDL_IntersectRect(&canvas, &area, &clip)) return;
    SDL_RenderSetClipRect(renderer_, &clip);
    for (size_t i = 0; i < list.items.size(); ++i) {
        if (!SDL_HasIntersection(&bounds_[i], &clip)) continue;
        const DrawItem& item = list.items[i];
        ++stats_.items;
        if (item.kind == DrawItem::Kind::Text)
            DrawText(item, map);
        else if (item.shape == engine::ImageShape::Sprite)
            DrawSprite(item, map);
        else
            DrawShape(item, map);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Rect DisplayListRenderer::ItemBounds(const DrawItem& item, const Mapping& map) {
    constexpr float kMargin = 3;  // anti-aliased edges and the renderer's rounding
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    auto cover = [&](std::initializer_list<SDL_FPoint> points) {
        x0 = y0 = 1e30f, x1 = y1 = -1e30f;
        for (const SDL_FPoint& p : points)
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    if (item.kind == DrawItem::Kind::Text) {
        const TextPlacement t = PlaceText(item, map);
        if (!t.texture) return {0, 0, 0, 0};
        // The rotated box of the copy, grown by the outline offsets.
        const float rad = t.angle * std::numbers::pi_v<float> / 180;
        const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
        const float hw = (t.w * cs + t.h * sn) / 2 + t.outline, hh = (t.w * sn + t.h * cs) / 2 + t.outline;
        x0 = t.centre.x - hw, x1 = t.centre.x + hw, y0 = t.centre.y - hh, y1 = t.centre.y + hh;
    } else {
        const engine::Rect& r = item.rect;
        if (r.width <= 0 || r.height <= 0) return {0, 0, 0, 0};
        const Affine2D& m = item.toCanvas;
        cover({map.ToPixels(m.Apply({r.x, r.y})), map.ToPixels(m.Apply({r.x + r.width, r.y})),
               map.ToPixels(m.Apply({r.x, r.y + r.height})),
               map.ToPixels(m.Apply({r.x + r.width, r.y + r.height}))});
    }
    if (!(x1 >= x0 && y1 >= y0) || !std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) ||
        !std::isfinite(y1))
        return {-(1 << 20), -(1 << 20), 1 << 21, 1 << 21};  // unknown: everywhere
    auto clampPx = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
    const int ix0 = clampPx(std::floor(x0 - kMargin)), iy0 = clampPx(std::floor(y0 - kMargin));
    const int ix1 = clampPx(std::ceil(x1 + kMargin)), iy1 = clampPx(std::ceil(y1 + kMargin));
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

bool DisplayListRenderer::DirtyAreas(const engine::DisplayList& list, std::vector<SDL_Rect>& areas) const {
    const SDL_Rect whole{0, 0, frame_w_, frame_h_};
    auto add = [&](const SDL_Rect& r) {
        SDL_Rect c;
        if (SDL_IntersectRect(&r, &whole, &c)) areas.push_back(c);
    };
    const auto& items = list.items;
    const size_t n = std::max(items.size(), previous_.size());
    for (size_t i = 0; i < n; ++i) {
        const bool now = i < items.size(), before = i < previous_.size();
        if (now && before && items[i] == previous_[i] && SDL_RectEquals(&bounds_[i], &previous_bounds_[i]))
            continue;
        if (now) add(bounds_[i]);
        if (before) add(previous_bounds_[i]);
    }
    // Scaled text copies are sampled relative to their clipped part, so an area never cuts one.
    // Areas that meet are joined; many small ones become their union.
    for (bool changed = true; changed;) {
        changed = false;
        for (SDL_Rect& a : areas)
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].kind == DrawItem::Kind::Text && SDL_HasIntersection(&a, &bounds_[i])) {
                    SDL_Rect u, c;
                    SDL_UnionRect(&a, &bounds_[i], &u);
                    SDL_IntersectRect(&u, &whole, &c);
                    if (!SDL_RectEquals(&c, &a)) a = c, changed = true;
                }
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size();)
                if (SDL_HasIntersection(&areas[i], &areas[j])) {
                    SDL_UnionRect(&areas[i], &areas[j], &areas[i]);
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(j));
                    changed = true;
                } else {
                    ++j;
                }
        if (areas.size() > 16) {
            SDL_Rect u = areas[0];
            for (const SDL_Rect& a : areas) SDL_UnionRect(&u, &a, &u);
            areas.assign(1, u);
            changed = true;
        }
    }
    int64_t pixels = 0;
    for (const SDL_Rect& a : areas) pixels += static_cast<int64_t>(a.w) * a.h;
    return pixels * 10 < static_cast<int64_t>(frame_w_) * frame_h_ * 7;
}

void DisplayListRenderer::DrawShape(const DrawItem& item, const Mapping& map) {
    const SDL_Color col = ToSdl(item.color);
    const Affine2D& m = item.toCanvas;
    const engine::Rect& r = item.rect;
    if (r.width <= 0 || r.height <= 0) return;
    const bool axisAligned = m.b == 0 && m.c == 0;

    // Fast path: a rectangle without rotation or rounding.
    const bool plainRect = item.shape == engine::ImageShape::Rectangle ||
                           (item.shape == engine::ImageShape::RoundedRectangle && item.cornerRadius <= 0);
    if (plainRect && axisAligned && (!item.filled || item.fillMethod != engine::FillMethod::Radial360)) {
        engine::Rect f = r;
        if (item.filled && item.fillMethod == engine::FillMethod::Horizontal) f.width *= item.fillAmount;
        if (item.filled && item.fillMethod == engine::FillMethod::Vertical) f.height *= item.fillAmount;
        const SDL_FPoint p0 = map.ToPixels(m.Apply(f.min())), p1 = map.ToPixels(m.Apply(f.max()));
        const SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                            std::fabs(p1.y - p0.y)};
        FillRect(dst, col);
        return;
    }

    // Unfilled rounded shapes: one blit of a cached texture of the exact pixel size.
    if (!item.filled &&
        (item.shape == engine::ImageShape::RoundedRectangle || item.shape == engine::ImageShape::Circle)) {
        const float sx = std::sqrt(m.a * m.a + m.b * m.b) * map.scale,
                    sy = std::sqrt(m.c * m.c + m.d * m.d) * map.scale;
        const int w = static_cast<int>(std::lround(r.width * sx)),
                  h = static_cast<int>(std::lround(r.height * sy));
        const bool ellipse = item.shape == engine::ImageShape::Circle;
        const int radius = ellipse ? 0
                                   : static_cast<int>(std::lround(std::min(
                                         item.cornerRadius * std::min(sx, sy), std::min(w, h) / 2.0f)));
        const bool rounded = !ellipse && radius >= 0 && 2 * radius <= std::min(w, h);
        const float angle = -std::atan2(m.b, m.a) * 180 / std::numbers::pi_v<float>;
        if (w > 0 && h > 0 && rounded && std::fabs(angle) < 0.01f) {
            // Only the corners need the texture, and they depend on the radius and colour alone: a
            // block that grows in a tween does not paint a texture of every size it passes through.
            SDL_Texture* corners =
                radius > 0 ? ShapeTexture(2 * radius, 2 * radius, radius, false, col) : nullptr;
            if (radius == 0 || corners) {
                const SDL_FPoint c = map.ToPixels(m.Apply(r.center()));
                const SDL_FRect dst{c.x - static_cast<float>(w) / 2, c.y - static_cast<float>(h) / 2,
                                    static_cast<float>(w), static_cast<float>(h)};
                if (corners) SDL_SetTextureColorMod(corners, 255, 255, 255);  // tinted already
                if (corners) SDL_SetTextureAlphaMod(corners, 255);
                CopyRoundedRect(corners, dst, w, h, radius, col);
                return;
            }
        }
        if (w > 0 && h > 0 && w <= 4096 && h <= 4096) {
            if (SDL_Texture* tex = ShapeTexture(w, h, radius, ellipse)) {
                SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
                SDL_SetTextureAlphaMod(tex, col.a);
                const SDL_FPoint c = map.ToPixels(m.Apply(r.center()));
                const SDL_FRect dst{c.x - static_cast<float>(w) / 2, c.y - static_cast<float>(h) / 2,
                                    static_cast<float>(w), static_cast<float>(h)};
                if (std::fabs(angle) >= 0.01f)
                    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
                else
                    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
                return;
            }
        }
    }

    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    auto vertex = [&](float lx, float ly, float u, float v) {
        SDL_Vertex vx;
        vx.position = map.ToPixels(m.Apply({lx, ly}));
        vx.color = col;
        vx.tex_coord = {u, v};
        verts.push_back(vx);
        return static_cast<int>(verts.size() - 1);
    };

    if (item.filled && item.fillMethod == engine::FillMethod::Radial360) {
        // A fan from the centre along the rectangle's edge, starting at the top.
        const Vector2 c = r.center();
        const int steps = 48;
        const float total = item.fillAmount * 2 * std::numbers::pi_v<float>;
        const int centre = vertex(c.x, c.y, 0.5f, 0.5f);
        int prev = -1;
        for (int i = 0; i <= steps; ++i) {
            const float ang = total * static_cast<float>(i) / steps;
            const float dx = item.fillClockwise ? std::sin(ang) : -std::sin(ang), dy = std::cos(ang);
            const float k = std::min(dx != 0 ? r.width / 2 / std::fabs(dx) : 1e9f,
                                     dy != 0 ? r.height / 2 / std::fabs(dy) : 1e9f);
            const int idx = vertex(c.x + dx * k, c.y + dy * k, 0.5f, 0.5f);
            if (prev >= 0) indices.insert(indices.end(), {centre, prev, idx});
            prev = idx;
        }
    } else {
        float rad = item.shape == engine::ImageShape::Circle             ? std::min(r.width, r.height) / 2
                    : item.shape == engine::ImageShape::RoundedRectangle ? item.cornerRadius
                                                                         : 0;
        rad = std::clamp(rad, 0.0f, std::min(r.width, r.height) / 2);
        float rx = rad, ry = rad;
        if (item.shape == engine::ImageShape::Circle) rx = r.width / 2, ry = r.height / 2;  // ellipse
        const float xs[4] = {r.x, r.x + rx, r.x + r.width - rx, r.x + r.width};
        const float ys[4] = {r.y, r.y + ry, r.y + r.height - ry, r.y + r.height};
        const float us[4] = {0, 0.5f, 0.5f, 1};
        const float vs[4] = {1, 0.5f, 0.5f, 0};  // local y up, texture v down
        float cx0 = r.x, cy0 = r.y, cx1 = r.x + r.width, cy1 = r.y + r.height;
        if (item.filled && item.fillMethod == engine::FillMethod::Horizontal)
            cx1 = r.x + r.width * item.fillAmount;
        if (item.filled && item.fillMethod == engine::FillMethod::Vertical)
            cy1 = r.y + r.height * item.fillAmount;
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                Patch p{xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]};
                if (p.x1 - p.x0 <= 0 || p.y1 - p.y0 <= 0) continue;
                if (!ClipPatch(p, cx0, cy0, cx1, cy1)) continue;
                const int a = vertex(p.x0, p.y0, p.u0, p.v0), b = vertex(p.x1, p.y0, p.u1, p.v0);
                const int c = vertex(p.x1, p.y1, p.u1, p.v1), d = vertex(p.x0, p.y1, p.u0, p.v1);
                indices.insert(indices.end(), {a, b, c, a, c, d});
            }
    }
    if (indices.empty()) return;
    // Texture coordinates address texel centres of the disc so its solid middle is exact.
    for (SDL_Vertex& v : verts) {
        v.tex_coord.x = (v.tex_coord.x * (kDiscSize - 1) + 0.5f) / kDiscSize;
        v.tex_coord.y = (v.tex_coord.y * (kDiscSize - 1) + 0.5f) / kDiscSize;
    }
    SDL_RenderGeometry(renderer_, disc_, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

namespace {

// A sprite item's size in output pixels.
std::pair<int, int> SpriteSize(const DrawItem& item, float scale) {
    const Affine2D& m = item.toCanvas;
    const float sx = std::sqrt(m.a * m.a + m.b * m.b) * scale, sy = std::sqrt(m.c * m.c + m.d * m.d) * scale;
    return {std::max(1, static_cast<int>(std::lround(item.rect.width * sx))),
            std::max(1, static_cast<int>(std::lround(item.rect.height * sy)))};
}

}  // namespace

bool DisplayListRenderer::UpscaledRect(const DrawItem& item, const engine::SpriteEntry& entry,
                                       const Mapping& map, SDL_Rect& rect) {
    const Affine2D& m = item.toCanvas;
    const auto [w, h] = SpriteSize(item, map.scale);
    if (!entry.opaque || entry.nativeHeight <= 0 || h <= entry.nativeHeight || m.a <= 0 || m.d <= 0 ||
        m.b != 0 || m.c != 0)
        return false;
    const SDL_FPoint c = map.ToPixels(m.Apply(item.rect.center()));
    rect = {static_cast<int>(c.x - static_cast<float>(w) / 2),
            static_cast<int>(c.y - static_cast<float>(h) / 2), w, h};
    return true;
}

void DisplayListRenderer::DrawSprite(const DrawItem& item, const Mapping& map) {
    const engine::SpriteEntry* entry = engine::SpriteLibrary::Find(item.sprite);
    if (!entry) {
        DrawItem fallback = item;
        fallback.shape = engine::ImageShape::Rectangle;
        DrawShape(fallback, map);
        return;
    }
    if (SDL_Rect rect; UpscaledRect(item, *entry, map, rect))
        if (DrawUpscaled(*entry, item.sprite, rect, ToSdl(item.color))) return;
    const Affine2D& m = item.toCanvas;
    const auto size = SpriteSize(item, map.scale);
    const int w = size.first, h = size.second;  // captured below: no structured binding
    auto key = std::make_tuple(item.sprite, w, h);
    auto it = sprites_.find(key);
    // The sizes this sprite was asked for in this frame and the frame before.
    SpriteSizes& sizes = sprite_sizes_[item.sprite];
    if (sizes.frame != frame_) sizes = {sizes.w, sizes.h, w, h, frame_};
    sizes.w = w, sizes.h = h;
    if (it == sprites_.end() && (sizes.previousW != w || sizes.previousH != h)) {
        // A size it did not have a frame ago: it is growing or shrinking in a tween. A painted
        // texture of every size it passes through (popups are screen-sized) costs a paint per
        // frame and megabytes; one it has is scaled instead, until its size holds still.
        auto other = sprites_.lower_bound(std::make_tuple(item.sprite, INT_MIN, INT_MIN));
        if (other != sprites_.end() && std::get<0>(other->first) == item.sprite) it = other;
    }
    if (it == sprites_.end()) {
        SDL_Texture* tex = PaintedTexture(w, h, [&](uint32_t* px) { entry->paint(w, h, px); });
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, entry->opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const int64_t bytes = static_cast<int64_t>(w) * h * 4;
        it = sprites_.emplace(key, CachedTexture{tex, frame_, bytes}).first;
        sprite_bytes_ += bytes;
        ++stats_.spritePaints;
    }
    it->second.lastUsed = frame_;
    SDL_Texture* tex = it->second.texture;
    const SDL_Color col = ToSdl(item.color);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    const bool opaque = entry->opaque && col.a == 255;
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const SDL_FPoint c = map.ToPixels(m.Apply(item.rect.center()));
    const float angle = -std::atan2(m.b, m.a) * 180 / std::numbers::pi_v<float>;
    const SDL_FRect dst{c.x - static_cast<float>(w) / 2, c.y - static_cast<float>(h) / 2,
                        static_cast<float>(w), static_cast<float>(h)};
    if (std::fabs(angle) < 0.01f)
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
}

const FontFace* DisplayListRenderer::Font(engine::FontKind kind) {
    // Opened once per kind, at its first label; one face serves every size.
    const size_t k = kind == engine::FontKind::Icon ? 1 : 0;
    if (!font_tried_[k]) {
        font_tried_[k] = true;
        const std::string path = k == 1 ? IconFontPath() : TextFontPath();
        fonts_[k] = FontFace::Open(path);
        if (!fonts_[k] && !font_warned_) {
            font_warned_ = true;
            engine::Debug::LogWarning("Font not found, text is not drawn: " + path +
                                      " (set TWOFOLD_FONT_DIR)");
        }
    }
    return fonts_[k].get();
}

DisplayListRenderer::TextTexture* DisplayListRenderer::TextFor(engine::FontKind kind, int pixelSize,
                                                               const std::string& text, int wrapWidth,
                                                               int wrapAlign) {
    if (wrapWidth <= 0) wrapAlign = 0;
    auto key = std::make_tuple(static_cast<int>(kind), pixelSize, text, std::max(wrapWidth, 0), wrapAlign);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        const FontFace* font = Font(kind);
        if (!font) return nullptr;
        const FontFace::Align align = wrapAlign == 0   ? FontFace::Align::Left
                                      : wrapAlign == 2 ? FontFace::Align::Right
                                                       : FontFace::Align::Centre;
        FontFace::Bitmap bitmap = font->Render(text, pixelSize, std::max(wrapWidth, 0), align);
        if (bitmap.w <= 0 || bitmap.h <= 0) return nullptr;
        TextTexture t;
        t.w = bitmap.w;
        t.h = bitmap.h;
        t.coverage = std::move(bitmap.coverage);
        it = texts_.emplace(key, std::move(t)).first;
        text_bytes_ += it->second.Bytes();
        ++stats_.textRenders;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

int DisplayListRenderer::RenderSize(float wanted) {
    // Sizes are rendered in steps and the texture scaled, so a label that grows in a tween does
    // not render a new texture every frame.
    const int step = wanted < 24 ? 2 : wanted < 64 ? 4 : 8;
    return std::max(2, static_cast<int>(std::lround(wanted / static_cast<float>(step))) * step);
}

float DisplayListRenderer::WrappedFit(const DrawItem& item, float wanted, float smallest, float availW,
                                      float availH) {
    const auto key = std::make_tuple(static_cast<int>(item.font), item.text, std::lround(wanted * 4),
                                     std::lround(smallest * 4), std::lround(availW), std::lround(availH));
    if (auto it = wrap_fits_.find(key); it != wrap_fits_.end()) return it->second;
    const FontFace* font = Font(item.font);
    if (!font) return wanted;
    float size = wanted;
    // Down in steps of 6 %: near enough to the best size, and few tries for a text met once.
    for (; size > std::max(1.0f, smallest); size *= 0.94f) {
        const int px = RenderSize(size);
        const float scale = size / static_cast<float>(px);
        const int wrapWidth = std::max(1, static_cast<int>(availW / scale));
        const std::vector<std::string_view> lines = font->Lines(item.text, px, wrapWidth);
        int widest = 0;
        for (std::string_view line : lines) widest = std::max(widest, font->Width(line, px));
        const FontFace::Metrics m = font->MetricsAt(px);
        const int height = static_cast<int>(lines.size() - 1) * m.lineSkip + m.height;
        if (static_cast<float>(height) * scale <= availH && static_cast<float>(widest) * scale <= availW)
            break;
    }
    size = std::max(size, std::min(wanted, smallest));
    // One line reads better than two when it is nearly as large: the size at which the whole text
    // fits the width unbroken, if that is within 15 % of the wrapped size.
    {
        const int px = RenderSize(size);
        const float unbroken = static_cast<float>(font->Width(item.text, px)) * size / static_cast<float>(px);
        const float single = unbroken > 0 ? std::min(wanted, size * availW / unbroken * 0.98f) : size;
        const int sp = RenderSize(single);
        const float lineHeight =
            static_cast<float>(font->MetricsAt(sp).height) * single / static_cast<float>(sp);
        if (single >= 0.85f * size && single < size && item.text.find('\n') == std::string::npos &&
            lineHeight <= availH)
            size = single;
    }
    if (wrap_fits_.size() >= 1024) wrap_fits_.clear();  // texts met long ago are measured again
    wrap_fits_.emplace(key, size);
    return size;
}

DisplayListRenderer::TextPlacement DisplayListRenderer::PlaceText(const DrawItem& item, const Mapping& map) {
    TextPlacement p;
    const Affine2D& m = item.toCanvas;
    const float toPixels = UniformScale(m) * map.scale;  // local unit -> output pixels
    const float wanted = item.fontSize * toPixels;
    if (wanted < 1) return p;
    const float availW = item.rect.width * toPixels, availH = item.rect.height * toPixels;
    // A wrapped text that must fit is set at the largest size whose lines fit the box, so a
    // long text keeps lines as wide as the box rather than shrinking its narrow lines as a block.
    const float size = item.wrap && item.bestFit && availW > 0 && availH > 0
                           ? WrappedFit(item, wanted, item.minFontSize * toPixels, availW, availH)
                           : wanted;
    const int px = RenderSize(size);
    float scale = size / static_cast<float>(px);
    // The line width in the texture's own pixels, which are drawn `scale` times as large.
    const int wrapWidth = item.wrap && availW > 0 ? std::max(1, static_cast<int>(availW / scale)) : 0;
    const int col = static_cast<int>(item.alignment) % 3, row = static_cast<int>(item.alignment) / 3;
    TextTexture* t = TextFor(item.font, px, item.text, wrapWidth, col);
    if (!t) return p;
    if (item.bestFit && availW > 0 && availH > 0) {
        const float fit = std::min(
            {1.0f, availW / (static_cast<float>(t->w) * scale), availH / (static_cast<float>(t->h) * scale)});
        const float minScale = item.fontSize > 0 ? item.minFontSize / item.fontSize : 0;
        scale *= std::max(fit, minScale);
    }
    const float w = static_cast<float>(t->w) * scale, h = static_cast<float>(t->h) * scale;
    // The anchor point on the rect, in local units, and where the text box's centre lies from it.
    const engine::Rect& r = item.rect;
    const float ax = col == 0 ? r.x : col == 1 ? r.x + r.width / 2 : r.x + r.width;
    const float ay = row == 0 ? r.y + r.height : row == 1 ? r.y + r.height / 2 : r.y;
    const float lw = toPixels > 0 ? w / toPixels : 0, lh = toPixels > 0 ? h / toPixels : 0;
    const float cx = ax + (col == 0 ? lw / 2 : col == 2 ? -lw / 2 : 0);
    const float cy = ay + (row == 0 ? -lh / 2 : row == 2 ? lh / 2 : 0);
    p.texture = t;
    p.centre = map.ToPixels(m.Apply({cx, cy}));
    p.w = w, p.h = h;
    p.angle = -std::atan2(m.b, m.a) * 180 / std::numbers::pi_v<float>;
    p.outline = item.outline ? std::max(1.0f, wanted / 24) : 0;
    return p;
}

std::optional<engine::Rect> DisplayListRenderer::TextBox(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Text) return std::nullopt;
    const TextPlacement p = PlaceText(item, Mapping{});
    if (!p.texture) return std::nullopt;
    // One output pixel per canvas unit; output rows run down from the canvas's top.
    return engine::Rect{p.centre.x - p.w / 2, engine::kReferenceCanvasSize.y - p.centre.y - p.h / 2, p.w,
                        p.h};
}

void DisplayListRenderer::DrawText(const DrawItem& item, const Mapping& map) {
    const TextPlacement p = PlaceText(item, map);
    TextTexture* t = p.texture;
    if (!t) return;
    const SDL_FPoint c = p.centre;
    const float w = p.w, h = p.h, angle = p.angle;
    const bool upright = std::fabs(angle) < 0.01f;
    auto copy = [&](float dx, float dy, SDL_Color tint) {
        const SDL_FRect dst{c.x - w / 2 + dx, c.y - h / 2 + dy, w, h};
        // Flushed for each copy: one SDL drew before must land under it.
        if (upright)
            if (SDL_Surface* out = FlushedSoftwareOutput();
                out &&
                BlendCoverage(out, SoftwareCopyRect(dst), clip_, {t->coverage.data(), t->w, t->h}, tint))
                return;
        SDL_Texture* texture = TextureOf(*t);
        if (!texture) return;
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        if (upright)
            SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
        else
            SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    };
    if (item.outline) {
        const float o = p.outline;
        const SDL_Color oc = ToSdl(item.outlineColor);
        for (auto [dx, dy] : {std::pair{-o, 0.0f}, {o, 0.0f}, {0.0f, -o}, {0.0f, o}}) copy(dx, dy, oc);
    }
    copy(0, 0, ToSdl(item.color));
}

SDL_Texture* DisplayListRenderer::TextureOf(TextTexture& text) {
    if (text.texture) return text.texture;
    text.texture = PaintedTexture(text.w, text.h, [&](uint32_t* px) {
        for (size_t i = 0; i < text.coverage.size(); ++i)
            px[i] = (static_cast<uint32_t>(text.coverage[i]) << 24) | 0xFFFFFFu;
    });
    if (!text.texture) return nullptr;
    SDL_SetTextureBlendMode(text.texture, SDL_BLENDMODE_BLEND);
    text_bytes_ += static_cast<int64_t>(text.w) * text.h * 4;
    return text.texture;
}

SDL_Surface* DisplayListRenderer::FlushedSoftwareOutput() {
    // Flushed first: the queued drawing lands under ours, and the renderer takes a resized
    // window's new surface as it draws.
    if (!draw_in_place_ || SDL_RenderFlush(renderer_) != 0) return nullptr;
    SDL_Surface* out = target_;
    if (!out)
        if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) out = SDL_GetWindowSurface(window);
    return out && !SDL_MUSTLOCK(out) ? out : nullptr;
}

void DisplayListRenderer::FillRect(const SDL_FRect& dst, SDL_Color col) {
    if (col.a > 0) {
        // The rectangle SDL's software renderer fills for these floats.
        const SDL_Rect r{static_cast<int>(dst.x), static_cast<int>(dst.y),
                         std::max(static_cast<int>(dst.w), 1), std::max(static_cast<int>(dst.h), 1)};
        SDL_Rect inside;
        if (!SDL_IntersectRect(&r, &clip_, &inside)) return;
        if (SDL_Surface* out = FlushedSoftwareOutput();
            out && (col.a == 255 ? SolidFillRect(out, inside, col) : BlendFillRect(out, inside, col)))
            return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(renderer_, &dst);
}

SDL_Texture* DisplayListRenderer::ShapeTexture(int w, int h, int radius, bool ellipse, SDL_Color tint) {
    const uint32_t rgb = (uint32_t{tint.r} << 16) | (uint32_t{tint.g} << 8) | tint.b;
    const auto key = std::make_tuple(w, h, radius, ellipse, (uint32_t{tint.a} << 24) | rgb);
    if (auto it = shapes_.find(key); it != shapes_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    const float hw = static_cast<float>(w) / 2, hh = static_cast<float>(h) / 2,
                rad = static_cast<float>(radius);
    SDL_Texture* tex = PaintedTexture(w, h, [&](uint32_t* px) {
        const int pitch = w;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float fx = static_cast<float>(x) + 0.5f - hw, fy = static_cast<float>(y) + 0.5f - hh;
                float a = 1;
                if (ellipse) {
                    // Distance to the ellipse edge in pixels, approximately.
                    const float nx = fx / hw, ny = fy / hh;
                    const float d = std::sqrt(nx * nx + ny * ny);
                    a = std::clamp((1 - d) * std::min(hw, hh) + 0.5f, 0.0f, 1.0f);
                } else if (rad > 0) {
                    const float qx = std::fabs(fx) - (hw - rad), qy = std::fabs(fy) - (hh - rad);
                    if (qx > 0 && qy > 0)
                        a = std::clamp(rad - std::sqrt(qx * qx + qy * qy) + 0.5f, 0.0f, 1.0f);
                }
                const auto coverage = static_cast<uint32_t>(a * 255 + 0.5f);
                px[y * pitch + x] = (coverage * tint.a / 255 << 24) | rgb;
            }
    });
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    const int64_t bytes = static_cast<int64_t>(w) * h * 4;
    shapes_.emplace(key, CachedTexture{tex, frame_, bytes});
    shape_bytes_ += bytes;
    return tex;
}

void DisplayListRenderer::CopyRoundedRect(SDL_Texture* tex, const SDL_FRect& dst, int w, int h, int radius,
                                          SDL_Color col) {
    // Only the four corner squares of the shape are partly transparent; the cross between them is
    // filled (without blending when opaque), which in software costs a fraction of a blended,
    // tinted copy. The pieces land on the pixels the whole copy would cover (the renderer truncates).
    const int x0 = static_cast<int>(dst.x), y0 = static_cast<int>(dst.y);
    const int r = radius;  // at most half the shorter side
    const SDL_Rect cross[3] = {
        {x0, y0 + r, w, h - 2 * r}, {x0 + r, y0, w - 2 * r, r}, {x0 + r, y0 + h - r, w - 2 * r, r}};
    for (const SDL_Rect& c : cross)
        if (c.w > 0 && c.h > 0)
            FillRect({static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                      static_cast<float>(c.h)},
                     col);
    if (r == 0) return;
    // `tex` is the 2r x 2r shape: its quadrants are the four corners (where in the shape, where
    // in the texture).
    const std::array<std::array<int, 4>, 4> quadrants{
        {{0, 0, 0, 0}, {w - r, 0, r, 0}, {0, h - r, 0, r}, {w - r, h - r, r, r}}};
    // On a software output they are blended straight into its pixels, as SDL would blend them.
    if (SDL_Surface* out = FlushedSoftwareOutput()) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
            bool done = true;
            for (const auto& [cx, cy, sx, sy] : quadrants) {
                const auto* corner = static_cast<const uint32_t*>(pixels) + sy * (pitch / 4) + sx;
                done = done && BlendCopyRect(out, {x0 + cx, y0 + cy, r, r}, clip_, corner, pitch / 4);
            }
            SDL_UnlockTexture(tex);
            if (done) return;
        }
    }
    for (const auto& [cx, cy, sx, sy] : quadrants) {
        const SDL_Rect src{sx, sy, r, r}, to{x0 + cx, y0 + cy, r, r};
        SDL_RenderCopy(renderer_, tex, &src, &to);
    }
}

namespace {

// Where output pixel `i` of `size` samples a picture `native` pixels long (pixel centres aligned).
void SourceOf(int i, int size, int native, int& s0, int& s1, int& weight) {
    const float s = std::clamp(
        (static_cast<float>(i) + 0.5f) * static_cast<float>(native) / static_cast<float>(size) - 0.5f, 0.0f,
        static_cast<float>(native - 1));
    s0 = static_cast<int>(s);
    s1 = std::min(s0 + 1, native - 1);
    weight = static_cast<int>(std::lround((s - static_cast<float>(s0)) * 256));
}

}  // namespace

bool DisplayListRenderer::DrawUpscaled(const engine::SpriteEntry& entry, const std::string& name,
                                       SDL_Rect rect, SDL_Color col) {
    constexpr int kBandRows = 32;
    SDL_Rect clip{};
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_RenderGetClipRect(renderer_, &clip);
    } else if (SDL_GetRendererOutputSize(renderer_, &clip.w, &clip.h) != 0) {
        return false;
    }
    SDL_Rect area;
    if (!SDL_IntersectRect(&rect, &clip, &area)) return true;
    // Kept at the drawn width and the picture's own height: rows are stretched as they are drawn.
    NativePicture& pic = natives_[name];
    if (pic.w != rect.w || pic.h != entry.nativeHeight || !pic.rgb) {
        const size_t count = static_cast<size_t>(rect.w) * static_cast<size_t>(entry.nativeHeight);
        // Painted in four bytes a pixel, packed to three in place, and the tail handed back.
        auto* wide = static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t)));
        if (!wide) return false;
        entry.paint(rect.w, entry.nativeHeight, wide);
        // Each pixel's low three bytes as they lie in memory (blue, green, red), so one four-byte
        // load widens it again; the byte after the last pixel is there for that load.
        auto* bytes = reinterpret_cast<uint8_t*>(wide);
        for (size_t i = 0; i < count; ++i) {
            const uint32_t p = wide[i];  // read before its bytes are overwritten
            std::memcpy(bytes + 3 * i, &p, 3);
        }
        auto* packed = static_cast<uint8_t*>(std::realloc(bytes, count * 3 + 1));
        pic.rgb.reset(packed ? packed : bytes);
        pic.w = rect.w, pic.h = entry.nativeHeight;
        ++stats_.spritePaints;
    }
    pic.lastUsed = frame_;
    const size_t column = static_cast<size_t>(area.x - rect.x);
    widened_rows_ = {-1, -1};
    auto widened = [&](int row) -> const uint32_t* {
        std::vector<uint32_t>& into = widened_[static_cast<size_t>(row & 1)];
        int& held = widened_rows_[static_cast<size_t>(row & 1)];
        if (held == row) return into.data();
        into.resize(static_cast<size_t>(area.w));
        const uint8_t* from =
            pic.rgb.get() + (static_cast<size_t>(row) * static_cast<size_t>(pic.w) + column) * 3;
        for (size_t i = 0; i < into.size(); ++i, from += 3) {
            uint32_t p;
            std::memcpy(&p, from, sizeof p);
            into[i] = p | 0xFF000000u;
        }
        held = row;
        return into.data();
    };
    // Row `r` of the area, stretched from the picture into `out`.
    auto stretchRow = [&](int r, uint32_t* out, uint32_t alpha) {
        int y0 = 0, y1 = 0, fy = 0;
        SourceOf(area.y - rect.y + r, rect.h, pic.h, y0, y1, fy);
        const uint32_t* row0 = widened(y0);
        const uint32_t* row1 = widened(y1);
        MixRows(row0, row1, out, area.w, static_cast<uint32_t>(fy), alpha);
    };
    // Untinted onto a software surface: straight into its rows, as SDL would copy them (an
    // output without alpha gets a zero top byte), without a band texture in between.
    if (col.r == 255 && col.g == 255 && col.b == 255)
        if (SDL_Surface* out = FlushedSoftwareOutput(); WritableSurface(out)) {
            const SDL_Rect bounds{0, 0, out->w, out->h};
            SDL_Rect inside;
            if (SDL_IntersectRect(&area, &bounds, &inside) && SDL_RectEquals(&inside, &area)) {
                const uint32_t alpha = out->format->format == SDL_PIXELFORMAT_ARGB8888 ? 0xFF000000u : 0;
                for (int r = 0; r < area.h; ++r)
                    stretchRow(r, PixelRow(out->pixels, out->pitch, area.y + r) + area.x, alpha);
                return true;
            }
        }
    if (!band_ || band_w_ < area.w) {
        if (band_) SDL_DestroyTexture(band_);
        band_w_ = std::max(area.w, clip.x + clip.w);
        band_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, band_w_,
                                  kBandRows);
        if (!band_) return false;
        SDL_SetTextureBlendMode(band_, SDL_BLENDMODE_NONE);
    }
    SDL_SetTextureColorMod(band_, col.r, col.g, col.b);
    for (int top = 0; top < area.h; top += kBandRows) {
        const int rows = std::min(kBandRows, area.h - top);
        const SDL_Rect src{0, 0, area.w, rows};
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(band_, &src, &pixels, &pitch) != 0) return false;
        for (int r = 0; r < rows; ++r) stretchRow(top + r, PixelRow(pixels, pitch, r), 0xFF000000u);
        SDL_UnlockTexture(band_);
        const SDL_Rect dst{area.x, area.y + top, area.w, rows};
        SDL_RenderCopy(renderer_, band_, &src, &dst);
    }
    return true;
}

SDL_Texture* DisplayListRenderer::PaintedTexture(int w, int h, const std::function<void(uint32_t*)>& paint) {
    // Painted straight into the texture's own pixels where the rows are packed: a full-screen
    // background then costs one buffer instead of three.
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!tex) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(tex);
        return nullptr;
    }
    if (pitch == w * 4) {
        paint(static_cast<uint32_t*>(pixels));
    } else {
        std::vector<uint32_t> px(static_cast<size_t>(w) * h);
        paint(px.data());
        for (int y = 0; y < h; ++y)
            std::copy_n(px.data() + static_cast<size_t>(y) * w, w,
                        static_cast<uint32_t*>(pixels) + static_cast<size_t>(y) * (pitch / 4));
    }
    SDL_UnlockTexture(tex);
    return tex;
}

namespace {

// Drops the textures of `cache` not used for 240 frames (when `sweep`), then, least recently used
// first, those not used this frame until the rest take at most `budget` bytes. `use` gives an
// entry's texture, last use and size in bytes; `bytes` is what the cache holds, kept up to date.
template <class Cache, class Use>
void Evict(Cache& cache, int64_t frame, bool sweep, int64_t budget, int64_t& bytes, Use use) {
    if (!sweep && bytes <= budget) return;
    std::vector<std::pair<int64_t, typename Cache::iterator>> idle;
    for (auto it = cache.begin(); it != cache.end();) {
        const auto [texture, lastUsed, size] = use(it->second);
        if (frame - lastUsed > 240) {
            if (texture) SDL_DestroyTexture(texture);
            bytes -= size;
            it = cache.erase(it);
            continue;
        }
        if (lastUsed < frame) idle.emplace_back(lastUsed, it);
        ++it;
    }
    if (bytes <= budget) return;
    std::sort(idle.begin(), idle.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [lastUsed, it] : idle) {
        if (bytes <= budget) break;
        const auto [texture, used, size] = use(it->second);
        bytes -= size;
        if (texture) SDL_DestroyTexture(texture);
        cache.erase(it);
    }
}

}  // namespace

void DisplayListRenderer::EvictUnused(int64_t screenBytes) {
    // Sized to what a screen needs beside what this frame shows: a counting label leaves a
    // texture per value behind, a block growing in a tween corners of every radius it passes;
    // painting one again costs far less than keeping them all (a screen's labels take about a
    // fifth of its pixels, its corner pieces a tenth).
    const bool sweep = frame_ % 30 == 0;
    Evict(texts_, frame_, sweep, screenBytes / 8, text_bytes_,
          [](const TextTexture& t) { return std::make_tuple(t.texture, t.lastUsed, t.Bytes()); });
    auto cached = [](const CachedTexture& t) { return std::make_tuple(t.texture, t.lastUsed, t.bytes); };
    Evict(shapes_, frame_, sweep, screenBytes / 16, shape_bytes_, cached);
    if (sweep)
        for (auto it = natives_.begin(); it != natives_.end();)
            it = frame_ - it->second.lastUsed > 240 ? natives_.erase(it) : std::next(it);
    // Backgrounds and their thumbnails: a screen shows a few of them at once.
    Evict(sprites_, frame_, sweep, screenBytes * 3, sprite_bytes_, cached);
}

}  // namespace platform
