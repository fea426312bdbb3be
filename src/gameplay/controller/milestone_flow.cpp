/*
 * Sends the game's milestone popups to the screens through OnPopup, each message carrying the
 * callback its button runs. Both popups raised here confirm through Confirm, which looks the
 * controller up at press time, so a press after the controller has gone does nothing.
 */
#include "gameplay/controller/milestone_flow.h"

#include <utility>

#include "audio/sound_manager.h"
#include "game_core/game.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "sdk/ads/ads_manager.h"

namespace twofold {

namespace {

const BigNumber kInterstitialRange(1.024, 3);

void Confirm() {
    if (GameplayController* c = GameplayController::Instance()) c->ConfirmMilestone();
}

}  // namespace

void MilestoneFlow::ShowTarget(std::function<void()> onConfirm) {
    MilestonePopup popup;
    popup.onConfirm = std::move(onConfirm);
    OnPopup.Invoke(popup);
}

void MilestoneFlow::ShowTargetPopup() {
    ShowTarget(Confirm);
    SoundManager::Play("New");
}

// Blocks double, so the value just below the new minimum is half of it: with a minimum of 4, the
// popup names 2 as removed. Without statistics no popup appears.
void MilestoneFlow::ShowRangePopup() {
    const GameplayStatistics* stats = game_._statistics.Get();
    if (!stats) return;
    MilestonePopup popup;
    popup.kind = MilestonePopup::Kind::Range;
    popup.removed = stats->minBlockQueue / 2;
    popup.added = stats->maxBlockQueue;
    popup.onConfirm = Confirm;
    OnPopup.Invoke(popup);
    SoundManager::Play("New");
    // Asked for only after the popup has gone out, and only from this range up.
    if (stats->maxBlockQueue >= kInterstitialRange) AdsManager::ShowInterstitialAd();
}

void MilestoneFlow::DeveloperHighBlock() {
    GameplayStatistics* stats = game_._statistics.Get();
    Game* game = game_.game();
    if (!game_.developerKeys || !stats || !game) return;
    stats->setHiBlockValue(BigNumber::two);
    stats->minBlockQueue = BigNumber::two;
    stats->maxBlockQueue = BigNumber(64, 0);
    game->DeveloperMilestones({BigNumber::two, BigNumber::two, BigNumber(64, 0)},
                              {BigNumber(4096, 0).compressed(), BigNumber(2048, 0).compressed()});
}

}  // namespace twofold
