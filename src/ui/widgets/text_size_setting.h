#pragma once
// The player's text size: 100, 125 or 150 percent of every text's authored size, a stored
// preference applied to the engine's text scale at once (every text on screen is drawn at the new
// size from the next frame on).
#include <array>
#include <string>

#include "engine/delegate/delegate.h"

namespace twofold {

class TextSizeSetting {
  public:
    static inline const std::string key = "text-size";  // int: the percent
    static constexpr std::array<int, 3> kChoices{100, 125, 150};

    // Applies the stored choice; a stored value that is not one of the choices is warned about and
    // read as 100.
    static void Load();
    static int percent() { return percent_; }
    // Stores and applies one of the choices; false (nothing changes) for any other value.
    static bool Set(int percent);

    // Told the new percent after every change.
    static inline engine::ListenerList<int> OnChanged;

    static void ResetForTests();

  private:
    static void Apply(int percent);
    static inline int percent_ = 100;
};

}  // namespace twofold
