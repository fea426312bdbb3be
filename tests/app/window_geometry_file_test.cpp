// The remembered window place: what is saved comes back, and files that are missing, corrupt or
// hold absurd values open the default window instead.
#include "app/host/window_geometry_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using twofold::app::LoadWindowGeometry;

// Saves a window place and reads it back, then feeds the loader one hand-written file after
// another. The cases show two grades of damage: an unusable size rejects the whole file, while an
// unusable position only clears the positioned flag and keeps the size.
TEST(WindowGeometryFile, RoundTripsAndRefusesBadFiles) {
    const fs::path dir = fs::temp_directory_path() / "twofold-window-geometry";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "window.json").string();

    EXPECT_FALSE(LoadWindowGeometry(path)) << "no file yet";

    platform::WindowGeometry saved;
    // A negative x is a legitimate place, such as a window partly off the left edge, and must
    // survive the trip.
    saved.x = -40, saved.y = 120, saved.width = 600, saved.height = 1066, saved.positioned = true;
    saved.fullscreen = true;
    ASSERT_TRUE(twofold::app::SaveWindowGeometry(path, saved));
    const auto loaded = LoadWindowGeometry(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->x, -40);
    EXPECT_EQ(loaded->y, 120);
    EXPECT_EQ(loaded->width, 600);
    EXPECT_EQ(loaded->height, 1066);
    EXPECT_TRUE(loaded->positioned);
    EXPECT_TRUE(loaded->fullscreen);

    struct Case {
        const char* text;
        bool loads;
        bool positioned;
    };
    // For example, an x of 3.5 still loads the 600 by 900 size but leaves the window unpositioned,
    // whereas a width given as text loads nothing.
    const Case cases[] = {
        {"not json", false, false},
        {"[1, 2]", false, false},
        {R"({"width": 600})", false, false},
        {R"({"width": 0, "height": 900})", false, false},
        {R"({"width": 99999999, "height": 900})", false, false},
        {R"({"width": "600", "height": 900})", false, false},
        {R"({"width": 600, "height": 900})", true, false},
        {R"({"width": 600, "height": 900, "x": 3.5, "y": 2})", true, false},
        {R"({"width": 600, "height": 900, "x": 10, "y": 20})", true, true},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load.
        std::ofstream(path, std::ios::trunc) << c.text;
        const auto g = LoadWindowGeometry(path);
        EXPECT_EQ(g.has_value(), c.loads) << c.text;
        if (g) {
            EXPECT_EQ(g->positioned, c.positioned) << c.text;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
