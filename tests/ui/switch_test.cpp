// The on/off switch's move (time from the way left, turning mid-move, jumping when put away or
// under reduced motion), the switches over the sound, music and vibration settings, and the
// volume slider moving both volumes.
#include <gtest/gtest.h>

#include "../engine/scene_fixture.h"
#include "audio/sound_manager.h"
#include "audio/vibration_manager.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/time.h"
#include "engine/tween/reduced_motion.h"
#include "ui/widgets/ui_sound_volume.h"
#include "ui/widgets/ui_switch.h"
#include "ui/widgets/ui_switch_settings.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using Kelvor::UI::UISoundVolume;
using Kelvor::UI::UISwitch;

// Starts each test from emptied preferences, reset managers and both volumes at 1, so a switch
// bound to a setting begins from a known state. Tests build switches with MakeSwitch, drive them
// through SetIsOn or the button, advance the scene with Step, and then read the knob, the colour
// and the values told.
class SwitchTest : public engine_test::SceneTest {
  protected:
    // Belongs to the switch built last: a second MakeSwitch call overwrites it.
    engine::Transform* knob = nullptr;
    // Collects the values from all switches a test builds, in the order they are told.
    std::vector<bool> told;

    void SetUp() override {
        // Preferences are emptied before the managers are reset, so nothing an earlier test stored
        // is left for them to pick up.
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
        SoundManager::ResetForTests();
        VibrationManager::ResetForTests();
        SoundManager::SetSoundVolume(1);
        SoundManager::SetMusicVolume(1);
    }
    void TearDown() override {
        // The switches go first, so none is still bound to the managers when these are reset.
        scene.DestroyAll();
        engine::PlayerPrefs::DeleteAll();
        SoundManager::ResetForTests();
        VibrationManager::ResetForTests();
    }

    // A switch with the default offset (23) and duration (0.2 s), a linear curve, knob at `x`.
    template <class Setting = void>
    UISwitch* MakeSwitch(float x) {
        engine::Scene::ConstructionScope scope(scene);
        auto* go = engine::GameObject::CreateUI("switch");
        go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        knob = engine::GameObject::CreateUI("knob", go->transform())->transform();
        knob->SetAnchoredPosition({x, 0});
        auto* s = go->AddComponent<UISwitch>();
        s->handler = knob;
        s->backgroundImage = go->GetComponent<engine::Image>();
        s->backGroundColorOn = engine::Color(0, 1, 0, 1);
        s->backGroundColorOff = engine::Color(1, 0, 0, 1);
        // Capturing the fixture is fine because TearDown destroys the scene, and the switch with
        // it, while the fixture still lives.
        s->OnValueChange.Add([this](bool v) { told.push_back(v); });
        // With the default void nothing is bound and the switch stands alone; the discarded branch
        // is not instantiated for void.
        if constexpr (!std::is_void_v<Setting>) Kelvor::UI::BindSettingSwitch<Setting>(s);
        return s;
    }
};

// The targets lie at -23 and 23, so the whole way is 46. From 0 there are 23 left, half of it,
// hence half of the 0.2 s: 0.1 s.
TEST_F(SwitchTest, AMoveLastsForTheWayLeftAndTurnsWithoutRestarting) {
    UISwitch* s = MakeSwitch(0);  // half-way
    s->SetIsOn(true);
    EXPECT_FLOAT_EQ(s->durationLeft(), 0.1f);
    Step(2);
    const float left = s->durationLeft();
    EXPECT_NEAR(left, 0.1f - 2 * engine::Time::fixedDeltaTime(), 1e-5f)
        << "the fixed step, not the frame time";
    const float x = knob->anchoredPosition().x;
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 23);

    s->SetIsOn(false);  // mid-move: the same move turns round
    // Turning round keeps the time that was left; it neither starts a new 0.2 s nor works the time
    // out again from the knob's place.
    EXPECT_FLOAT_EQ(s->durationLeft(), left);
    Step(30);
    EXPECT_FALSE(s->moving());
    EXPECT_EQ(knob->anchoredPosition().x, -23) << "ends exactly on the target";
    EXPECT_EQ(s->backgroundImage->color, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// The knob already stands on its target, so the way left and the time for it are 0. Listeners are
// still told at each write, even when the value is the same: two writes give two entries.
TEST_F(SwitchTest, WritingTheCurrentValueTellsItAndLeavesTheKnob) {
    UISwitch* s = MakeSwitch(23);
    s->SetIsOn(true);
    EXPECT_FLOAT_EQ(s->durationLeft(), 0);
    Step(3);
    EXPECT_EQ(knob->anchoredPosition().x, 23);
    s->SetIsOn(true);
    EXPECT_EQ(told, (std::vector<bool>{true, true}));
}

TEST_F(SwitchTest, AClickFlipsItAndPuttingItAwayJumpsToTheTarget) {
    UISwitch* s = MakeSwitch(-23);
    s->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(s->IsOn());
    Step(1);
    // Asserted, because the check after putting the switch away means nothing unless a move is
    // really running.
    ASSERT_TRUE(s->moving());
    // No Step follows: deactivating has to finish the move itself, since the knob must be on 23
    // right away.
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->moving());
    EXPECT_EQ(knob->anchoredPosition().x, 23);
}

// One step is enough for the knob to cover all 46 units, while the red part of the track lies
// strictly between 1 (off) and 0 (on).
TEST_F(SwitchTest, UnderReducedMotionTheKnobJumpsAndTheColourStillFades) {
    engine::tween::SetReducedMotion(true);
    UISwitch* s = MakeSwitch(-23);
    s->SetIsOn(true);
    Step(1);
    EXPECT_EQ(knob->anchoredPosition().x, 23);
    const engine::Color c = s->backgroundImage->color;
    EXPECT_GT(c.r, 0);
    EXPECT_LT(c.r, 1) << "the track's colour is on its way to green";
    Step(30);
    EXPECT_EQ(s->backgroundImage->color, engine::Color(0, 1, 0, 1));
    // The flag is global and would change the moves in later tests. The checks above are EXPECTs,
    // which carry on after a failure, so this line is still reached.
    engine::tween::SetReducedMotion(false);
}

TEST_F(SwitchTest, SettingSwitchesShowAndChangeTheirSetting) {
    SoundManager::SetMusicVolume(0);
    // All three knobs are placed at the off end, yet sound and vibration read on: the state comes
    // from the setting, not from where the knob stands.
    UISwitch* music = MakeSwitch<Kelvor::UI::UISwitchMusic>(-23);
    UISwitch* sound = MakeSwitch<Kelvor::UI::UISwitchSound>(-23);
    UISwitch* vibration = MakeSwitch<Kelvor::UI::UISwitchVibration>(-23);
    EXPECT_FALSE(music->IsOn());
    EXPECT_TRUE(sound->IsOn());
    EXPECT_TRUE(vibration->IsOn());

    // Turning music on writes 1 to the music volume and leaves the effects volume as it was.
    music->SetIsOn(true);
    EXPECT_EQ(SoundManager::musicVolume(), 1);
    EXPECT_EQ(SoundManager::soundVolume(), 1);

    sound->SetIsOn(false);  // the sound switch silences both
    EXPECT_EQ(SoundManager::musicVolume(), 0);
    EXPECT_EQ(SoundManager::soundVolume(), 0);
    EXPECT_FALSE(music->IsOn()) << "follows a change made elsewhere";

    vibration->SetIsOn(false);
    EXPECT_FALSE(VibrationManager::isOn());
    // Off is stored as 1, the reverse of isOn(). The fallback of 0 makes sure the 1 was really
    // written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(VibrationManager::vibrationKey, 0), 1);
}

TEST_F(SwitchTest, TheVolumeSliderMovesBothVolumesAndItsPicture) {
    // The two volumes differ on purpose, 0 for music and 1 for effects, so the checks can tell
    // which one the slider shows and whether opening it writes to the other.
    SoundManager::SetMusicVolume(0);
    UISoundVolume* volume = nullptr;
    engine::Slider* slider = nullptr;
    {
        engine::Scene::ConstructionScope scope(scene);
        auto* go = engine::GameObject::CreateUI("volume");
        auto* icon = go->AddComponent<engine::Image>();
        slider = engine::GameObject::CreateUI("slider", go->transform())->AddComponent<engine::Slider>();
        volume = go->AddComponent<UISoundVolume>();
        volume->slider = slider;
        volume->soundImage = icon;
        volume->soundSpriteOn = "on";
        volume->soundSpriteOFF = "off";
    }
    EXPECT_EQ(slider->value(), 1) << "shows the effects volume";
    EXPECT_EQ(SoundManager::musicVolume(), 0) << "opening the settings leaves a muted music alone";

    slider->SetValue(0.4f);
    EXPECT_FLOAT_EQ(SoundManager::soundVolume(), 0.4f);
    EXPECT_FLOAT_EQ(SoundManager::musicVolume(), 0.4f);
    // The fallback of -1 is no possible volume, so a missing entry cannot pass for a stored one.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(SoundManager::musicKey, -1), 0.4f) << "stored at once";
    EXPECT_EQ(volume->soundImage->sprite, "on");
    // Zero is the value that switches the picture; 0.4 above still shows the "on" sprite.
    slider->SetValue(0);
    EXPECT_EQ(volume->soundImage->sprite, "off");
    EXPECT_EQ(SoundManager::musicVolume(), 0);
}

}  // namespace
