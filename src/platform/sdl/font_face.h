#pragma once
// A TrueType font laid out and rasterised by stb_truetype: lines of UTF-8 text, word
// wrapping at a width, lines aligned left, centre or right. The file is mapped, not read, so only
// the tables and glyphs in use become resident.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FontFace {
  public:
    // Null when the file cannot be read or is not a font whose tables lie inside it.
    static std::unique_ptr<FontFace> Open(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Vertical metrics in whole pixels for a font of `pixelSize` pixels per em: the baseline lies
    // `ascent` below a line's top, a line is `height` tall, and lines are `lineSkip` apart.
    struct Metrics {
        int ascent = 0, descent = 0, height = 0, lineSkip = 0;
    };
    Metrics MetricsAt(int pixelSize) const;

    enum class Align { Left, Centre, Right };
    // Coverage (0 to 255) of the text, row length `w`. A positive `wrapWidth` breaks the text
    // into lines narrower than that (after a word that fits with its space; a word longer than a
    // line at its letters); "\n" always breaks. Empty (w == 0) for text without width.
    struct Bitmap {
        int w = 0, h = 0;
        std::vector<uint8_t> coverage;
    };
    Bitmap Render(std::string_view utf8, int pixelSize, int wrapWidth = 0, Align align = Align::Left) const;

    // The lines `Render` would draw, as byte ranges of `utf8` (for tests and measuring).
    std::vector<std::string_view> Lines(std::string_view utf8, int pixelSize, int wrapWidth) const;
    // Width of one line in pixels, from its leftmost to its rightmost ink or pen position (the
    // letters' whole-pixel advances); a line of this width is as wide as its picture.
    int Width(std::string_view line, int pixelSize) const;

    // The characters of `utf8` that the font has no glyph for, each once, in order of first use
    // (line breaks and tabs need none; a malformed byte counts as U+FFFD).
    std::vector<char32_t> MissingCharacters(std::string_view utf8) const;

  private:
    struct Impl;
    explicit FontFace(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
