// Theme pictures: the header check that stands in for reading the file agrees with the full read,
// and the whole-number bilinear scaling paints what bilinear sampling at pixel centres gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "gameplay/playfield/ppm_picture.h"
#include "support/temp_dir.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// Tests PaintScaled against a slow floating point reference, and ReadPpmSize against ReadPpm.
// Scaling cases paint a generated noise picture into a pixel buffer and compare it channel by
// channel with the reference. The generated picture carries a real header in front of its pixel
// bytes, and the offset to the pixels is taken before they are appended, so it equals the header
// length: 11 for a 5 x 7 picture. Seeds are derived from the case, so a failure repeats. Reader
// cases write small files to a temporary folder and expect both readers to give the same verdict
// and size.
PpmPicture RandomPicture(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    PpmPicture p;
    p.width = w;
    p.height = h;
    p.bytes = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    p.pixels = p.bytes.size();
    for (int i = 0; i < w * h * 3; ++i) p.bytes.push_back(static_cast<char>(rng() & 0xFF));
    return p;
}

// Bilinear sampling at pixel centres, edges clamped, in floating point.
uint32_t Reference(const PpmPicture& p, int w, int h, int x, int y) {
    // Reads channel k of one source pixel, stored row by row with three bytes each. The cast to
    // uint8_t comes first because a plain char may be signed, and bytes above 127 would turn
    // negative.
    auto at = [&](int xx, int yy, int k) {
        const size_t i =
            p.pixels +
            (static_cast<size_t>(yy) * static_cast<size_t>(p.width) + static_cast<size_t>(xx)) * 3 +
            static_cast<size_t>(k);
        return static_cast<double>(static_cast<uint8_t>(p.bytes[i]));
    };
    // Maps the centre of a target pixel to source coordinates. Shrinking 4 columns to 1 gives 0.5
    // * 4 - 0.5 = 1.5, midway between columns 1 and 2. Enlarging 360 to 540 gives -0.167 for the
    // first column, which is clamped to 0. As the result is not negative, the integer cast below
    // rounds down.
    const double sy = std::clamp((y + 0.5) * p.height / h - 0.5, 0.0, p.height - 1.0);
    const double sx = std::clamp((x + 0.5) * p.width / w - 0.5, 0.0, p.width - 1.0);
    // On the last row both neighbours are the same row, so nothing past the picture is read.
    const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, p.height - 1);
    const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, p.width - 1);
    const double fy = sy - y0, fx = sx - x0;
    uint32_t out = 0xFF000000u;
    for (int k = 0; k < 3; ++k) {
        const double top = at(x0, y0, k) + (at(x1, y0, k) - at(x0, y0, k)) * fx;
        const double bottom = at(x0, y1, k) + (at(x1, y1, k) - at(x0, y1, k)) * fx;
        // Channels land at bits 16, 8 and 0 in file order. A blend of bytes stays within 0 to 255,
        // so it can't spill into the next channel.
        out |= static_cast<uint32_t>(std::lround(top + (bottom - top) * fy)) << (16 - 8 * k);
    }
    return out;
}

TEST(PpmPictureTest, ScalingMatchesBilinearSamplingAtEverySize) {
    struct Case {
        int pw, ph, w, h;
    };
    // Covers enlarging, shrinking, one axis growing while the other shrinks, single pixel sources
    // and targets, and a source 4096 wide, the last width before the one refused as too wide
    // below.
    const std::vector<Case> cases = {
        {360, 640, 540, 960},  // the menu background in the default window
        {360, 640, 1080, 1920}, {360, 640, 240, 427},
        {120, 200, 173, 91},    {5, 7, 5, 7},  // same size: the pixels themselves
        {1, 1, 4, 3},           {4, 3, 1, 1},
        {3, 1, 17, 2},          {4096, 2, 3, 5},
    };
    for (const Case& c : cases) {
        const PpmPicture pic = RandomPicture(c.pw, c.ph, static_cast<unsigned>(c.pw * 7 + c.h));
        // Zero filled, so a pixel that was never painted fails the opacity check.
        std::vector<uint32_t> px(static_cast<size_t>(c.w) * static_cast<size_t>(c.h), 0);
        PaintScaled(pic, c.w, c.h, px.data());
        int worst = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const uint32_t got =
                    px[static_cast<size_t>(y) * static_cast<size_t>(c.w) + static_cast<size_t>(x)];
                const uint32_t want = Reference(pic, c.w, c.h, x, y);
                ASSERT_EQ(got >> 24, 0xFFu) << "opaque";
                for (int shift = 0; shift < 24; shift += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((got >> shift) & 0xFF) -
                                                     static_cast<int>((want >> shift) & 0xFF)));
            }
        // Rounding of the sample weights may move a channel by one level, never more.
        EXPECT_LE(worst, 1) << c.pw << "x" << c.ph << " -> " << c.w << "x" << c.h;
        // At equal size every sample falls on a pixel centre, (x + 0.5) * 5 / 5 - 0.5 = x, so
        // there is no blending and the tolerance of one level is dropped.
        if (c.pw == c.w && c.ph == c.h) {
            std::vector<uint32_t> same(px.size());
            // The index is split back into column and row: with width 5, index 7 is x 2, y 1.
            for (size_t i = 0; i < same.size(); ++i)
                same[i] = Reference(pic, c.w, c.h, static_cast<int>(i) % c.w, static_cast<int>(i) / c.w);
            EXPECT_EQ(px, same) << "at its own size a picture is copied exactly";
        }
    }
}

// The size check reads only the start of the file and the file painting reads it a row at a time;
// both take and refuse what the full read does, and the painting gives the same pixels.
TEST(PpmPictureTest, TheSizeCheckAndTheFilePaintingAgreeWithTheFullRead) {
    const test_support::TempDir dir;
    const std::string pixels = "\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0\xb0\xc0";
    struct Case {
        const char* name;
        std::string content;
        bool readable;
    };
    const std::vector<Case> cases = {
        {"plain", "P6\n2 2\n255\n" + pixels, true},
        {"trailing bytes", "P6\n2 2\n255\n" + pixels + "more", true},
        {"one byte short", "P6\n2 2\n255\n" + pixels.substr(1), false},
        {"header only", "P6\n2 2\n255\n", false},
        {"no whitespace after the header", "P6\n2 2\n255", false},
        {"empty", "", false},
        {"a header longer than any the generator writes", "P6" + std::string(300, ' ') + "2 2 255\n" + pixels,
         false},
        // 256 header bytes are read: the whitespace ending the header must be among them.
        {"a header of 256 bytes", "P6 2 2 " + std::string(245, ' ') + "255\n" + pixels, true},
        {"a header of 257 bytes", "P6 2 2 " + std::string(246, ' ') + "255\n" + pixels, false},
        {"wider than allowed", "P6\n4097 1\n255\n" + std::string(4097 * 3, 'x'), false},
    };
    for (const Case& c : cases) {
        const std::string path = (dir.path() / "picture.ppm").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.content;
        const auto size = ReadPpmSize(path);
        const auto full = ReadPpm(path);
        EXPECT_EQ(size.has_value(), c.readable) << c.name;
        EXPECT_EQ(full.has_value(), c.readable) << c.name;
        std::vector<uint32_t> fromFile(5 * 3);
        EXPECT_EQ(PaintScaledFile(path, 5, 3, fromFile.data()), c.readable) << c.name;
        if (size && full) {
            EXPECT_EQ(size->width, full->width) << c.name;
            EXPECT_EQ(size->height, full->height) << c.name;
            std::vector<uint32_t> fromMemory(5 * 3);
            PaintScaled(*full, 5, 3, fromMemory.data());
            EXPECT_EQ(fromFile, fromMemory) << c.name;
        }
    }
    EXPECT_FALSE(ReadPpmSize((dir.path() / "missing.ppm").string()).has_value());
    EXPECT_FALSE(ReadPpmSize(dir.path().string()).has_value()) << "a folder";
}

}  // namespace
