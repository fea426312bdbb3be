/*
 * Keeps the selection frame in step with the profile's BLOCKHIGHT value while the picker is
 * enabled. Awake builds the delegate that OnEnable registers and OnDisable removes, so it has to
 * run before them. A reported value moves the frame only when it equals the blockValue of a
 * choice; otherwise the frame stays where it is.
 */
#include "gameplay/screens/ui_start_block.h"

#include "data/data_manager.h"
#include "engine/tween/tween.h"
#include "flow/game/game_manager.h"
#include "gameplay/controller/gameplay_controller.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

void UIStartBlock::Awake() {
    listener_ = engine::Delegate<void(BigNumber)>::Bind(this, &UIStartBlock::OnBlockHighChanged);
    if (auto* b = playButton.Get()) b->onClick.Add(engine::Delegate<void()>::Bind(this, &UIStartBlock::Play));
}

void UIStartBlock::OnEnable() {
    // The first choice gets the frame at once, without animation, whatever value the profile
    // holds.
    if (!buttons.empty()) PlaceFrame(buttons.front().Get(), false);
    if (PlayerStatistics* profile = DataManager::playerStatistics())
        listening_ = profile->RegisterListener<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, listener_, false);
}

void UIStartBlock::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (PlayerStatistics* profile = DataManager::playerStatistics())
        profile->RemoveListener<BigNumber>(PlayerStatisticsIds::BLOCKHIGHT, listener_);
}

void UIStartBlock::OnBlockHighChanged(BigNumber value) {
    for (const auto& b : buttons)
        if (UIButtonBlock* block = b.Get(); block && block->blockValue == value) {
            PlaceFrame(block, true);
            return;
        }
}

void UIStartBlock::PlaceFrame(const UIButtonBlock* target, bool animate) {
    engine::Transform* frame = force.Get();
    if (!frame || !target) return;
    const engine::Vector2 to = target->transform()->anchoredPosition();
    // Ends a move still running from an earlier choice, which would otherwise compete with the new
    // position.
    engine::tween::Kill(frame);
    if (animate)
        engine::tween::DOAnchorPos(frame, to, kFrameMoveSeconds).SetUpdate(true);
    else
        frame->SetAnchoredPosition(to);
}

void UIStartBlock::Play() {
    // The game starts from the hide callback, with Play called before SetStartHighBlock.
    Kelvor::UI::UIManager::Hide(Kelvor::UI::UIName::StartBlock, [] {
        GameManager::Play();
        GameplayController::SetStartHighBlock();
    });
}

}  // namespace twofold
