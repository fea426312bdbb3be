#pragma once
// Draws a display list with an SDL_Renderer: the 1080 x 1920 canvas letterboxed into the output.
// Shapes are triangle meshes over one anti-aliased disc texture (rounded rectangles, circles, with
// rotation, scale and fill amount); named sprites are painted once per size into textures; text
// is rasterised from TrueType fonts into cached coverage, so a label that does not change costs one
// blend (each outline offset and the fill in its colour).
// Opaque rectangles and opaque sprites are drawn without blending.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/render/display_list.h"
#include "engine/render/sprite_library.h"
#include "platform/sdl/font_face.h"

namespace platform {

class DisplayListRenderer {
  public:
    // `target`: the surface a software renderer draws into, when it was made for one (a window's
    // software renderer draws into the window's surface, found by itself).
    explicit DisplayListRenderer(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    ~DisplayListRenderer();
    DisplayListRenderer(const DisplayListRenderer&) = delete;
    DisplayListRenderer& operator=(const DisplayListRenderer&) = delete;

    // Draws the whole frame into an output of width x height pixels (not presented).
    void Draw(const engine::DisplayList& list, int width, int height);

    // The output was drawn over outside this renderer (an overlay): the next Draw redraws it all.
    void Invalidate() { frame_valid_ = false; }

    // Counters for the last Draw (tests, the measurement script).
    struct Stats {
        int items = 0, textTextures = 0, textRenders = 0, spritePaints = 0, dirtyAreas = 0, dirtyPixels = 0;
        int64_t textBytes = 0, shapeBytes = 0;  // what the text and shape caches hold after it, in bytes
    };
    const Stats& stats() const { return stats_; }

    // Where a text item's letters land, in canvas units (y up) as the drawing places them: after
    // best fit, at its alignment; the box of its lines, unrotated. Nothing for an empty text.
    std::optional<engine::Rect> TextBox(const engine::DrawItem& item);

  private:
    // A label's glyph coverage, blended straight into a software output; its white texture
    // (coverage as alpha) is made for the copies SDL draws: rotated, stretched and cut, or onto
    // another output.
    struct TextTexture {
        std::vector<uint8_t> coverage;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int64_t lastUsed = 0;
        int64_t Bytes() const { return static_cast<int64_t>(w) * h * (texture ? 5 : 1); }
    };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
        int64_t bytes = 0;
    };
    struct Mapping {
        float scale = 1, ox = 0, oy = 0;
        SDL_FPoint ToPixels(engine::Vector2 canvas) const {
            return {ox + canvas.x * scale, oy + (engine::kReferenceCanvasSize.y - canvas.y) * scale};
        }
    };

    // Where a text item's texture lands: centre, size and angle of the main copy, and how far the
    // outline copies are offset from it.
    struct TextPlacement {
        TextTexture* texture = nullptr;
        SDL_FPoint centre{};
        float w = 0, h = 0, angle = 0, outline = 0;
    };

    // Letterbox bars and the canvas colour, inside `area`; nothing where the first item is an
    // opaque stretched picture that paints all of it.
    void DrawBase(const engine::DisplayList& list, const Mapping& map, const SDL_Rect& area);
    // The items whose bounds meet `area`, clipped to it and to the canvas.
    void DrawItems(const engine::DisplayList& list, const Mapping& map, const SDL_Rect& area);
    // Output pixels an item may touch (anti-aliased edges included); empty if it draws nothing.
    SDL_Rect ItemBounds(const engine::DrawItem& item, const Mapping& map);
    // The areas of the output that differ from the last frame: the old and new bounds of every
    // item that changed. Returns false when redrawing everything is as cheap.
    bool DirtyAreas(const engine::DisplayList& list, std::vector<SDL_Rect>& areas) const;
    TextPlacement PlaceText(const engine::DrawItem& item, const Mapping& map);
    // The pixel size a text of `wanted` output pixels is rendered at (the texture drawn scaled).
    static int RenderSize(float wanted);
    // The largest size from `wanted` down to `smallest` (output pixels) at which the text, wrapped
    // to the box, fits availW x availH; remembered per text and box.
    float WrappedFit(const engine::DrawItem& item, float wanted, float smallest, float availW, float availH);
    void DrawShape(const engine::DrawItem& item, const Mapping& map);
    // A rectangle of one colour (the renderer's rounding of float rectangles), inside `clip_`:
    // on a software output it is written (or blended) straight into the pixels.
    void FillRect(const SDL_FRect& dst, SDL_Color col);
    // The pixels a software renderer draws into, its queued drawing done; null when there are
    // none to write to directly.
    SDL_Surface* FlushedSoftwareOutput();
    void DrawSprite(const engine::DrawItem& item, const Mapping& map);
    // The output pixels an opaque sprite item covers when it is drawn by DrawUpscaled; false
    // when it is drawn as a texture.
    static bool UpscaledRect(const engine::DrawItem& item, const engine::SpriteEntry& entry,
                             const Mapping& map, SDL_Rect& rect);
    void DrawText(const engine::DrawItem& item, const Mapping& map);
    // The face of a kind, opened at its first use; null when its file is missing.
    const FontFace* Font(engine::FontKind kind);
    // The label's texture; a positive wrapWidth breaks it into lines of at most that many pixels,
    // aligned by wrapAlign (0 left, 1 centre, 2 right).
    TextTexture* TextFor(engine::FontKind kind, int pixelSize, const std::string& text, int wrapWidth = 0,
                         int wrapAlign = 1);
    // The label's texture, made at its first use; null when it cannot be.
    SDL_Texture* TextureOf(TextTexture& text);
    // A rounded rectangle (or ellipse) of exactly w x h pixels in `tint` (white: blitted with a
    // colour), much cheaper in software than a textured mesh. A tinted one is blitted as it is,
    // which SDL's software blitter does several times faster than a colour-modulated copy.
    // Cached by size, radius and tint.
    SDL_Texture* ShapeTexture(int w, int h, int radius, bool ellipse, SDL_Color tint = {255, 255, 255, 255});
    // Draws an unrotated rounded rectangle of w x h pixels (corner radius at most half the
    // shorter side) from the 2r x 2r shape texture of its corners (null when r is 0).
    void CopyRoundedRect(SDL_Texture* tex, const SDL_FRect& dst, int w, int h, int radius, SDL_Color col);
    // Draws an opaque picture taller than its own height into the current clip (every pixel of
    // `rect` inside it, the alpha of `col` ignored): kept at the drawn width and its own height,
    // its rows mixed (linearly) straight into a software output, or into a band texture that
    // SDL copies when it is tinted or the output is not one; a full-screen background costs two
    // thirds of a screen-sized texture. Each output pixel depends on its position alone, so a
    // partial redraw matches a full one. False when it cannot draw that way.
    bool DrawUpscaled(const engine::SpriteEntry& entry, const std::string& name, SDL_Rect rect,
                      SDL_Color col);
    // A w x h ARGB texture whose packed pixels (row length w) `paint` fills.
    SDL_Texture* PaintedTexture(int w, int h, const std::function<void(uint32_t*)>& paint);
    // Frees cached textures unused for long, and, least recently used first, those not used in
    // this frame while a cache holds more than its share of a screen's pixels (`screenBytes`).
    void EvictUnused(int64_t screenBytes);

    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    SDL_Rect clip_{};  // where the area being drawn may draw (its base, then its items)
    SDL_Texture* disc_ = nullptr;
    std::array<std::unique_ptr<FontFace>, 2> fonts_;  // text, icons
    std::array<bool, 2> font_tried_{};
    std::map<std::tuple<int, int, std::string, int, int>, TextTexture> texts_;
    std::map<std::tuple<int, std::string, long, long, long, long>, float> wrap_fits_;
    std::map<std::tuple<std::string, int, int>, CachedTexture> sprites_;
    struct SpriteSizes {
        int previousW = 0, previousH = 0;  // asked for in the last frame before `frame`
        int w = 0, h = 0;
        int64_t frame = -1;
    };
    std::map<std::string, SpriteSizes> sprite_sizes_;
    std::map<std::tuple<int, int, int, bool, uint32_t>, CachedTexture> shapes_;
    int64_t text_bytes_ = 0, shape_bytes_ = 0, sprite_bytes_ = 0;  // what each cache holds
    // A picture DrawUpscaled stretches, at the drawn width and its own height, three bytes a pixel
    // (blue, green, red): a full-screen background is a quarter smaller than in the output's four.
    struct NativePicture {
        int w = 0, h = 0;
        std::unique_ptr<uint8_t[], void (*)(void*)> rgb{nullptr, std::free};
        int64_t lastUsed = 0;
    };
    std::map<std::string, NativePicture> natives_;
    // The two picture rows a drawn row mixes, widened back to four bytes (by row parity).
    std::array<std::vector<uint32_t>, 2> widened_;
    std::array<int, 2> widened_rows_{-1, -1};
    SDL_Texture* band_ = nullptr;  // rows of a tinted upscaled picture on their way to the output
    int band_w_ = 0;
    // The frame is kept in the output itself where it keeps its pixels (software), else in a
    // texture copied whole to the output: a new frame redraws only the areas whose items changed
    // (a moving tile, a counting label).
    std::vector<engine::DrawItem> previous_;  // what the frame texture shows
    std::vector<SDL_Rect> previous_bounds_;   // and where each of those items lies
    std::vector<SDL_Rect> bounds_;            // the same for the list being drawn
    engine::Color previous_clear_;
    SDL_Texture* frame_texture_ = nullptr;
    int frame_w_ = 0, frame_h_ = 0;
    bool frame_valid_ = false;
    bool draw_in_place_ = false;
    bool font_warned_ = false;
    int64_t frame_ = 0;
    Stats stats_;
};

// Font files: DejaVu Sans Bold and FontAwesome from the build settings, or from $TWOFOLD_FONT_DIR.
std::string TextFontPath();
std::string IconFontPath();

}  // namespace platform
