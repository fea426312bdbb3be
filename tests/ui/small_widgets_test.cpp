// The one-purpose widgets: time texts (total minutes and minutes within the hour), number texts
// with the empty-at-zero rule, the on/off picture and the slider with its number.
#include <gtest/gtest.h>

#include "../engine/scene_fixture.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/game_object.h"
#include "ui/widgets/ui_small_widgets.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using namespace Kelvor::UI;  // NOLINT(google-build-using-namespace)

// Feeds each one-purpose widget a value and reads what arrives in the text, sprite or slider it
// serves. The time formats are static functions and need no scene, while the other widgets are
// built on scene objects and wired through their fields.
TEST(SmallWidgetsTest, TimeTexts) {
    EXPECT_EQ(UITimer::Format(3725), "62:05");
    // 3725 s is 62 minutes and 5 seconds. This format drops the full hour and keeps 2 minutes,
    // where UITimer shows all 62.
    EXPECT_EQ(UIController::FormatTime(3725), "02:05");
    // The fraction is cut off, not rounded, so 59.9 does not become 01:00.
    EXPECT_EQ(UITimer::Format(59.9f), "00:59");
    EXPECT_EQ(UITimer::Format(-3), "00:00");
}

class WidgetSceneTest : public engine_test::SceneTest {};

TEST_F(WidgetSceneTest, NumberTextPictureAndSlider) {
    auto* go = engine::GameObject::CreateUI("w");
    auto* text = go->AddComponent<engine::Text>();
    auto* f = go->AddComponent<UIFloatToText>();
    f->textValue = text;
    f->prefix = "x";
    f->suffix = "!";
    f->OnValueUpdate(-3);
    EXPECT_EQ(text->text, "x-3!");
    f->OnValueUpdate(2.5f);
    EXPECT_EQ(text->text, "x2.5!");
    f->emptyWhenValueZero = true;
    f->OnValueUpdate(0);
    EXPECT_EQ(text->text, "");
    // The rule empties negative values too, prefix and suffix included, while the same kind of
    // value gave "x-3!" before it was set.
    f->OnValueUpdate(-1.0f);
    EXPECT_EQ(text->text, "");

    auto* picture = go->AddComponent<engine::Image>();
    // The widget is never handed the picture; it works on the Image of its own object.
    auto* b = go->AddComponent<UIBoolToSetImage>();
    b->OnSprite = "on";
    b->OffSprite = "off";
    b->SetIsOn(true);
    EXPECT_EQ(picture->sprite, "on");
    b->SetIsOn(false);
    EXPECT_EQ(picture->sprite, "off");

    auto* sliderObject = engine::GameObject::CreateUI("slider", go->transform());
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    auto* listener = sliderObject->AddComponent<UISliderListener>();
    listener->slider = slider;
    listener->SetValue(7, 0.25f);  // no text: the slider still moves
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    listener->SetEnable(false);
    EXPECT_FALSE(sliderObject->activeSelf());
}

}  // namespace
