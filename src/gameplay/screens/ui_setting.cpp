#include "gameplay/screens/ui_setting.h"

#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/input/input.h"
#include "gameplay/screens/ui_switch_palette.h"
#include "locale/message.h"
#include "meta/rating/review_manager.h"
#include "ui/frames/screen_frames.h"
#include "ui/widgets/ui_sound_volume.h"
#include "ui/widgets/ui_switch_settings.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Kelvor::UI {

namespace {

using engine::Vector2;

const std::string kIcon(engine::kIconSprite);
const std::string kVolumeOn = kIcon + "\xef\x80\xa8";               // volume-up
const std::string kVolumeOff = kIcon + "\xef\x80\xa6\xef\x80\x8d";  // volume-off, times

constexpr float kKnobOffset = 38;
const engine::Color kTrackOn = Theme::kAccent;
const engine::Color kTrackOff = Theme::kSecondaryShadow;
const engine::Color kKnobOn = Theme::kTitle;
const engine::Color kKnobOff = Theme::kMuted;

// One row of the panel: an inset box with the label on the left.
engine::GameObject* Row(engine::Transform* body, const std::string& name, const std::string& label, float y) {
    // Wide enough that the longest label (COLOUR-BLIND) keeps the size of the others.
    engine::GameObject* row = Widgets::MakeRect(name + "Row", body, {720, 150}, {0, y});
    Widgets::AddRounded(row, Theme::kPanelInset, 36)->raycastTarget = false;
    engine::Text* text = Widgets::MakeText(row->transform(), "label", label, Theme::kButtonLabelSize,
                                           Theme::kBody, {470, 110}, {36, 0}, engine::TextAnchor::MiddleLeft);
    text->transform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    text->transform()->SetPivot({0, 0.5f});
    return row;
}

// A switch at the row's right end; its object is called `name` and carries the button that flips it.
template <class Setting>
void AddSwitchRow(engine::Transform* body, const std::string& name, const std::string& label, float y) {
    engine::GameObject* row = Row(body, name, label, y);
    engine::GameObject* track = Widgets::MakeRect(name, row->transform(), {170, 92}, {-30, 0}, {1, 0.5f});
    engine::Image* trackImage = Widgets::AddRounded(track, kTrackOff, 46);
    engine::Button* button = Widgets::AddButton(track);
    button->targetGraphic = trackImage;

    engine::GameObject* knob = Widgets::MakeRect("knob", track->transform(), {72, 72}, {-kKnobOffset, 0});
    engine::Image* knobImage = Widgets::AddRounded(knob, kKnobOff, 36);
    knobImage->shape = engine::ImageShape::Circle;
    knobImage->hasShadow = true;
    knobImage->shadowColor = Theme::kPanelShadow;
    knobImage->shadowOffset = {0, -5};
    knobImage->raycastTarget = false;

    auto* sw = track->AddComponent<UISwitch>();
    sw->handlerPositionOffset = kKnobOffset;
    sw->handler = knob->transform();
    sw->backgroundImage = trackImage;
    sw->backGroundColorOn = kTrackOn;
    sw->backGroundColorOff = kTrackOff;
    sw->handlerImage = knobImage;
    sw->handlerColorOn = kKnobOn;
    sw->handlerColorOff = kKnobOff;
    sw->animation = [](float t) { return t * (2 - t); };
    BindSettingSwitch<Setting>(sw);
}

void AddVolumeRow(engine::Transform* body, float y) {
    engine::GameObject* row = Row(body, "volume", "", y);
    row->transform()->Find("label")->gameObject()->SetActive(false);
    engine::GameObject* iconObject =
        Widgets::MakeRect("volumeIcon", row->transform(), {90, 90}, {50, 0}, {0, 0.5f});
    auto* icon = iconObject->AddComponent<engine::Image>();
    icon->shape = engine::ImageShape::Sprite;
    icon->sprite = kVolumeOn;
    icon->color = Theme::kBody;
    icon->raycastTarget = false;

    engine::GameObject* bar =
        Widgets::MakeRect("volumeSlider", row->transform(), {440, 90}, {-40, 0}, {1, 0.5f});
    bar->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);  // takes the pointer
    engine::GameObject* groove = Widgets::MakeRect("groove", bar->transform(), {440, 22});
    Widgets::AddRounded(groove, Theme::kSecondaryShadow, 11)->raycastTarget = false;
    engine::GameObject* fill = Widgets::MakeRect("fill", groove->transform(), {0, 22});
    Widgets::AddRounded(fill, kTrackOn, 11)->raycastTarget = false;
    engine::GameObject* handleArea = Widgets::MakeStretched("handleArea", bar->transform());
    engine::GameObject* handle = Widgets::MakeRect("handle", handleArea->transform(),
                                                   {64, -26});  // the slider stretches it to the bar's height
    engine::Image* knob = Widgets::AddRounded(handle, kKnobOn, 32);
    knob->shape = engine::ImageShape::Circle;
    knob->raycastTarget = false;
    auto* slider = bar->AddComponent<engine::Slider>();
    slider->fillRect = fill->transform();
    slider->handleRect = handle->transform();

    auto* volume = row->AddComponent<UISoundVolume>();
    volume->slider = slider;
    volume->soundImage = icon;
    volume->soundSpriteOn = kVolumeOn;
    volume->soundSpriteOFF = kVolumeOff;
}

// Calmer screens: slides, bounces and bursts become short fades. Its label comes from the text
// lookup, so it follows the language.
void AddReducedMotionRow(engine::Transform* body, float y) {
    AddSwitchRow<UISwitchReducedMotion>(body, "btn_reduced_motion", "", y);
    engine::Transform* row = body->Find("btn_reduced_motionRow");
    engine::Transform* label = row ? row->Find("label") : nullptr;
    if (auto* text = label ? label->gameObject()->GetComponent<engine::Text>() : nullptr)
        text->SetMessage(locale::Msg("LESS MOTION"));
}

}  // namespace

engine::GameObject* BuildSettingScreen(engine::Transform* parent) {
    // Keeping recent games as replays is a developer's tool: its switch shows with --dev only.
    const bool replays = engine::Input::developerKeysEnabled();
    constexpr float kRowStep = 170, kPolicyGap = 140, kFrameExtra = 440;
    const int rows = replays ? 7 : 6;  // the switches and the volume row
    const float top = kRowStep * static_cast<float>(rows - 1) / 2;
    ScreenFrame f =
        BuildPopupFrame(parent, UIName::Setting, "Settings",
                        {800, kRowStep * static_cast<float>(rows) + kFrameExtra}, /*withClose=*/true);
    f.root->AddComponent<UISetting>();

    float y = top;
    AddSwitchRow<UISwitchSound>(f.body, "btn_sound", "SOUND", y);
    AddSwitchRow<UISwitchMusic>(f.body, "btn_music", "MUSIC", y -= kRowStep);
    AddSwitchRow<UISwitchVibration>(f.body, "btn_vibration", "VIBRATION", y -= kRowStep);
    if (replays) AddSwitchRow<UISwitchReplays>(f.body, "btn_replays", "REPLAYS", y -= kRowStep);
    AddSwitchRow<UISwitchPalette>(f.body, "btn_colorblind", "COLOUR-BLIND", y -= kRowStep);
    AddReducedMotionRow(f.body, y -= kRowStep);
    AddVolumeRow(f.body, y -= kRowStep);

    engine::Button* policy = Widgets::MakeButton(f.body, "policyButton", "PRIVACY POLICY", {520, 100},
                                                 {0, y - kPolicyGap}, Widgets::ButtonStyle::Secondary);
    policy->gameObject()->AddComponent<UIPolicyButton>()->button = policy;
    return f.root;
}

}  // namespace Kelvor::UI

}  // namespace twofold
