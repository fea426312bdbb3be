/*
 * Checks which files FontFace opens, how large a string becomes, where its lines break, how they
 * are laid into a bitmap and which characters lack a glyph. Sizes are pinned exactly, while drawn
 * shapes are judged only by where ink lies or how much there is. The faces come from fonts
 * installed on the machine, so another font at those paths can change the expected numbers.
 */
#include "platform/sdl/font_face.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/display_list_renderer.h"

namespace {

using platform::FontFace;

// The EXPECT records a failure but does not stop the calling test, so each caller asserts that the
// face is not null before using it.
std::unique_ptr<FontFace> TextFace() {
    auto face = FontFace::Open(platform::TextFontPath());
    EXPECT_NE(face, nullptr) << "is fonts-dejavu-core installed?";
    return face;
}

// Columns (or rows) of `b` that hold any ink, as [first, last]; {-1, -1} when empty.
std::pair<int, int> InkColumns(const FontFace::Bitmap& b, int rowFrom, int rowTo) {
    std::pair<int, int> span{-1, -1};
    for (int y = rowFrom; y < rowTo; ++y)
        for (int x = 0; x < b.w; ++x)
            if (b.coverage[static_cast<size_t>(y * b.w + x)] > 64) {
                // Rows are scanned one after another, so a later row may begin further left: ink
                // at 5 to 9 and then at 3 to 7 gives {3, 9}. Coverage of 64 or less counts as no
                // ink.
                if (span.first < 0 || x < span.first) span.first = x;
                span.second = std::max(span.second, x);
            }
    return span;
}

TEST(FontFace, RefusesFilesThatAreNotFontsInsteadOfReadingPastThem) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "font_face_test";
    std::filesystem::create_directories(dir);
    std::ifstream real(platform::TextFontPath(), std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
    // Without this an unreadable font would leave an empty string, and the truncated case would
    // merely repeat the empty one.
    ASSERT_GT(font.size(), 4096u);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.ttf", ""},
        {"text.ttf", "not a font at all, just some words in a file"},
        {"truncated.ttf", font.substr(0, 2048)},  // a valid header whose tables lie beyond the end
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before Open reads them.
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        EXPECT_EQ(FontFace::Open((dir / c.name).string()), nullptr) << c.name;
    }
    EXPECT_EQ(FontFace::Open((dir / "missing.ttf").string()), nullptr);
}

// Labels keep the sizes they were laid out with so far (whole-pixel letters, no pair kerning):
// these are the pictures' sizes as the game has drawn them.
TEST(FontFace, KeepsTheLabelSizesAndReadsMalformedUtf8AsTheReplacementCharacter) {
    auto face = TextFace();
    ASSERT_NE(face, nullptr);
    const struct {
        const char* text;
        int px, w, h;
    } sizes[] = {
        {"AV To", 96, 312, 112}, {"START BLOCK", 32, 248, 38}, {"mmmmmmmmmm", 20, 210, 24},
        {"Hello", 48, 138, 56},  {"2048", 64, 180, 75},        {"iiiiiiiiii", 16, 50, 19},
    };
    // A single line is as tall as the metrics say, whatever its letters. The widths show the
    // whole-pixel letters: ten m at 20 make 210, 21 each, and ten i at 16 make 50, 5 each.
    for (const auto& c : sizes) {
        const FontFace::Bitmap b = face->Render(c.text, c.px);
        EXPECT_EQ(b.w, c.w) << c.text << " at " << c.px;
        EXPECT_EQ(b.h, c.h) << c.text << " at " << c.px;
        EXPECT_EQ(face->MetricsAt(c.px).height, c.h) << c.px;
    }
    const int px = 40;
    // Two-byte UTF-8 is one letter, not two replacement characters.
    EXPECT_EQ(face->Width("\xC3\xA9", px), face->Width("e", px));
    const int replacement = face->Width("\xEF\xBF\xBD", px);
    // A lead byte with nothing after it, a byte UTF-8 never uses, an overlong form, a surrogate
    // and a value above U+10FFFF. Each has to measure as one replacement character, so the four
    // bytes of the last are taken together.
    for (const char* bad : {"\xC3", "\xFF", "\xE0\x80\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_EQ(face->Width(bad, px), replacement) << testing::PrintToString(std::string(bad));
}

TEST(FontFace, BreaksLinesAtSpacesThenLettersWithinTheWidth) {
    auto face = TextFace();
    ASSERT_NE(face, nullptr);
    const int px = 20;
    // Limits are measured with the face instead of being written in pixels, with one pixel of
    // slack so that the named text fits.
    auto width = [&](const char* s) { return face->Width(s, px) + 1; };
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        int wrap;
        Lines lines;
    } cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", width("one two three"), {"one two three"}},
        {"one two three", width("one two "), {"one two", "three"}},
        {"one two three", width("one two"), {"one", "two", "three"}},  // a word fits with its space
        {"one two three", width("one"), {"one", "two", "thr", "ee"}},  // a word too long breaks too
        {"one   two", width("one "), {"one", "two"}},                  // spaces at a break vanish
        {"a\nb", 0, {"a", "b"}},
        {"a\r\n\nb\n", 0, {"a", "", "b"}},  // a blank line stays, a final newline adds none
        {"mmmmmmmmmm", width("mmm"), {"mmm", "mmm", "mmm", "m"}},
        {"ab", 1, {"a", "b"}},  // narrower than any letter: one letter a line
        {"", 100, {}},
    };
    // A limit of 0 breaks only at newlines. With room for "one two" but not for the space after
    // it, "two" moves to the next line. A limit of 1 still puts a letter on each line, so no text
    // is lost.
    for (const auto& c : cases) {
        Lines got;
        for (std::string_view l : face->Lines(c.text, px, c.wrap)) got.emplace_back(l);
        EXPECT_EQ(got, c.lines) << testing::PrintToString(c.text) << " at " << c.wrap;
    }
}

TEST(FontFace, RendersLinesAtTheLineSkipAlignedInsideTheWrapWidth) {
    auto face = TextFace();
    ASSERT_NE(face, nullptr);
    const int px = 32;
    const FontFace::Metrics m = face->MetricsAt(px);
    EXPECT_GE(m.lineSkip, m.height);
    EXPECT_GT(m.ascent, px / 2);

    const FontFace::Bitmap one = face->Render("Hello", px);
    EXPECT_EQ(one.h, m.height);
    EXPECT_EQ(one.w, face->Width("Hello", px));
    EXPECT_EQ(face->Render("", px).w, 0);

    const int wrap = 400;
    const struct {
        FontFace::Align align;
        const char* name;
    } aligns[] = {{FontFace::Align::Left, "left"},
                  {FontFace::Align::Centre, "centre"},
                  {FontFace::Align::Right, "right"}};
    for (const auto& a : aligns) {
        const FontFace::Bitmap b = face->Render("a line that is wide\nx", px, wrap, a.align);
        ASSERT_EQ(b.w, wrap) << a.name;
        // The last line adds its height and the one before it the skip. The first text has to fit
        // in 400 pixels, as a third line would fail here.
        ASSERT_EQ(b.h, m.lineSkip + m.height) << a.name;
        const auto [first, last] = InkColumns(b, m.lineSkip, b.h);  // the "x"
        // No ink gives {-1, -1}, and -1 would pass the left-aligned check below.
        ASSERT_GE(first, 0) << a.name;
        const int centre = (first + last) / 2;
        // At size 32 in a width of 400, the x has to end before column 32, start after 368, or
        // have its middle within 16 of 200.
        if (a.align == FontFace::Align::Left) {
            EXPECT_LT(last, px) << a.name;
        } else if (a.align == FontFace::Align::Right) {
            EXPECT_GT(first, wrap - px) << a.name;
        } else {
            EXPECT_NEAR(centre, wrap / 2, px / 2) << a.name;
        }
        // The first line's ink stays on its own line.
        EXPECT_GE(InkColumns(b, 0, m.height).first, 0) << a.name;
    }
}

TEST(FontFace, DrawsTheIconFontsGlyphs) {
    auto icons = FontFace::Open(platform::IconFontPath());
    ASSERT_NE(icons, nullptr) << "is fonts-font-awesome installed?";
    const FontFace::Bitmap star = icons->Render("\xEF\x80\x85", 48);  // U+F005, the star
    ASSERT_GT(star.w, 24);
    int lit = 0;
    for (uint8_t c : star.coverage) lit += c > 128;
    // More than 288 well covered pixels rule out a blank or nearly blank glyph.
    EXPECT_GT(lit, 48 * 48 / 8);
}

TEST(FontFace, NamesTheCharactersItHasNoGlyphFor) {
    auto face = TextFace();
    ASSERT_NE(face, nullptr);
    using Chars = std::vector<char32_t>;
    // Spaces, no-break spaces, the newline and the tab must not be reported, though they leave no
    // ink.
    EXPECT_EQ(
        face->MissingCharacters("Grüße, ça, ¡ñ! Привет, ёж \u2190 \u2192 \u00b7 \u2014 \u00a0\u202f\n\t"),
        Chars{});
    // Each missing character once, in the order of its first use.
    EXPECT_EQ(face->MissingCharacters("a\u65E5b\u672C\u65E5"), (Chars{0x65E5, 0x672C}));
}

}  // namespace
