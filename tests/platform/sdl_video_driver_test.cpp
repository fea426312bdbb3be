// Which of SDL's video drivers count as a window a player can see.
#include <gtest/gtest.h>

#include "platform/sdl/sdl_window.h"

namespace {

// Runs pairs of driver name and requested name through ShowsAWindow and expects a driver that
// draws on no display to count only when the request names that same driver.
TEST(SdlVideoDriver, FallbacksWithoutADisplayShowNoWindowUnlessChosen) {
    struct Case {
        const char* driver;
        const char* requested;
        bool shows;
    };
    // Offscreen and dummy each appear with and without their own name requested; a null driver
    // shows nothing.
    const Case cases[] = {
        {"x11", nullptr, true},           {"wayland", "", true},
        {"offscreen", nullptr, false},    {"dummy", "", false},
        {"offscreen", "offscreen", true}, {"dummy", "dummy", true},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::SdlWindow::ShowsAWindow(c.driver, c.requested), c.shows)
            << (c.driver ? c.driver : "null") << " / " << (c.requested ? c.requested : "null");
}

}  // namespace
