#include "gameplay/screens/ui_setting.h"

#include <string>
#include <vector>

#include "audio/play_sound_fx.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "meta/rating/review_manager.h"
#include "ui/frames/screen_frames.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold {

namespace Kelvor::UI {

namespace {

using engine::Vector2;

// Pictures of the toggles, [0] muted and [1] on: FontAwesome 4.7 glyphs as icon sprites.
const std::string kIcon(engine::kIconSprite);
const std::vector<std::string> kSoundPictures = {kIcon + "\xef\x80\xa6\xef\x80\x8d",  // volume-off, times
                                                 kIcon + "\xef\x80\xa8"};             // volume-up
const std::vector<std::string> kMusicPictures = {kIcon + "\xef\x80\x81\xef\x80\x8d",  // music, times
                                                 kIcon + "\xef\x80\x81"};             // music

// One row of the panel: an inset box with the label on the left and a round toggle on the right.
// Returns the toggle's button, whose own image shows the picture.
engine::Button* ToggleRow(engine::Transform* body, const std::string& buttonName, const std::string& label,
                          float y) {
    engine::GameObject* row = Widgets::MakeRect(buttonName + "Row", body, {660, 190}, {0, y});
    Widgets::AddRounded(row, Theme::kPanelInset, 36)->raycastTarget = false;
    engine::Text* text = Widgets::MakeText(row->transform(), "label", label, Theme::kButtonLabelSize,
                                           Theme::kBody, {380, 120}, {50, 0}, engine::TextAnchor::MiddleLeft);
    text->transform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    text->transform()->SetPivot({0, 0.5f});

    engine::GameObject* face = Widgets::MakeRect("face", row->transform(), {140, 140}, {-30, 0}, {1, 0.5f});
    engine::Image* disc = Widgets::AddRounded(face, Theme::kSecondary, 70);
    disc->shape = engine::ImageShape::Circle;
    disc->hasShadow = true;
    disc->shadowColor = Theme::kSecondaryShadow;
    disc->shadowOffset = {0, -8};
    disc->raycastTarget = false;

    engine::GameObject* toggle = Widgets::MakeStretched(buttonName, face->transform());
    auto* picture = toggle->AddComponent<engine::Image>();
    picture->shape = engine::ImageShape::Sprite;
    picture->color = Theme::kTitle;
    auto* button = toggle->AddComponent<engine::Button>();
    button->targetGraphic = picture;
    return button;
}

// A row whose toggle mutes one volume; it shows the "on" picture until the toggle learns the volume.
template <class Toggle>
void AddMuteToggle(engine::Transform* body, const std::string& buttonName, const std::string& label, float y,
                   const std::vector<std::string>& pictures) {
    engine::Button* button = ToggleRow(body, buttonName, label, y);
    button->GetComponent<engine::Image>()->sprite = pictures[1];
    button->gameObject()->AddComponent<Toggle>()->pictures() = pictures;
}

}  // namespace

engine::GameObject* BuildSettingScreen(engine::Transform* parent) {
    ScreenFrame f = BuildPopupFrame(parent, UIName::Setting, "Settings", {800, 1000}, /*withClose=*/true);
    f.root->AddComponent<UISetting>();

    AddMuteToggle<SoundStateChangeListener>(f.body, "btn_sound", "SOUND", 115, kSoundPictures);
    AddMuteToggle<MusicStateChangeListener>(f.body, "btn_music", "MUSIC", -115, kMusicPictures);

    engine::Button* policy = Widgets::MakeButton(f.body, "policyButton", "PRIVACY POLICY", {520, 110},
                                                 {0, -310}, Widgets::ButtonStyle::Secondary);
    policy->gameObject()->AddComponent<UIPolicyButton>()->button = policy;
    return f.root;
}

}  // namespace Kelvor::UI

}  // namespace twofold
