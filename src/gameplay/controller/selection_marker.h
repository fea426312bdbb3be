#pragma once
// The frame over a block picked for a smash or a swap. It breathes while shown; while hidden it runs
// nothing, so an idle screen really is idle.
#include "engine/core/component.h"

namespace twofold {

class SelectionMarker : public engine::Component {
  public:
    float breathScale = 1.08f;
    float breathSeconds = 0.45f;

    void OnEnable() override;
    void OnDisable() override;
};

// A marker object (inactive until a pick shows it): a soft glow over the whole block, the mark of
// a block chosen.
engine::GameObject* MakeSelectionMarker(const char* name);
// The keyboard's and gamepad's cursor (inactive until keys steer it): a frame around the slot that
// leaves the block inside it as it is, so it never looks like a chosen block.
engine::GameObject* MakeCursorFrame(const char* name);

}  // namespace twofold
