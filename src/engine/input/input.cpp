/*
 * Keeps keyboard and pointer state in one function-local record that the feeding calls write and
 * the getters read. FeedKey changes the held state and tells onKeyDown at once, but stores the
 * press or release edge as pending; NewFrame publishes the pending edges, which then last until
 * the next NewFrame. Pointer position and button have no edges and change as soon as they are fed.
 */
#include "engine/input/input.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {

struct KeyState {
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held{}, down{}, up{}, pendingDown{}, pendingUp{};
    bool dev = false;
    Vector2 pointer;
    bool left = false;
};
KeyState& S() {
    static KeyState s;
    return s;
}
size_t Idx(KeyCode k) {
    return static_cast<size_t>(k);
}

constexpr const char* kNames[] = {
    "None", "Escape", "Space", "Return", "Backspace", "Tab", "Left", "Right", "Up",  "Down", "A",  "B",
    "C",    "D",      "E",     "F",      "G",         "H",   "I",    "J",     "K",   "L",    "M",  "N",
    "O",    "P",      "Q",     "R",      "S",         "T",   "U",    "V",     "W",   "X",    "Y",  "Z",
    "0",    "1",      "2",     "3",      "4",         "5",   "6",    "7",     "8",   "9",    "F1", "F2",
    "F3",   "F4",     "F5",    "F6",     "F7",        "F8",  "F9",   "F10",   "F11", "F12"};
static_assert(std::size(kNames) == static_cast<size_t>(KeyCode::Count));

bool Allowed(KeyCode key) {
    // Filters on reading, not on feeding: a T already held when developer keys are enabled reads
    // as held right away.
    return S().dev || !IsDeveloperKey(key);
}

}  // namespace

ListenerList<KeyCode> Input::onKeyDown;

KeyCode KeyCodeFromName(std::string_view name) {
    std::string upper;
    for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "ESC" || upper == "BACK") return KeyCode::Escape;
    if (upper == "ENTER") return KeyCode::Return;
    for (size_t i = 1; i < std::size(kNames); ++i) {
        std::string n;
        for (const char* p = kNames[i]; *p; ++p)
            n += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        if (n == upper) return static_cast<KeyCode>(i);
    }
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    const size_t i = Idx(key);
    return i < std::size(kNames) ? kNames[i] : "None";
}

bool IsDeveloperKey(KeyCode key) {
    return key == KeyCode::T || key == KeyCode::V || key == KeyCode::I;
}

bool Input::GetKey(KeyCode key) {
    // Count would index past the arrays; None has a slot, but FeedKey never sets it.
    return key != KeyCode::Count && Allowed(key) && S().held[Idx(key)];
}
bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::Count && Allowed(key) && S().down[Idx(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return key != KeyCode::Count && Allowed(key) && S().up[Idx(key)];
}

void Input::SetDeveloperKeysEnabled(bool enabled) {
    S().dev = enabled;
}
bool Input::developerKeysEnabled() {
    return S().dev;
}
Vector2 Input::pointerPosition() {
    return S().pointer;
}
bool Input::GetMouseButton(int button) {
    return button == 0 && S().left;
}

void Input::FeedKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    KeyState& s = S();
    if (down) {
        // A repeated down for a key already held makes no new edge, though onKeyDown still fires
        // for it.
        if (!s.held[Idx(key)]) s.pendingDown[Idx(key)] = true;
        s.held[Idx(key)] = true;
        if (Allowed(key)) onKeyDown.Invoke(key);
    } else {
        s.held[Idx(key)] = false;
        // A press and release between two frames leaves both edges pending, so GetKeyDown still
        // reports a tap that GetKey no longer shows.
        s.pendingUp[Idx(key)] = true;
    }
}

void Input::FeedPointer(Vector2 screenPosition, bool leftDown) {
    S().pointer = screenPosition;
    S().left = leftDown;
}

void Input::NewFrame() {
    KeyState& s = S();
    s.down = s.pendingDown;
    s.up = s.pendingUp;
    s.pendingDown = {};
    s.pendingUp = {};
}

void Input::Reset() {
    // The developer setting outlives a reset, and so do the onKeyDown listeners, which are not
    // part of KeyState.
    const bool dev = S().dev;
    S() = KeyState{};
    S().dev = dev;
}

}  // namespace engine
