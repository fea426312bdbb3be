#pragma once
// The continue popup (screen WaitGameOver): the board is full; a smash (paid like the in-game
// booster) makes room, or "no thanks" ends the game after a confirmation.
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/screens/ui_player_item.h"
#include "locale/message.h"
#include "ui/core/ui_object.h"

namespace twofold {

class UIWaitGameover : public engine::Component {
  public:
    engine::Ref<Kelvor::UI::UIObject> UIObject;  // its screen; the one on the same object when empty
    engine::Ref<engine::Button> nothanksButton;
    engine::Ref<UIPlayerItem> playerItem;  // optional

    static inline const std::string kConfirmTitle = locale::Mark("ARE YOU SURE?");
    static inline const std::string kConfirmMessage =
        locale::Mark("This will reset your current game and score to zero!");

    void Awake() override;
    void DoSmash();
    void NoThanks();
};

}  // namespace twofold
