#include "app/keyboard/keyboard_play.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "app/script/builtin_commands.h"
#include "audio/sound_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/core/scene.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/input/input_actions.h"
#include "engine/prefs/player_prefs.h"
#include "gameplay/board/board.h"
#include "locale/message.h"
#include "services/ads/local_ad_service.h"
#include "ui/core/ui_object.h"
#include "ui/manager/ui_manager.h"
#include "ui/types/ui_types.h"
#include "ui/widgets/ui_theme.h"
#include "ui/widgets/ui_widgets.h"

namespace twofold::app {
namespace {

using engine::Input;
using engine::InputAction;
using engine::KeyCode;

// What a screen opens with focused, best first: Play on the menu, the picker and game over; the
// continue offer's smash.
constexpr std::array<std::string_view, 5> kMainActions{"tapTopPlay", "playButton", "OKButton", "yesButton",
                                                       "smashButton"};
// An ad's own surfaces take taps only: a key meant for the game must never click an ad.
constexpr std::array<std::string_view, 2> kNeverFocused{"adBanner", "adFullScreen"};

bool Focusable(const engine::Button* b) {
    const std::string& name = b->gameObject()->name();
    return std::find(kNeverFocused.begin(), kNeverFocused.end(), name) == kNeverFocused.end();
}
constexpr const char* kKeyTipShown = "keys-tip-shown";
constexpr const char* kPadTipShown = "pad-tip-shown";

bool Down(KeyCode k) {
    return Input::GetKeyDown(k);
}
bool Down(InputAction a) {
    return engine::ActionDown(a);
}

bool PauseShown(engine::Scene& scene) {
    for (auto* screen : scene.FindObjectsOfType<Kelvor::UI::UIObject>())
        if (screen->name == Kelvor::UI::UIName::Pause && screen->IsVisible()) return true;
    return false;
}

bool Press(engine::Scene& scene, std::string_view name) {
    engine::Button* b = FindButtonToPress(scene, name);
    return b && b->Press();
}

// A key that stands for one of the HUD's buttons gives that button's command and its click.
template <class Command>
void AsHudButton(Command command) {
    SoundManager::Play(Kelvor::UI::Widgets::kClickSound);
    command();
}

}  // namespace

Vector2Int LandingSlot(const Board& board, int column) {
    for (int y = 0; y < Board::boardY; ++y)
        if (Cell::IsNull(board.GetCell(column, y))) return {column, y};
    return {column, Board::boardY - 1};
}

bool KeyboardPlay::PointerPressed() {
    const bool down = Input::GetMouseButton(0);
    const bool pressed = down && !pointerWasDown_;
    pointerWasDown_ = down;
    return pressed;
}

void KeyboardPlay::Update() {
    if (PointerPressed()) keyboardUsed_ = false;
    GameplayController* c = controller.Get();
    const GamePlayState state = GameplayController::state();
    const bool picking = state == GamePlayState::SMASH || state == GamePlayState::SWAP;
    if (c && c->board.Get() && picking) {
        Focus(nullptr);
        PickSlot(*c);
        return;
    }
    // The HUD's pause button can be tapped: the board is in play, no popup or menu over it.
    // When that takes the tap test, its one walk over every canvas also gives the menus' buttons.
    std::optional<std::vector<engine::Button*>> buttons;
    std::optional<bool> playing = picking ? std::optional<bool>(false) : PauseTappableWithoutTapTest();
    if (!playing) {
        buttons = PressableButtons(*gameObject()->scene());
        playing = std::any_of(buttons->begin(), buttons->end(), [](const engine::Button* b) {
            return b->gameObject()->name() == "pauseButton";
        });
    }
    if (c && c->board.Get() && *playing) {
        Focus(nullptr);
        Play(*c);
    } else {
        HideCursor();  // a world object: the tap test does not see it
        if (!buttons) buttons = PressableButtons(*gameObject()->scene());
        std::erase_if(*buttons, [](const engine::Button* b) { return !Focusable(b); });
        Menus(*buttons);
    }
}

std::optional<bool> KeyboardPlay::PauseTappableWithoutTapTest() {
    engine::Scene& scene = *gameObject()->scene();
    // Most frames of a game: the HUD is the only screen up, no full-screen ad over it (toasts take
    // no taps). Known without the tap test, which walks every canvas.
    Kelvor::UI::UIManager* manager = Kelvor::UI::UIManager::Instance();
    const services::LocalAdService* ads = services::LocalAdService::Current();
    if (manager && !(ads && ads->presentation())) {
        const Kelvor::UI::UIObject* top = nullptr;
        for (const Kelvor::UI::UIObject* screen : manager->StackScreens())
            if (screen->IsVisible()) top = screen;
        if (top && top->name == Kelvor::UI::UIName::Gameplay && manager->ShownNormalScreens().empty()) {
            engine::Button* pause = pauseButton_.Get();
            if (!pause) {
                pause = FindButtonToPress(scene, "pauseButton");
                pauseButton_ = engine::Ref<engine::Button>(pause);
            }
            // Nothing can cover it here, so its own state is the whole answer: while a shot
            // resolves (the button is off) no frame walks every canvas either.
            if (pause)
                return pause->gameObject()->activeInHierarchy() && pause->IsInteractable() &&
                       engine::GroupAlpha(*pause) > 0;
        }
    }
    return std::nullopt;
}

void KeyboardPlay::OnDestroy() {
    Focus(nullptr);
}

void KeyboardPlay::Play(GameplayController& c) {
    Board& board = *c.board.Get();
    ShowTip();
    if (Down(InputAction::Pause) || Down(InputAction::Back)) {
        AsHudButton(GameplayController::RequestPause);
        return;
    }
    bool moved = false;
    if (Down(InputAction::Left)) column_ = std::max(0, column_ - 1), moved = true;
    if (Down(InputAction::Right)) column_ = std::min(Board::boardX - 1, column_ + 1), moved = true;
    for (int i = 0; i < Board::boardX; ++i)
        if (Down(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i))) column_ = i, moved = true;
    const bool shoot = Down(InputAction::Confirm);
    if (moved || shoot) keyboardUsed_ = true;
    if (shoot) c.ShootColumn(Column(column_));
    if (Down(InputAction::Smash) || Down(InputAction::Swap)) keyboardUsed_ = true;
    if (Down(InputAction::Smash)) AsHudButton([] { GameplayController::ActiveSmash(); });
    if (Down(InputAction::Swap)) AsHudButton([] { GameplayController::ActiveSwap(); });
    if (keyboardUsed_)
        ShowCursor(LandingSlot(board, column_));
    else
        HideCursor();
}

void KeyboardPlay::PickSlot(GameplayController& c) {
    if (Down(InputAction::Back) || Down(InputAction::Pause)) {
        // As the HUD's close button, which sounds no click.
        GameplayController::CancelBooster();
        return;
    }
    const bool left = Down(InputAction::Left), right = Down(InputAction::Right);
    const bool down = Down(InputAction::Down), up = Down(InputAction::Up);
    const bool confirm = Down(InputAction::Confirm);
    if (left) pick_.x = std::max(0, pick_.x - 1);
    if (right) pick_.x = std::min(Board::boardX - 1, pick_.x + 1);
    if (down) pick_.y = std::max(0, pick_.y - 1);
    if (up) pick_.y = std::min(Board::boardY - 1, pick_.y + 1);
    if (left || right || down || up || confirm) keyboardUsed_ = true;
    // A pick made with the mouse shows no cursor: it would lie over a block like a chosen one.
    if (keyboardUsed_)
        ShowCursor(pick_);
    else
        HideCursor();
    if (confirm) c.PickSlot(pick_);
}

void KeyboardPlay::Menus(const std::vector<engine::Button*>& buttons) {
    if (Down(InputAction::Back) || Down(InputAction::Pause)) {
        // The pause popup waits for Resume: the key that opened it closes it again.
        if (PauseShown(*gameObject()->scene()) && Press(*gameObject()->scene(), "playButton")) return;
        if (Down(InputAction::Back)) Kelvor::UI::UIManager::Back();
    }
    if (buttons.empty()) {
        Focus(nullptr);
        lastFocusable_.clear();
        return;
    }
    auto at = std::find(buttons.begin(), buttons.end(), focused_.Get());
    // A new screen (or the focused button gone): focus its main action.
    if (buttons != lastFocusable_ || at == buttons.end()) {
        engine::Button* main = nullptr;
        for (std::string_view name : kMainActions) {
            for (engine::Button* b : buttons)
                if (b->gameObject()->name() == name) main = b;
            if (main) break;
        }
        if (at == buttons.end() || buttons.size() != lastFocusable_.size())
            Focus(main ? main : buttons.back());
        lastFocusable_ = buttons;
        at = std::find(buttons.begin(), buttons.end(), focused_.Get());
    }
    const auto index = static_cast<size_t>(at - buttons.begin());
    const size_t n = buttons.size();
    if (Down(InputAction::NextFocus) || Down(InputAction::Right) || Down(InputAction::Down))
        Focus(buttons[(index + 1) % n]);
    else if (Down(InputAction::Left) || Down(InputAction::Up))
        Focus(buttons[(index + n - 1) % n]);
    else if (Down(InputAction::Confirm)) {
        // The focus stays: a button that keeps its screen (a toggle) keeps it too.
        if (engine::Button* b = focused_.Get()) b->Press();
    }
}

void KeyboardPlay::ShowTip() {
    if (!showKeyTip) return;
    if (const FirstGameGuide* g = guide.Get(); g && g->step()) {
        guideShown_ = true;
        return;
    }
    if (guideShown_) {
        // Told by the guide already, the controller's buttons too when one was connected.
        engine::PlayerPrefs::SetInt(kKeyTipShown, 1);
        if (engine::Gamepad::connected()) engine::PlayerPrefs::SetInt(kPadTipShown, 1);
    }
    if (!engine::PlayerPrefs::HasKey(kKeyTipShown)) {
        engine::PlayerPrefs::SetInt(kKeyTipShown, 1);
        Kelvor::UI::UIManager::ShowToast(
            // TRANSLATORS: the keys of the keyboard; one line of a toast.
            locale::Msg("← → aim, Space shoots, S/W boosters, Esc pause"), ToastType::Normal, 6);
    }
    // Its own line under the keys' (toasts stack); a controller plugged in later still gets it once.
    if (engine::Gamepad::connected() && !engine::PlayerPrefs::HasKey(kPadTipShown)) {
        engine::PlayerPrefs::SetInt(kPadTipShown, 1);
        Kelvor::UI::UIManager::ShowToast(
            // TRANSLATORS: the buttons of a game controller; one line of a toast.
            locale::Msg("Pad: stick aims, A shoots, X/Y boosters, B back, Start pause"), ToastType::Normal,
            6);
    }
}

void KeyboardPlay::ShowCursor(Vector2Int slot) {
    engine::GameObject* marker = cursor.Get();
    Board* board = controller.Get() ? controller.Get()->board.Get() : nullptr;
    if (!marker || !board) return;
    marker->transform()->SetPosition(board->transform()->TransformPoint(board->GetLocalPosition(slot)));
    if (!marker->activeSelf()) marker->SetActive(true);
}

void KeyboardPlay::HideCursor() {
    if (engine::GameObject* marker = cursor.Get(); marker && marker->activeSelf()) marker->SetActive(false);
}

void KeyboardPlay::Focus(engine::Button* button) {
    if (focused_.Get() == button) return;
    if (engine::Button* old = focused_.Get()) old->transform()->SetLocalScale(engine::Vector3::One());
    focused_ = engine::Ref<engine::Button>(button);
    if (button)
        button->transform()->SetLocalScale(
            {Kelvor::UI::Theme::kFocusScale, Kelvor::UI::Theme::kFocusScale, 1});
}

}  // namespace twofold::app
