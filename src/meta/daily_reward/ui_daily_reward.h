#pragma once
// The daily-reward popup: one button per ladder day with its claimed mark, a focus frame on
// today's rung, and the claim and doubled-claim buttons while today's reward waits.
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "meta/daily_reward/daily_reward_data.h"

namespace twofold {

class UIDailyRewardButton : public engine::Component {
  public:
    enum class State { LOCK = 0, Claim = 1, UnClaim = 2 };
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> claimedMark;
    engine::Ref<engine::GameObject> giftIcon;  // gives way to the claimed mark's check
    int dayIndex = 0;
    State state = State::LOCK;

    void SetState(State s);
};

class UIDailyReward : public engine::Component {
  public:
    std::vector<engine::Ref<UIDailyRewardButton>> rewardButtons;
    engine::Ref<engine::Button> clampButton;
    engine::Ref<engine::Button> clampX2Button;
    engine::Ref<engine::GameObject> forceObject;  // the focus frame
    engine::Ref<engine::GameObject> claimedText;  // "come back tomorrow"
    engine::Vector2 focusNormalSize{270, 300};
    engine::Vector2 focusFinalSize{820, 250};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    void Refresh();
    void ClaimDoubled();

  private:
    void PlaceFrame();

    int focusIndex_ = -1;  // today's rung, which the frame sits on
    engine::Delegate<void(bool)> onClaim_;
    engine::Delegate<void()> claimClick_, doubleClick_;
};

// The popup's root (not yet registered), its day buttons filled from `ladder`.
engine::GameObject* BuildDailyRewardScreen(engine::Transform* parent, const DailyRewardData& ladder);

}  // namespace twofold
