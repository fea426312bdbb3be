#pragma once
// Game controllers for code that polls, fed by the platform (or a script) like the keys. Buttons
// follow the common controller layout (A bottom, B right, X left, Y top). The left stick reads as
// a second d-pad: a push past the dead zone is one press of its direction, and a direction held
// (on the stick or the d-pad) repeats after a pause, so one push moves one step and holding walks.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/delegate/delegate.h"

namespace engine {

enum class PadButton { None, A, B, X, Y, Start, Back, DpadUp, DpadDown, DpadLeft, DpadRight, Count };
enum class PadAxis { LeftX, LeftY };  // -1 left/up .. 1 right/down

// "A", "B", "X", "Y", "Start", "Back", "Up", "Down", "Left", "Right" (case-insensitive).
PadButton PadButtonFromName(std::string_view name);
const char* PadButtonName(PadButton button);

class Gamepad {
  public:
    static constexpr float kDeadZone = 0.5f;         // a push counts past this
    static constexpr float kReleaseZone = 0.3f;      // and ends below this, so a wobble is not two
    static constexpr float kRepeatDelay = 0.4f;      // seconds held before the first repeat
    static constexpr float kRepeatInterval = 0.15f;  // then one step every

    static bool connected() { return !Pads().empty(); }
    static int count() { return static_cast<int>(Pads().size()); }
    // The name the first connected controller reports ("" without one).
    static std::string name();

    static bool GetButton(PadButton button);      // held on any controller (the stick included)
    static bool GetButtonDown(PadButton button);  // pressed (or repeated) since the previous frame
    // A direction is held: its repeat needs frames even when nothing else moves.
    static bool directionHeld();

    // Asks the connected controllers to rumble; counted (tests read it) only with a controller.
    static void Rumble(float strength, float seconds);
    static int rumbles() { return rumbles_; }
    // The platform's motor: (strength 0..1, milliseconds).
    static void SetRumbler(std::function<void(float, int)> rumbler) { rumbler_ = std::move(rumbler); }

    static ListenerList<bool> onConnectionChanged;  // a controller came (true) or went (false)

    // Platform side: ids are the platform's instance ids.
    static void FeedConnected(int id, const std::string& name);
    static void FeedDisconnected(int id);
    static void FeedButton(int id, PadButton button, bool down);
    static void FeedAxis(int id, PadAxis axis, float value);
    // Ends the frame's press edges and runs the repeat; `unscaledDelta` is the frame's length.
    static void NewFrame(float unscaledDelta);
    static void Reset();

  private:
    struct Pad {
        std::string name;
        bool held[static_cast<int>(PadButton::Count)] = {};
        float axes[2] = {};
        bool stick[4] = {};  // up, down, left, right of the stick, with hysteresis
    };
    static std::map<int, Pad>& Pads();
    static void Press(PadButton button);
    static bool Held(PadButton button);

    static inline bool pending_[static_cast<int>(PadButton::Count)] = {};
    static inline bool down_[static_cast<int>(PadButton::Count)] = {};
    static inline float heldFor_[static_cast<int>(PadButton::Count)] = {};
    static inline int rumbles_ = 0;
    static inline std::function<void(float, int)> rumbler_;
};

}  // namespace engine
