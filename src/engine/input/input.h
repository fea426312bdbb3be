#pragma once
// Keyboard and pointer state for code that polls (developer keys, the back key). The platform
// feeds it; the state of "this frame" is what arrived before the current frame started.
//
// The developer keys (T, V, I) trigger debugging shortcuts that a player could press by accident
// on a desktop, so they read as released unless developer keys are enabled (--dev).
#include <string>
#include <string_view>

#include "engine/delegate/delegate.h"
#include "engine/math/vector.h"

namespace engine {

enum class KeyCode {
    None,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count
};

// "Escape", "Space", "T", "1", "F1" ... (case-insensitive; "Back" and "Esc" mean Escape).
KeyCode KeyCodeFromName(std::string_view name);
const char* KeyCodeName(KeyCode key);
bool IsDeveloperKey(KeyCode key);

class Input {
  public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);  // pressed since the previous frame
    static bool GetKeyUp(KeyCode key);
    // The back key of the game (Escape on a desktop, the back button on a phone).
    static bool GetBackKeyDown() { return GetKeyDown(KeyCode::Escape); }

    static void SetDeveloperKeysEnabled(bool enabled);
    static bool developerKeysEnabled();

    // Last pointer position, canvas pixels with y down (like PointerEventData::screenPosition).
    static Vector2 pointerPosition();
    static bool GetMouseButton(int button);  // 0 = left

    // Told at every key press after filtering (the event system's listeners, back handling).
    static ListenerList<KeyCode> onKeyDown;

    // Platform side.
    static void FeedKey(KeyCode key, bool down);
    static void FeedPointer(Vector2 screenPosition, bool leftDown);
    // Ends the current frame's "down"/"up" edges; the scene's frame start calls this.
    static void NewFrame();
    static void Reset();
};

}  // namespace engine
