#pragma once
// The multiplier wheel: a bar that sweeps forth and back without end while the number under it
// shows the multiplier of the zone it is in; Clamp stops it and reports the multiplier shown then.
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "engine/tween/ease.h"

namespace twofold {

namespace Kelvor::UI {

class UIMultiReward : public engine::Component {
  public:
    // `multi` applies from the bar position `percent` up to the next entry's.
    struct RewardRange {
        float percent = 0;
        float multi = 1;
    };

    engine::Ref<engine::Slider> slider;
    std::vector<RewardRange> reward;  // rising `percent`: the walk stops at the first entry above
    engine::ListenerList<float> OnClamp;
    engine::ListenerList<float> OnValueChange;
    float currentValue = 0;  // the multiplier shown
    engine::Ease ease = engine::Ease::Unset;
    float duration = 1;  // seconds of one sweep
    engine::Ref<engine::Text> textValue;

    void Start() override;
    // Sets the bar to 0 and sweeps it again; a roll already running is replaced.
    void StartRoll();
    void Clamp();
    // The bar at `v` (0..1): the multiplier of its zone, the text and OnValueChange.
    void UpdateValue(float v);
    bool IsRolling() const;
    // "x" and the number as the shortest text that reads back ("x2", "x2.5").
    static std::string MultiplierText(float value);
};

}  // namespace Kelvor::UI

}  // namespace twofold
