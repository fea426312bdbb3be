/*
 * Keeps the window's size, place and fullscreen flag as JSON; on loading, a bad size rejects the
 * whole file, while a bad place or flag is merely dropped.
 */
#include "app/host/window_geometry_file.h"

#include <nlohmann/json.hpp>

#include "engine/io/atomic_file.h"
#include "engine/io/save_writer.h"

namespace twofold::app {

namespace {
// Larger than any screen we expect; a corrupt file must not open a window nobody can handle.
constexpr int kLargest = 16384;
}  // namespace

std::optional<platform::WindowGeometry> LoadWindowGeometry(const std::string& path) {
    const std::optional<std::string> text = engine::ReadWholeFile(path, 4096);
    if (!text) return std::nullopt;
    // With exceptions off, malformed text yields a discarded value, which the object test below
    // turns away.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    platform::WindowGeometry g;
    auto number = [&j](const char* key, int& out, int lo, int hi) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        // Checked at 64 bits before narrowing: 4294967297 cut to an int first would pass as a
        // width of 1.
        const auto v = it->get<int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<int>(v);
        return true;
    };
    if (!number("width", g.width, 1, kLargest) || !number("height", g.height, 1, kLargest))
        return std::nullopt;
    // Both or neither: x 100 without a y still fills g.x, but positioned stays false.
    g.positioned = number("x", g.x, -kLargest, kLargest) && number("y", g.y, -kLargest, kLargest);
    if (const auto it = j.find("fullscreen"); it != j.end() && it->is_boolean())
        g.fullscreen = it->get<bool>();
    return g;
}

bool SaveWindowGeometry(const std::string& path, const platform::WindowGeometry& g) {
    nlohmann::json j{{"width", g.width}, {"height", g.height}, {"fullscreen", g.fullscreen}};
    // Leaving both keys out makes the next load report no position.
    if (g.positioned) {
        j["x"] = g.x;
        j["y"] = g.y;
    }
    return engine::SaveWriter::ReplaceFile({path, j.dump(2) + "\n"}, "The window's place could not be kept");
}

}  // namespace twofold::app
