/*
 * Maps each action to its keys and controller button, then asks Input and Gamepad whether one of
 * them went down this frame. It keeps no state, so asking again in the same frame gives the same
 * answer and does not use up the press.
 */
#include "engine/input/input_actions.h"

#include "engine/input/gamepad.h"
#include "engine/input/input.h"

namespace engine {
namespace {

struct Binding {
    KeyCode keys[2];
    PadButton pad;
};

Binding BindingOf(InputAction action) {
    switch (action) {
        case InputAction::Left:
            return {{KeyCode::Left, KeyCode::None}, PadButton::DpadLeft};
        case InputAction::Right:
            return {{KeyCode::Right, KeyCode::None}, PadButton::DpadRight};
        case InputAction::Up:
            return {{KeyCode::Up, KeyCode::None}, PadButton::DpadUp};
        case InputAction::Down:
            return {{KeyCode::Down, KeyCode::None}, PadButton::DpadDown};
        case InputAction::Confirm:
            return {{KeyCode::Space, KeyCode::Return}, PadButton::A};
        case InputAction::Back:
            // Back and Pause share Escape, so one press of it reports both actions; on a
            // controller B and Start keep them apart.
            return {{KeyCode::Escape, KeyCode::None}, PadButton::B};
        case InputAction::Pause:
            return {{KeyCode::Escape, KeyCode::None}, PadButton::Start};
        case InputAction::Smash:
            return {{KeyCode::S, KeyCode::None}, PadButton::X};
        case InputAction::Swap:
            return {{KeyCode::W, KeyCode::None}, PadButton::Y};
        case InputAction::NextFocus:
            return {{KeyCode::Tab, KeyCode::None}, PadButton::None};
    }
    return {{KeyCode::None, KeyCode::None}, PadButton::None};
}

}  // namespace

bool ActionDownOnPad(InputAction action) {
    // An action bound to PadButton::None, such as NextFocus, gives false here because
    // GetButtonDown rejects None.
    return Gamepad::GetButtonDown(BindingOf(action).pad);
}

bool ActionDown(InputAction action) {
    const Binding b = BindingOf(action);
    for (KeyCode k : b.keys)
        if (k != KeyCode::None && Input::GetKeyDown(k)) return true;
    return Gamepad::GetButtonDown(b.pad);
}

}  // namespace engine
