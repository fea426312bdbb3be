#pragma once
// The next-target popup (screen NextBlock): shows twice the highest block (at least 512) on a tile
// of its colour; its play button hides the popup and then runs the confirm action it was given.
#include <functional>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace twofold {

class UITargetBlock : public engine::Component {
  public:
    engine::Ref<engine::Text> targetText;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Image> blockImage;
    engine::Ref<engine::Image> blockShadow;

    // Replaces the play button's listeners: hide this screen, then run `checkReady`.
    void SetOkClick(std::function<void()> checkReady);
    void OnEnable() override;
};

}  // namespace twofold
