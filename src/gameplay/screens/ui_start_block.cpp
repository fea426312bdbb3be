/*
 * Takes the player from choosing a starting block to the running game. A tap on a choice reaches
 * Choose, which moves the frame; Play charges for the framed choice, hides the screen and starts
 * the game from the hide's callback. Once payment succeeds, confirmed_ blocks both Choose and Play
 * until OnEnable resets it.
 */
#include "gameplay/screens/ui_start_block.h"

#include "data/data_manager.h"
#include "engine/tween/tween.h"
#include "flow/game/game_manager.h"
#include "game_core/start_block_purchase.h"
#include "gameplay/controller/gameplay_controller.h"
#include "locale/message.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace {
constexpr float kPaymentRefusedToastSeconds = 2;
}

void UIStartBlock::Awake() {
    if (auto* b = playButton.Get()) b->onClick.Add(engine::Delegate<void()>::Bind(this, &UIStartBlock::Play));
    engine::Ref<UIStartBlock> self(this);
    for (size_t i = 0; i < buttons.size(); ++i)
        if (UIButtonBlock* block = buttons[i].Get())
            block->OnChosen.Add([self, i] {  // the choices live and die with the picker
                if (UIStartBlock* picker = self.Get()) picker->Choose(i);
            });
}

// Each showing starts afresh on the first choice, with the frame put there at once instead of
// gliding from its old place.
void UIStartBlock::OnEnable() {
    chosen_ = 0;
    confirmed_ = false;
    PlaceFrame(chosen(), false);
}

const UIButtonBlock* UIStartBlock::chosen() const {
    // Null for an empty list or an empty reference; Play then skips the payment and still starts
    // the game.
    return chosen_ < buttons.size() ? buttons[chosen_].Get() : nullptr;
}

void UIStartBlock::Choose(size_t index) {
    if (index >= buttons.size() || confirmed_) return;
    chosen_ = index;
    PlaceFrame(chosen(), true);
}

void UIStartBlock::PlaceFrame(const UIButtonBlock* target, bool animate) {
    engine::Transform* frame = force.Get();
    if (!frame || !target) return;
    const engine::Vector2 to = target->transform()->anchoredPosition();
    // A glide still running from an earlier tap would keep pulling the frame towards the old
    // choice.
    engine::tween::Kill(frame);
    if (animate)
        engine::tween::DOAnchorPos(frame, to, kFrameMoveSeconds).SetUpdate(true).SetDecorative();
    else
        frame->SetAnchoredPosition(to);
}

void UIStartBlock::Play() {
    if (confirmed_) return;  // a second press while the screen hides would pay twice
    if (const UIButtonBlock* choice = chosen()) {
        const WalletResult paid =
            ConfirmStartBlock(DataManager::playerStatistics(), choice->blockValue, choice->price);
        // On a refusal confirmed_ stays false and the screen stays open, so the player can pick
        // another block and press again.
        if (!paid.ok()) {
            Kelvor::UI::UIManager::ShowToast(locale::Msg(paid.Message()), ToastType::Error,
                                             kPaymentRefusedToastSeconds);
            return;
        }
    }
    confirmed_ = true;
    Kelvor::UI::UIManager::Hide(Kelvor::UI::UIName::StartBlock, [] {
        // Neither call is given the chosen block, so ConfirmStartBlock has to have run before this
        // callback.
        GameManager::Play();
        GameplayController::SetStartHighBlock();
    });
}

}  // namespace twofold
