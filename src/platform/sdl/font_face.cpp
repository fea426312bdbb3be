#include "platform/sdl/font_face.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

// Compiled here rather than called in libstb: only the font code the game runs becomes resident,
// not the pages around it in the shared library (which Dear ImGui alone still uses).
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace platform {
namespace {

// The whole file mapped read-only: glyph outlines are paged in as they are drawn.
class MappedFile {
  public:
    explicit MappedFile(const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (p != MAP_FAILED)
                data_ = static_cast<const unsigned char*>(p), size_ = static_cast<size_t>(st.st_size);
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

  private:
    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

uint32_t Be32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// stb_truetype trusts the table directory; refuse a file whose tables point outside it.
bool TablesInside(const unsigned char* data, size_t size, size_t offset) {
    if (offset + 12 > size) return false;
    const size_t tables = (size_t{data[offset + 4]} << 8) | data[offset + 5];
    if (tables == 0 || offset + 12 + 16 * tables > size) return false;
    for (size_t i = 0; i < tables; ++i) {
        const unsigned char* entry = data + offset + 12 + 16 * i;
        const uint64_t at = Be32(entry + 8), length = Be32(entry + 12);
        if (at + length > size) return false;
    }
    return true;
}

// The next code point of `s` from byte `i` (advanced past it); malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i++);
    if (b < 0x80) return b;
    int more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
    if (b >= 0xF5) more = -1;
    if (more < 0) return 0xFFFD;
    char32_t c = b & (0x3F >> more);
    const size_t start = i;
    for (int k = 0; k < more; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(i++) & 0x3F);
    }
    // Overlong forms and surrogates are not characters.
    const char32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (c < least[i - start] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) return 0xFFFD;
    return c;
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

}  // namespace

struct FontFace::Impl {
    MappedFile file;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units

    explicit Impl(const std::string& path) : file(path) {}
    float Scale(int pixelSize) const {
        return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    }

    // A glyph at one size: its ink box from the pen on the baseline, its whole-pixel advance and,
    // once drawn, its coverage. Labels share their letters, so each is rasterised once.
    struct Glyph {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0, advance = 0;
        bool drawn = false;
        std::vector<uint8_t> coverage;
    };
    mutable std::unordered_map<uint64_t, Glyph> glyphs;
    mutable size_t glyphBytes = 0;
    static constexpr size_t kGlyphBudget = 256 * 1024;  // a few screens' worth of letters

    Glyph& GlyphAt(int glyph, int pixelSize, float scale) const {
        const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | static_cast<uint32_t>(glyph);
        if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
        if (glyphBytes > kGlyphBudget) {
            glyphs.clear();
            glyphBytes = 0;
        }
        Glyph g;
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &g.x0, &g.y0, &g.x1, &g.y1);
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        // Whole-pixel advances without pair kerning: the widths, and so the line breaks, every
        // label has always had (hinted glyphs, unkerned).
        g.advance = static_cast<int>(std::lround(static_cast<float>(advance) * scale));
        glyphBytes += sizeof(Glyph);
        return glyphs.emplace(key, std::move(g)).first->second;
    }
    const Glyph& DrawnGlyphAt(int glyph, int pixelSize, float scale) const {
        Glyph& g = GlyphAt(glyph, pixelSize, scale);
        if (g.drawn) return g;
        const int w = std::max(0, g.x1 - g.x0), h = std::max(0, g.y1 - g.y0);
        g.coverage.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        if (!g.coverage.empty())
            stbtt_MakeGlyphBitmap(&info, g.coverage.data(), w, h, w, scale, scale, glyph);
        g.drawn = true;
        glyphBytes += g.coverage.size();
        return g;
    }

    // One glyph of a laid-out line: its pen position from the line's start and its ink box
    // from there (empty for a space).
    struct Placed {
        int glyph, pen, x0, y0, x1, y1;
    };
    // The line's glyphs; `minX`..`maxX` spans its ink and its pen from start to end.
    std::vector<Placed> Layout(std::string_view line, int pixelSize, int& minX, int& maxX) const {
        const float scale = Scale(pixelSize);
        std::vector<Placed> out;
        int pen = 0;
        minX = maxX = 0;
        for (size_t i = 0; i < line.size();) {
            const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(NextCodePoint(line, i)));
            const Glyph& g = GlyphAt(glyph, pixelSize, scale);
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                minX = std::min(minX, pen + g.x0);
                maxX = std::max(maxX, pen + g.x1);
            }
            out.push_back({glyph, pen, g.x0, g.y0, g.x1, g.y1});
            pen += g.advance;
            maxX = std::max(maxX, pen);
        }
        return out;
    }
    int Width(std::string_view line, int pixelSize) const {
        int minX = 0, maxX = 0;
        Layout(line, pixelSize, minX, maxX);
        return maxX - minX;
    }
};

FontFace::FontFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Open(const std::string& path) {
    auto impl = std::make_unique<Impl>(path);
    const unsigned char* data = impl->file.data();
    if (!data || impl->file.size() < 12) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !TablesInside(data, impl->file.size(), static_cast<size_t>(offset))) return nullptr;
    if (!stbtt_InitFont(&impl->info, data, offset)) return nullptr;
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    return std::unique_ptr<FontFace>(new FontFace(std::move(impl)));
}

std::vector<char32_t> FontFace::MissingCharacters(std::string_view utf8) const {
    std::vector<char32_t> missing;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = NextCodePoint(utf8, i);
        if (c == '\n' || c == '\r' || c == '\t') continue;
        if (stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(c)) != 0) continue;
        if (std::find(missing.begin(), missing.end(), c) == missing.end()) missing.push_back(c);
    }
    return missing;
}

FontFace::Metrics FontFace::MetricsAt(int pixelSize) const {
    const float s = impl_->Scale(pixelSize);
    auto up = [s](int units) { return static_cast<int>(std::ceil(static_cast<float>(units) * s)); };
    Metrics m;
    m.ascent = up(impl_->ascent);
    m.descent = up(impl_->descent);  // negative
    m.height = up(impl_->ascent - impl_->descent);
    m.lineSkip = up(impl_->ascent - impl_->descent + impl_->lineGap);
    return m;
}

int FontFace::Width(std::string_view line, int pixelSize) const {
    return impl_->Width(line, pixelSize);
}

std::vector<std::string_view> FontFace::Lines(std::string_view utf8, int pixelSize, int wrapWidth) const {
    std::vector<std::string_view> lines;
    // A line fits when it is narrower than the wrap width; a word fits with the space after it.
    auto fits = [&](std::string_view s) { return impl_->Width(s, pixelSize) < wrapWidth; };
    auto trimEnd = [](std::string_view s) {
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
        return s;
    };
    size_t from = 0;
    while (from <= utf8.size()) {
        const size_t nl = std::min(utf8.find('\n', from), utf8.size());
        std::string_view rest = utf8.substr(from, nl - from);
        from = nl + 1;
        if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
        if (rest.empty()) lines.push_back(rest);  // a blank line keeps its height
        while (!rest.empty()) {
            if (wrapWidth <= 0 || fits(rest)) {
                lines.push_back(rest);
                break;
            }
            // After the last word that fits; else as many letters as fit, at least one.
            size_t cut = 0;
            for (size_t i = 0; i < rest.size();) {
                const size_t at = i;
                if (!IsSpace(NextCodePoint(rest, i))) continue;
                if (trimEnd(rest.substr(0, at)).empty()) continue;
                if (!fits(rest.substr(0, i))) break;
                cut = at;
            }
            if (cut == 0) {
                for (size_t i = 0; i < rest.size();) {
                    NextCodePoint(rest, i);
                    if (cut > 0 && !fits(rest.substr(0, i))) break;
                    cut = i;
                }
            }
            lines.push_back(trimEnd(rest.substr(0, cut)));
            rest.remove_prefix(cut);
            while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
        }
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

FontFace::Bitmap FontFace::Render(std::string_view utf8, int pixelSize, int wrapWidth, Align align) const {
    const Metrics m = MetricsAt(pixelSize);
    const float scale = impl_->Scale(pixelSize);
    const std::vector<std::string_view> lines = Lines(utf8, pixelSize, wrapWidth);
    struct Line {
        std::vector<Impl::Placed> glyphs;
        int minX = 0, maxX = 0;
    };
    std::vector<Line> laid(lines.size());
    int widest = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        laid[n].glyphs = impl_->Layout(lines[n], pixelSize, laid[n].minX, laid[n].maxX);
        widest = std::max(widest, laid[n].maxX - laid[n].minX);
    }
    Bitmap out;
    if (widest <= 0) return out;
    // Wrapped lines share the wrap width, so alignment is relative to the box they were broken for.
    out.w = lines.size() > 1 && wrapWidth > 0 ? std::max(widest, wrapWidth) : widest;
    out.h = static_cast<int>(lines.size() - 1) * m.lineSkip + m.height;
    out.coverage.assign(static_cast<size_t>(out.w) * static_cast<size_t>(out.h), 0);

    for (size_t n = 0; n < laid.size(); ++n) {
        const Line& line = laid[n];
        const int width = line.maxX - line.minX;
        const int offset = align == Align::Left    ? 0
                           : align == Align::Right ? out.w - width
                                                   : (out.w - width) / 2;
        const int originX = offset - line.minX;
        const int baseline = static_cast<int>(n) * m.lineSkip + m.ascent;
        for (const Impl::Placed& p : line.glyphs) {
            const int gw = p.x1 - p.x0, gh = p.y1 - p.y0;
            if (gw <= 0 || gh <= 0) continue;
            const std::vector<uint8_t>& src = impl_->DrawnGlyphAt(p.glyph, pixelSize, scale).coverage;
            // Overlapping glyphs keep the stronger coverage of the two.
            const int left = originX + p.pen + p.x0, top = baseline + p.y0;
            for (int y = std::max(0, -top); y < gh && top + y < out.h; ++y) {
                uint8_t* row =
                    out.coverage.data() + static_cast<size_t>(top + y) * static_cast<size_t>(out.w);
                const uint8_t* from = src.data() + static_cast<size_t>(y) * static_cast<size_t>(gw);
                for (int x = std::max(0, -left); x < gw && left + x < out.w; ++x)
                    row[left + x] = std::max(row[left + x], from[x]);
            }
        }
    }
    return out;
}

}  // namespace platform
