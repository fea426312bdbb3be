#include "gameplay/controller/milestone_flow.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "audio/sound_manager.h"
#include "engine/tween/tween.h"
#include "events/game_event_manager.h"
#include "game_core/wallet.h"
#include "gameplay/board/board.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/controller/milestone_rules.h"
#include "gameplay/queue/block_generator.h"
#include "gameplay/queue/cell_queue_controller.h"
#include "gameplay/screens/ui_new_queue_block.h"
#include "gameplay/screens/ui_target_block.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "sdk/ads/ads_manager.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

using Kelvor::UI::UIManager;
using Kelvor::UI::UIName;

namespace {

constexpr float kReadyDelaySeconds = 0.1f;
const BigNumber kInterstitialRange(1.024, 3);

}  // namespace

void MilestoneFlow::ShowTarget(std::function<void()> onConfirm) {
    if (auto* screen = UIManager::Show(UIName::NextBlock))
        if (auto* popup = screen->GetComponent<UITargetBlock>()) popup->SetOkClick(std::move(onConfirm));
}

void MilestoneFlow::OnCellCreated(const CellPtr& cell) {
    GameplayStatistics* stats = game_._statistics.Get();
    if (!cell || !stats) return;
    const BigNumber value = cell->value();
    MilestoneState state{stats->HiBlockValue(), stats->minBlockQueue, stats->maxBlockQueue};
    static const BlockDrawRules kStock = BlockDrawRules::Default();
    const BlockDrawRules& rules = game_.rateValues ? game_.rateValues->rules : kStock;
    const MilestoneChange change = MilestoneRules::OnMergeResult(rules, state, value);
    if (change.newHigh) {
        stats->setHiBlockValue(value);
        stats->isNewTarget = change.newTarget;
        stats->minBlockQueue = state.minBlockQueue;
        stats->maxBlockQueue = state.maxBlockQueue;
        minBlockQueue = change.minRise;
        maxBlockQueue = change.maxRise;
        if (change.newRange) {
            if (Board* b = game_.board.Get()) b->UpdateHiblock(value);
            stats->isNewQueue = true;
            AdsManager::ShowInterstitialAd();
            Wallet::Player().Earn(rules.rangeCoins, "a new block range");
        }
    }
    stats->setScore(stats->score() + value);
    GameEventManager::Raise(GameplayController::hashBlockCreate(), value, true);
}

bool MilestoneFlow::ShowNextPopup() {
    GameplayStatistics* stats = game_._statistics.Get();
    if (!stats) return false;
    if (stats->isNewTarget) {
        stats->isNewTarget = false;
        ShowTarget([] {
            if (GameplayController* c = GameplayController::Instance()) c->CheckReady();
        });
        SoundManager::Play("New");
        return true;
    }
    if (!stats->isNewQueue) return false;
    stats->isNewQueue = false;
    if (auto* screen = UIManager::Show(UIName::NewQueueBlock))
        if (auto* popup = screen->GetComponent<UINewQueueBlock>()) {
            popup->SetValues(stats->minBlockQueue / 2, stats->maxBlockQueue);
            popup->SetOkClick([] {
                if (GameplayController* c = GameplayController::Instance())
                    c->milestones.SetNewMinMaxBlockValue();
            });
        }
    SoundManager::Play("New");
    if (stats->maxBlockQueue >= kInterstitialRange) AdsManager::ShowInterstitialAd();
    return true;
}

void MilestoneFlow::SetNewMinMaxBlockValue() {
    GameplayStatistics* stats = game_._statistics.Get();
    Board* b = game_.board.Get();
    CellQueueController* q = game_.queueController.Get();
    if (!stats || !b || !q) return;
    game_.CalculateRateValue();
    const BigNumber removeUpTo = MilestoneRules::ClearedUpTo(stats->minBlockQueue);
    const float d = std::max(b->BreakAllCell(removeUpTo), q->BreakQueue(removeUpTo));
    GameplayController* game = &game_;
    engine::tween::DelayedCall(std::max(d, kReadyDelaySeconds), [game, d] {
        if (d > kReadyDelaySeconds) {
            if (Board* bb = game->board.Get()) bb->DropAll();
        } else {
            game->CheckReady();
        }
    }).SetTarget(game);
}

void MilestoneFlow::DeveloperHighBlock() {
    GameplayStatistics* stats = game_._statistics.Get();
    if (!game_.developerKeys || !stats) return;
    stats->setHiBlockValue(BigNumber::two);
    stats->minBlockQueue = BigNumber::two;
    stats->maxBlockQueue = BigNumber(64, 0);
    auto invented = [](double v) {
        auto c = std::make_shared<Cell>();
        c->_value = BigNumber(v, 0).compressed();
        return c;
    };
    OnCellCreated(invented(4096));
    OnCellCreated(invented(2048));
    game_.CheckReady();
}

}  // namespace twofold
