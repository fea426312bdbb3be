#pragma once
// Counts the merges of one board process and picks the merge sound, the "COMBO x" toast and the
// picture toasts of long combos.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace twofold {

class ComboController {
  public:
    int32_t _count = 0;
    std::vector<std::string> comboMergeSounds;
    std::vector<std::string> wowComboSprites;
    // The picture toast waits on a timer that ends with this object (the board).
    engine::ObjectId owner;

    int32_t count() const { return _count; }
    void setCount(int32_t v) { _count = v; }

    void AddCombo();
    std::optional<std::string> GetSoundCombo() const;
    void ResetCombo() { _count = 0; }

    static constexpr float kToastSeconds = 1.0f;
    static constexpr float kPictureDelay = 0.5f;
};

}  // namespace twofold
