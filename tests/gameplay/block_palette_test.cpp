// The two block palettes as shipped: every tile's numerals readable (WCAG contrast of at least
// 4.5:1 against the label colour the game picks), and in the colour-blind palette every pair of
// neighbouring values still apart when seen with deuteranopia or protanopia.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "gameplay/block/block_palette.h"
#include "gameplay/block/cell_color_configs.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

const std::string kAssets = std::string(TWOFOLD_TEST_DIR) + "/../assets";

using Rgb = std::array<double, 3>;

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
Rgb LinearRgb(engine::Color c) {
    return {Linear(c.r), Linear(c.g), Linear(c.b)};
}
double Luminance(const Rgb& v) {
    return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
}
double Contrast(engine::Color a, engine::Color b) {
    const double la = Luminance(LinearRgb(a)), lb = Luminance(LinearRgb(b));
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Machado, Oliveira and Fernandes (2009), full severity, on linear RGB.
using Matrix = std::array<Rgb, 3>;
constexpr Matrix kDeuteranopia{
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kProtanopia{
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};

// CIELAB (D65) of a linear RGB colour.
Rgb Lab(const Rgb& v) {
    const double x = (0.4124 * v[0] + 0.3576 * v[1] + 0.1805 * v[2]) / 0.95047;
    const double y = 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
    const double z = (0.0193 * v[0] + 0.1192 * v[1] + 0.9505 * v[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}
Rgb Seen(engine::Color c, const Matrix& m) {
    const Rgb v = LinearRgb(c);
    Rgb out{};
    for (size_t i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0, 1.0);
    return out;
}
double DistanceSeen(engine::Color a, engine::Color b, const Matrix& m) {
    const Rgb la = Lab(Seen(a, m)), lb = Lab(Seen(b, m));
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

// The smallest distance between neighbouring values (the last one neighbours the first: the
// list repeats) as seen with the given deficiency.
double ClosestNeighbours(const CellColorConfigs& palette, const Matrix& m) {
    double closest = 1e9;
    for (size_t i = 0; i < palette.colors.size(); ++i)
        closest = std::min(
            closest, DistanceSeen(palette.colors[i], palette.colors[(i + 1) % palette.colors.size()], m));
    return closest;
}

constexpr double kApart = 20;  // CIE76 units: two tiles side by side read as different colours

TEST(BlockPalette, EveryTileLabelReadsAtLeastFourAndAHalfToOneInBothPalettes) {
    struct Case {
        const char* what;
        CellColorConfigs palette;
    };
    const Case cases[] = {
        {"the game's palette", CellColorConfigs::LoadFromAssetDir(kAssets, BlockPalette::standardFile)},
        {"the colour-blind palette",
         CellColorConfigs::LoadFromAssetDir(kAssets, BlockPalette::colorBlindFile)},
        {"the built-in stand-in", CellColorConfigs::Default()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.palette.colors.size(), 11u) << "one colour per doubling up to 2048";
        for (size_t i = 0; i < c.palette.colors.size(); ++i) {
            const engine::Color tile = c.palette.colors[i];
            EXPECT_GE(Contrast(CellColorConfigs::GetLabelColor(tile), tile), 4.5)
                << "the " << (2 << i) << " tile";
        }
    }
    EXPECT_EQ(CellColorConfigs::LoadFromAssetDir(kAssets, BlockPalette::standardFile).colors,
              CellColorConfigs::Default().colors)
        << "the stand-in is the shipped palette";
}

TEST(BlockPalette, NeighboursInTheColourBlindPaletteStayApartWithoutRedAndGreen) {
    const CellColorConfigs safe = CellColorConfigs::LoadFromAssetDir(kAssets, BlockPalette::colorBlindFile);
    EXPECT_GE(ClosestNeighbours(safe, kDeuteranopia), kApart);
    EXPECT_GE(ClosestNeighbours(safe, kProtanopia), kApart);
    // The check tells: the game's own palette has a yellow beside a green that protanopia merges.
    const CellColorConfigs standard = CellColorConfigs::LoadFromAssetDir(kAssets, BlockPalette::standardFile);
    EXPECT_LT(ClosestNeighbours(standard, kProtanopia), kApart);
}

TEST(BlockPalette, TheLabelColourIsTheBetterOfDarkInkAndWhite) {
    struct Case {
        const char* tile;
        bool dark;
    };
    // White on #FF595E reads about 3.2:1, the dark ink about 5:1.
    for (const Case& c : {Case{"#FF595E", true}, Case{"#FFFFFF", true}, Case{"#000000", false},
                          Case{"#1672B0", false}, Case{"#FFCA3A", true}}) {
        const engine::Color tile = engine::Color::FromHex(c.tile);
        EXPECT_EQ(CellColorConfigs::GetLabelColor(tile) == CellColorConfigs::kDarkInk, c.dark) << c.tile;
    }
}

}  // namespace
