/*
 * Connects the popup's two ways out: using the optional smash item asks GameplayController for a
 * smash and acts on the status it reports, while the no-thanks button ends the game after a
 * confirmation dialog. Awake subscribes both handlers, skipping a widget that is not set.
 */
#include "gameplay/screens/ui_wait_gameover.h"

#include "flow/game/game_manager.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

using Kelvor::UI::UIManager;
using Kelvor::UI::UIName;

void UIWaitGameover::Awake() {
    if (!UIObject) UIObject = GetComponent<Kelvor::UI::UIObject>();
    if (auto* b = nothanksButton.Get())
        b->onClick.Add(engine::Delegate<void()>::Bind(this, &UIWaitGameover::NoThanks));
    if (auto* item = playerItem.Get())
        item->OnUse.Add(engine::Delegate<void()>::Bind(this, &UIWaitGameover::DoSmash));
}

void UIWaitGameover::DoSmash() {
    GameplayController::ActiveSmash([](const ProcessResult& result) {
        switch (result.status) {
            // A cancelled smash has not settled the game, so the wait for the player's choice is
            // entered again.
            case ProcessResult::Status::Cancel:
                GameManager::WaitGameOver();
                break;
            // Play is handed to Hide as its callback instead of being called after it, so resuming
            // is left to the hide.
            case ProcessResult::Status::Doing:
                // The in-game state stays SMASH: the next tap picks the block to destroy.
                UIManager::Hide(UIName::WaitGameOver, [] { GameManager::Play(); });
                break;
            case ProcessResult::Status::Error:
            case ProcessResult::Status::Success:
                break;
        }
    });
}

void UIWaitGameover::NoThanks() {
    UIManager::ShowDialog(
        locale::Msg(kConfirmTitle), locale::Msg(kConfirmMessage), [] { GameManager::GameOver(); },
        [] {});  // no: the dialog closes, the popup comes back
}

}  // namespace twofold
