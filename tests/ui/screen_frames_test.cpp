// The frames screens are built in: a popup's title keeps clear of its close cross.
#include <gtest/gtest.h>

#include <algorithm>

#include "locale/message.h"
#include "ui/frames/screen_frames.h"
#include "ui_test_fixture.h"

namespace ui_test {
namespace {

using ScreenFramesTest = UITest;

// The horizontal extent of a rect transform in its canvas.
std::pair<float, float> Extent(engine::Transform* t) {
    const engine::Rect r = t->rect();
    const float a = t->TransformPoint({r.x, r.y, 0}).x, b = t->TransformPoint({r.x + r.width, r.y, 0}).x;
    return {std::min(a, b), std::max(a, b)};
}

TEST_F(ScreenFramesTest, APopupTitleNeverReachesItsCloseButton) {
    for (float width : {700.0f, 900.0f, 1000.0f}) {
        ScreenFrame f = BuildPopupFrame(canvas->transform(), UIName::DailyReward,
                                        locale::Untranslated("Daily reward"), {width, 800}, true);
        Step();
        ASSERT_NE(f.closeButton, nullptr);
        const auto [titleLeft, titleRight] = Extent(f.title->transform());
        const auto [closeLeft, closeRight] = Extent(f.closeButton->transform());
        EXPECT_LT(titleRight, closeLeft) << "panel " << width;
        const auto [panelLeft, panelRight] = Extent(f.panel);
        EXPECT_NEAR(titleLeft - panelLeft, panelRight - titleRight, 0.5f) << "the title stays centred";
        engine::Destroy(f.root);
        Step();
    }
}

}  // namespace
}  // namespace ui_test
