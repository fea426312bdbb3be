// Draws every background theme of the game (gradients and patterns) with its picker thumbnail, as
// binary PPM pictures, so no picture has to be kept in the repository.
// Usage: twofold_background_generator <output-folder>
//
// Output is deterministic: every picture is a pure function of the pixel position.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// u, v in 0..1 over the picture (v down); the aspect keeps patterns round on a 9:16 screen.
using Painter = std::function<Rgb(double u, double v)>;
constexpr double kAspect = 16.0 / 9.0;

double Smooth(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Keep in step with config/backgrounds.json and the list in generator.cmake.
const std::vector<std::pair<std::string, Painter>>& Themes() {
    static const std::vector<std::pair<std::string, Painter>> themes = {
        {"bg_default",
         [](double u, double v) {  // deep navy to violet with a soft glow
             const Rgb base = Mix({0.05, 0.06, 0.20}, {0.25, 0.09, 0.42}, v);
             const double dx = (u - 0.5) * 1.6, dy = (v - 0.35) / kAspect * 1.6;
             const double glow = std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy) * 1.4) * 0.10;
             return Rgb{base.r + glow, base.g + glow * 0.6, base.b + glow};
         }},
        {"bg_sunset",
         [](double u, double v) {  // warm dusk over a low sun
             Rgb c = v < 0.6 ? Mix({0.16, 0.07, 0.30}, {0.78, 0.30, 0.36}, v / 0.6)
                             : Mix({0.78, 0.30, 0.36}, {0.98, 0.62, 0.30}, (v - 0.6) / 0.4);
             const double dx = u - 0.5, dy = (v - 0.72) * kAspect;
             const double sun = 1 - Smooth(0.16, 0.19, std::sqrt(dx * dx + dy * dy));
             return Mix(c, {1.0, 0.86, 0.55}, sun * 0.55);
         }},
        {"bg_ocean",
         [](double u, double v) {  // teal deep with slow wave bands
             const Rgb c = Mix({0.03, 0.22, 0.34}, {0.01, 0.08, 0.20}, v);
             const double wave = std::sin((v * 14 + std::sin(u * 6.2832) * 0.35) * 6.2832);
             return Mix(c, {0.10, 0.42, 0.52}, Smooth(0.82, 0.98, wave) * 0.35);
         }},
        {"bg_forest",
         [](double u, double v) {  // green with quiet diagonal stripes
             const Rgb c = Mix({0.05, 0.22, 0.14}, {0.02, 0.10, 0.07}, v);
             const double stripe = std::fmod(u * 9 + v * 9 / kAspect * kAspect, 1.0);
             return Mix(c, {0.12, 0.34, 0.20}, stripe < 0.5 ? 0.25 : 0.0);
         }},
        {"bg_candy",
         [](double u, double v) {  // pink to lilac with polka dots
             const Rgb c = Mix({0.62, 0.26, 0.46}, {0.34, 0.20, 0.52}, v);
             const double gu = u * 8, gv = v * 8 * kAspect;
             const double row = std::floor(gv);
             const double fu = std::fmod(gu + (static_cast<long>(row) % 2) * 0.5, 1.0) - 0.5,
                          fv = gv - row - 0.5;
             const double dot = 1 - Smooth(0.17, 0.21, std::sqrt(fu * fu + fv * fv));
             return Mix(c, {0.86, 0.52, 0.72}, dot * 0.45);
         }},
        {"bg_night",
         [](double u, double v) {  // near-black blue with a fine grid of stars
             const Rgb c = Mix({0.02, 0.03, 0.10}, {0.06, 0.05, 0.18}, v);
             const double gu = u * 14, gv = v * 14 * kAspect;
             const double cu = std::floor(gu), cv = std::floor(gv);
             const double h = std::fmod(std::sin(cu * 12.9898 + cv * 78.233) * 43758.5453, 1.0);
             if (std::abs(h) < 0.55) return c;
             const double fu = gu - cu - 0.5, fv = gv - cv - 0.5;
             const double star = 1 - Smooth(0.03, 0.09, std::sqrt(fu * fu + fv * fv));
             return Mix(c, {0.85, 0.88, 1.0}, star * std::abs(h));
         }},
    };
    return themes;
}

bool WritePpm(const std::filesystem::path& path, int w, int h, const Painter& paint) {
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    auto ch = [](double x) { return static_cast<unsigned char>(std::lround(std::clamp(x, 0.0, 1.0) * 255)); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb c = paint((x + 0.5) / w, (y + 0.5) / h);
            bytes.push_back(ch(c.r));
            bytes.push_back(ch(c.g));
            bytes.push_back(ch(c.b));
        }
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << w << " " << h << "\n255\n";
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: twofold_background_generator <output-folder>\n";
        return 1;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const auto& [id, paint] : Themes()) {
        if (!WritePpm(dir / (id + ".ppm"), 360, 640, paint) ||
            !WritePpm(dir / (id + "_thumb.ppm"), 135, 240, paint)) {
            std::cerr << "cannot write " << id << " under " << dir << "\n";
            return 1;
        }
    }
    return 0;
}
