#pragma once
// The game-over screen (screen Gameover): counts the final score up over two seconds, shows the
// best score as it was before this game, and then offers to play again.
#include "base/numbers/big_number.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/coroutine.h"
#include "ui/core/ui_object.h"

namespace twofold {

class UIGameover : public engine::Component {
  public:
    engine::Ref<Kelvor::UI::UIObject> UIObject;  // its screen; the one on the same object when empty
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Text> scoreText, hiScoreText;
    // A badge shown after the count-up when the score beat the best shown above it (which is the
    // best as it was when the game was set up).
    engine::Ref<engine::GameObject> newBest;

    static constexpr float kCountSeconds = 2;

    void Awake() override;
    void OnEnable() override;
    void DoShowScore();
    engine::Routine TweenValue(BigNumber number, float duration);

    // Thousands separators up to 10^9, then thousands with their suffix ("1,200,000K"); unlike
    // "0,0", "#,0" writes no leading zero below 10.
    static std::string ScoreText(BigNumber value) { return value.ToString("#,0", -4); }

  private:
    BigNumber best_;
};

}  // namespace twofold
