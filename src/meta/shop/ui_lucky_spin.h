#pragma once
// The lucky spin in the shop's coin area: a multiplier wheel sweeps over its zones; Stop fixes the
// multiplier and a rewarded video for the base coins times it plays (the video flow pays, only for
// a video watched to its reward). A video closed early or failing pays nothing and the wheel rolls
// again. The panel follows the video's end and its tab's visibility; it polls nothing.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "locale/message.h"
#include "meta/shop/coins_for_video.h"
#include "meta/shop/lucky_spin_config.h"
#include "ui/widgets/ui_multi_reward.h"

namespace twofold {

class UILuckySpin : public engine::Component {
  public:
    // Rolling: the wheel sweeps; Watching: stopped, its video under way; Paid: stopped and paid.
    enum class State { Rolling, Watching, Paid };

    engine::Ref<Kelvor::UI::UIMultiReward> wheel;
    engine::Ref<engine::Button> stopButton;  // STOP while rolling, SPIN after a payout
    engine::Ref<engine::Text> stopLabel;
    engine::Ref<engine::Text> videoIcon;  // on the button while a press leads to a video
    engine::Ref<engine::Text> statusText;
    int baseCoins = 0;

    State state() const { return state_; }
    int lastPayout() const { return lastPayout_; }
    // The coins of a spin stopped at `multi`, rounded to the nearest coin.
    static int Payout(int base, float multi);
    static const char* StateName(State s);

    void Press();
    // The shop's tabs tell whether the Coins page is the one in view; out of view the bar rests.
    void SetInView(bool inView);

    void Awake() override;
    // After the wheel's own first sweep has started: a bar out of view rests.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Stopped(float multi);
    void VideoEnded(VideoEnd how, int coins);
    void RollAgain(const locale::Message& status);
    void Show(State s, const locale::Message& status);
    void SyncRoll();

    bool inView_ = true;
    State state_ = State::Rolling;
    int lastPayout_ = 0;
    engine::Delegate<void()> click_;
    engine::Delegate<void(float)> clamp_;
};

// The panel, `size` wide and tall, at `position` in `parent`; the shop calls it in its coin area.
engine::GameObject* BuildLuckySpinPanel(engine::Transform* parent, const LuckySpinConfig& config,
                                        engine::Vector2 size, engine::Vector2 position);

}  // namespace twofold
