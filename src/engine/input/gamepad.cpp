/*
 * Turns raw controller events into button state shared by all controllers. FeedButton and FeedAxis
 * update one pad's record at once and, through Press, mark new presses in pending_. NewFrame adds
 * the repeats of held directions and moves the marks to down_, where GetButtonDown finds them
 * until the next NewFrame. Held state is therefore live, while a press waits for a frame to begin.
 * Input for an id that FeedConnected has not announced is dropped.
 */
#include "engine/input/gamepad.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {
namespace {

// In the order of PadButton, since names and values convert by index; the assertion checks only
// the number of entries.
constexpr const char* kNames[] = {"None", "A", "B", "X", "Y", "Start", "Back", "Up", "Down", "Left", "Right"};
static_assert(std::size(kNames) == static_cast<size_t>(PadButton::Count));

// Same order as Pad::stick, so one index serves both.
constexpr PadButton kStickDirections[4] = {PadButton::DpadUp, PadButton::DpadDown, PadButton::DpadLeft,
                                           PadButton::DpadRight};

int Idx(PadButton b) {
    return static_cast<int>(b);
}

std::string Upper(std::string_view text) {
    std::string out;
    for (char c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

ListenerList<bool> Gamepad::onConnectionChanged;

PadButton PadButtonFromName(std::string_view name) {
    const std::string upper = Upper(name);
    for (size_t i = 1; i < std::size(kNames); ++i)
        if (Upper(kNames[i]) == upper) return static_cast<PadButton>(i);
    return PadButton::None;
}

const char* PadButtonName(PadButton button) {
    const auto i = static_cast<size_t>(button);
    return i < std::size(kNames) ? kNames[i] : "None";
}

std::map<int, Gamepad::Pad>& Gamepad::Pads() {
    static std::map<int, Pad> pads;
    return pads;
}

std::string Gamepad::name() {
    // The map is sorted by id, so this is the pad with the lowest id, not the one that came first.
    return Pads().empty() ? std::string() : Pads().begin()->second.name;
}

bool Gamepad::Held(PadButton button) {
    if (button == PadButton::None || button == PadButton::Count) return false;
    const auto dir = std::find(std::begin(kStickDirections), std::end(kStickDirections), button);
    for (const auto& [id, pad] : Pads()) {
        if (pad.held[Idx(button)]) return true;
        if (dir != std::end(kStickDirections) && pad.stick[dir - std::begin(kStickDirections)]) return true;
    }
    return false;
}

bool Gamepad::GetButton(PadButton button) {
    return Held(button);
}

bool Gamepad::GetButtonDown(PadButton button) {
    return button != PadButton::None && button != PadButton::Count && down_[Idx(button)];
}

// Must run before the caller sets its own held flag, or Held would already be true and the press
// would be lost. Held looks at every pad, so a button held on one controller hides the same press
// on another.
void Gamepad::Press(PadButton button) {
    // A second source of the same direction (the stick while the d-pad is held) is not a new press.
    if (!Held(button)) pending_[Idx(button)] = true;
}

void Gamepad::Rumble(float strength, float seconds) {
    if (!connected()) return;
    ++rumbles_;
    if (rumbler_) rumbler_(std::clamp(strength, 0.0f, 1.0f), static_cast<int>(std::lround(seconds * 1000)));
}

void Gamepad::FeedConnected(int id, const std::string& padName) {
    if (Pads().count(id)) return;
    Pads()[id].name = padName;
    onConnectionChanged.Invoke(true);
}

void Gamepad::FeedDisconnected(int id) {
    // Whatever it held is let go with it: no stuck direction, no press left over.
    if (Pads().erase(id) == 0) return;
    onConnectionChanged.Invoke(false);
}

void Gamepad::FeedButton(int id, PadButton button, bool down) {
    auto pad = Pads().find(id);
    if (pad == Pads().end() || button == PadButton::None || button == PadButton::Count) return;
    if (down) Press(button);
    pad->second.held[Idx(button)] = down;
}

void Gamepad::FeedAxis(int id, PadAxis axis, float value) {
    auto pad = Pads().find(id);
    if (pad == Pads().end() || !std::isfinite(value)) return;
    Pad& p = pad->second;
    p.axes[static_cast<int>(axis)] = std::clamp(value, -1.0f, 1.0f);
    // The stick's four directions, each on past the dead zone and off below the release zone.
    const int base = axis == PadAxis::LeftY ? 0 : 2;  // up/down, or left/right
    const float v = p.axes[static_cast<int>(axis)];
    // Up and left are negative: LeftY at -0.8 gives {0.8, -0.8}, so side 0 with base 0 turns on
    // DpadUp.
    const float push[2] = {-v, v};
    for (int side = 0; side < 2; ++side) {
        bool& on = p.stick[base + side];
        // Between the two zones the flag keeps its value: 0.6 turns it on, 0.4 leaves it on, 0.2
        // turns it off.
        if (!on && push[side] > kDeadZone) {
            Press(kStickDirections[base + side]);
            on = true;
        } else if (on && push[side] < kReleaseZone) {
            on = false;
        }
    }
}

void Gamepad::NewFrame(float unscaledDelta) {
    for (PadButton dir : kStickDirections) {
        float& t = heldFor_[Idx(dir)];
        // A fresh press starts the count: the frame's delta may span an idle wait before it.
        if (!Held(dir) || pending_[Idx(dir)]) {
            t = 0;
            continue;
        }
        // Held on: one step after the delay, then one per interval (a long frame gives one step).
        const float before = t;
        t += std::max(0.0f, unscaledDelta);
        // Steps fall at about 0.4, 0.55 and 0.7 seconds: going from 0.54 to 0.56 raises the floor
        // from 0 to 1 and gives one.
        if (before < kRepeatDelay && t >= kRepeatDelay) {
            pending_[Idx(dir)] = true;
        } else if (before >= kRepeatDelay && std::floor((t - kRepeatDelay) / kRepeatInterval) >
                                                 std::floor((before - kRepeatDelay) / kRepeatInterval)) {
            pending_[Idx(dir)] = true;
        }
    }
    // Comes after the loop so that a repeat shows in this same frame. Clearing the marks keeps
    // that repeat from looking like a fresh press next frame, which would restart the count.
    std::copy(std::begin(pending_), std::end(pending_), std::begin(down_));
    std::fill(std::begin(pending_), std::end(pending_), false);
}

bool Gamepad::directionHeld() {
    return std::any_of(std::begin(kStickDirections), std::end(kStickDirections), Held);
}

void Gamepad::Reset() {
    Pads().clear();
    std::fill(std::begin(pending_), std::end(pending_), false);
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(heldFor_), std::end(heldFor_), 0.0f);
    rumbles_ = 0;
    rumbler_ = nullptr;
}

}  // namespace engine
