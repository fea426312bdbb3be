#include "gameplay/screens/ui_setting.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/input/input.h"
#include "gameplay/screens/ui_language_picker.h"
#include "gameplay/screens/ui_switch_palette.h"
#include "locale/message.h"
#include "meta/rating/review_manager.h"
#include "ui/frames/screen_frames.h"
#include "ui/widgets/text_size_setting.h"
#include "ui/widgets/ui_sound_volume.h"
#include "ui/widgets/ui_switch_settings.h"
#include "ui/widgets/ui_text_size_choice.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Kelvor::UI {

namespace {

using engine::Vector2;

// Must stay above the two strings built from it, since these constants are initialised in the
// order they are written. The volume icon is drawn as a sprite, so its glyphs carry this prefix.
const std::string kIcon(engine::kIconSprite);
const std::string kVolumeOn = kIcon + "\xef\x80\xa8";               // volume-up
const std::string kVolumeOff = kIcon + "\xef\x80\xa6\xef\x80\x8d";  // volume-off, times

// Distance of the knob's centre from the track's centre. The knob's half width of 36 added to 38
// gives 74, which leaves 11 inside the track's half width of 85.
constexpr float kKnobOffset = 38;
const engine::Color kTrackOn = Theme::kAccent;
const engine::Color kTrackOff = Theme::kSecondaryShadow;
const engine::Color kKnobOn = Theme::kTitle;
const engine::Color kKnobOff = Theme::kMuted;

// The rows: as wide as the panel allows, so the longest label keeps the size of the others, and
// low enough that every setting fits on the screen at once.
constexpr float kPanelWidth = 940, kRowWidth = 860, kRowHeight = 104, kRowStep = 116, kRowInset = 36;
constexpr float kPolicyHeight = 90, kPolicyGap = 24, kFrameExtra = 250;
// A tall panel sits above the banner and, where it can, below two rows of toasts, so they leave its
// title and close cross in sight.
constexpr float kPanelBottom = 170;
constexpr float kPanelTop =
    engine::kReferenceCanvasSize.y + Theme::kToastTop - Theme::kToastRowStep - Theme::kToastSize.y / 2;

// One row of the panel: an inset box named `name` + "Row" with its label on the left, `labelWidth`
// wide; the row's control goes on its right. StackSettingRows places it.
engine::GameObject* AddSettingRow(engine::Transform* body, const std::string& name, locale::Message label,
                                  float labelWidth) {
    engine::GameObject* row = Widgets::MakeRect(name + "Row", body, {kRowWidth, kRowHeight});
    Widgets::AddRounded(row, Theme::kPanelInset, 36)->raycastTarget = false;
    engine::Text* text =
        Widgets::MakeText(row->transform(), "label", std::move(label), Theme::kButtonLabelSize, Theme::kBody,
                          {labelWidth, kRowHeight - 16}, {kRowInset, 0}, engine::TextAnchor::MiddleLeft);
    text->transform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    text->transform()->SetPivot({0, 0.5f});
    return row;
}

// A switch at the row's right end; its object is called `name` and carries the button that flips it.
template <class Setting>
void AddSwitchRow(engine::Transform* body, const std::string& name, locale::Message label) {
    constexpr float kTrackWidth = 170, kTrackInset = 30;
    engine::GameObject* row =
        AddSettingRow(body, name, std::move(label), kRowWidth - 2 * kRowInset - kTrackWidth - kTrackInset);
    engine::GameObject* track =
        Widgets::MakeRect(name, row->transform(), {kTrackWidth, 84}, {-kTrackInset, 0}, {1, 0.5f});
    engine::Image* trackImage = Widgets::AddRounded(track, kTrackOff, 42);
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

void AddVolumeRow(engine::Transform* body) {
    engine::GameObject* row = AddSettingRow(body, "volume", {}, 0);
    row->transform()->Find("label")->gameObject()->SetActive(false);
    engine::GameObject* iconObject =
        Widgets::MakeRect("volumeIcon", row->transform(), {90, 90}, {50, 0}, {0, 0.5f});
    auto* icon = iconObject->AddComponent<engine::Image>();
    icon->shape = engine::ImageShape::Sprite;
    icon->sprite = kVolumeOn;
    icon->color = Theme::kBody;
    icon->raycastTarget = false;

    engine::GameObject* bar =
        Widgets::MakeRect("volumeSlider", row->transform(), {580, 90}, {-40, 0}, {1, 0.5f});
    bar->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);  // takes the pointer
    engine::GameObject* groove = Widgets::MakeRect("groove", bar->transform(), {580, 22});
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

// The text size: one button per size (textSize100, textSize125, textSize150), the chosen one lit.
void AddTextSizeRow(engine::Transform* body) {
    constexpr float kButtonWidth = 130, kButtonGap = 12, kInset = 24;
    constexpr float kChoicesWidth = 3 * kButtonWidth + 2 * kButtonGap;
    engine::GameObject* row = AddSettingRow(body, "textSize", locale::Msg("TEXT SIZE"),
                                            kRowWidth - 2 * kRowInset - kChoicesWidth - kInset);
    auto* choice = row->AddComponent<UITextSizeChoice>();
    for (size_t i = 0; i < TextSizeSetting::kChoices.size(); ++i) {
        const int percent = TextSizeSetting::kChoices[i];
        const float x = -kInset - static_cast<float>(TextSizeSetting::kChoices.size() - 1 - i) *
                                      (kButtonWidth + kButtonGap);
        // TRANSLATORS: a text size in percent, on a small button: 100%, 125%, 150%.
        locale::Message caption = locale::Msg("{percent}%").With("percent", percent);
        engine::Button* button = Widgets::MakeButton(
            row->transform(), "textSize" + std::to_string(percent), std::move(caption), {kButtonWidth, 80},
            {x - kButtonWidth / 2, 0}, Widgets::ButtonStyle::Secondary);
        button->transform()->SetAnchors({1, 0.5f}, {1, 0.5f});
        if (auto* label = button->transform()->Find("label")) {
            label->SetSizeDelta({kButtonWidth - 20, 60});
            auto* text = label->gameObject()->GetComponent<engine::Text>();
            text->fontSize = 40;
            text->minFontSize = 20;
        }
        choice->buttons[i] = button;
    }
}

// The language row: its label kept short on the left, the picker (an arrow either side of the
// language's name) on the right.
void AddLanguageRow(engine::Transform* body) {
    constexpr float kPickerWidth = 440;  // from the left arrow's outer edge to the row's right end
    engine::GameObject* row =
        AddSettingRow(body, "language", locale::Msg("LANGUAGE"), kRowWidth - kRowInset - kPickerWidth - 16);
    auto* picker = row->AddComponent<UILanguagePicker>();
    const auto arrow = [&](const char* name, const char* glyph, float x) {
        engine::Button* b =
            Widgets::MakeButton(row->transform(), name, {}, {80, 80}, {x, 0}, Widgets::ButtonStyle::Close);
        b->transform()->SetAnchors({1, 0.5f}, {1, 0.5f});
        if (auto* icon = b->transform()->Find("icon"))
            if (auto* t = icon->gameObject()->GetComponent<engine::Text>()) t->text = glyph;
        return b;
    };
    picker->previousButton = arrow("languagePreviousButton", "\xef\x81\x93", -400);  // chevron-left
    picker->nextButton = arrow("languageNextButton", "\xef\x81\x94", -70);           // chevron-right
    engine::Text* name =
        Widgets::MakeText(row->transform(), "languageName", {}, Theme::kButtonLabelSize * 0.8f, Theme::kTitle,
                          {240, kRowHeight - 16}, {-235, 0});
    name->transform()->SetAnchors({1, 0.5f}, {1, 0.5f});
    picker->nameText = name;
}

// Calmer screens: slides, bounces and bursts become short fades.
void AddReducedMotionRow(engine::Transform* body) {
    AddSwitchRow<UISwitchReducedMotion>(body, "btn_reduced_motion", locale::Msg("LESS MOTION"));
}

// Stacks the rows from the top of the body in the order they were added, the privacy policy button
// under them, and sizes and places the panel to hold them.
void StackSettingRows(engine::GameObject* screen) {
    engine::Transform* panel = screen->transform()->Find("panel");
    engine::Transform* body = panel ? panel->Find("body") : nullptr;
    engine::Transform* policy = body ? body->Find("policyButton") : nullptr;
    if (!policy) return;
    std::vector<engine::Transform*> rows;
    for (int i = 0; i < body->childCount(); ++i)
        if (engine::Transform* child = body->GetChild(i); child != policy) rows.push_back(child);
    const float content = kRowStep * static_cast<float>(rows.size()) + kPolicyGap + kPolicyHeight;
    const float height = content + kFrameExtra;
    panel->SetSizeDelta({kPanelWidth, height});
    const float centre = engine::kReferenceCanvasSize.y / 2;
    const float at = std::max(kPanelBottom + height / 2, std::min(centre, kPanelTop - height / 2));
    panel->SetAnchoredPosition({0, at - centre});
    float y = content / 2 - kRowStep / 2;
    for (engine::Transform* row : rows) {
        row->SetAnchoredPosition({0, y});
        y -= kRowStep;
    }
    policy->SetAnchoredPosition({0, y + kRowStep / 2 - kPolicyGap - kPolicyHeight / 2});
}

}  // namespace

engine::GameObject* BuildSettingScreen(engine::Transform* parent) {
    ScreenFrame f = BuildPopupFrame(parent, UIName::Setting, locale::Msg("Settings"), {kPanelWidth, 1000},
                                    /*withClose=*/true);
    f.root->AddComponent<UISetting>();

    AddSwitchRow<UISwitchSound>(f.body, "btn_sound", locale::Msg("SOUND"));
    AddSwitchRow<UISwitchMusic>(f.body, "btn_music", locale::Msg("MUSIC"));
    AddSwitchRow<UISwitchVibration>(f.body, "btn_vibration", locale::Msg("VIBRATION"));
    // Keeping recent games as replays is a developer's tool: its switch shows with --dev only.
    if (engine::Input::developerKeysEnabled())
        AddSwitchRow<UISwitchReplays>(f.body, "btn_replays", locale::Msg("REPLAYS"));
    AddSwitchRow<UISwitchPalette>(f.body, "btn_colorblind", locale::Msg("COLOUR-BLIND"));
    AddReducedMotionRow(f.body);
    AddTextSizeRow(f.body);
    AddVolumeRow(f.body);
    AddLanguageRow(f.body);

    engine::Button* policy = Widgets::MakeButton(f.body, "policyButton", locale::Msg("PRIVACY POLICY"),
                                                 {520, kPolicyHeight}, {}, Widgets::ButtonStyle::Secondary);
    policy->gameObject()->AddComponent<UIPolicyButton>()->button = policy;
    StackSettingRows(f.root);
    return f.root;
}

}  // namespace Kelvor::UI

}  // namespace twofold
