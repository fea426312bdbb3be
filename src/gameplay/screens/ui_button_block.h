#pragma once
// One start-block choice: a tile of its value and a price tag. A tap chooses it when the player
// could pay for it (OnChosen); the picker's play button confirms the choice and pays.
#include "base/numbers/big_number.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/delegate/delegate.h"
#include "locale/message.h"

namespace twofold {

class UIButtonBlock : public engine::Component {
  public:
    engine::Ref<engine::Image> blockImage;
    engine::Ref<engine::Image> blockShadow;
    engine::Ref<engine::Text> blockText;        // the value on the tile
    engine::Ref<engine::Button> button;         // the one on the same object when empty
    engine::Ref<engine::Text> textPrice;        // its parent object is the price tag
    engine::Ref<engine::GameObject> priceCoin;  // the coin beside a price (hidden for a free choice)
    int32_t price = 0;                          // 0 or less: free
    BigNumber blockValue;
    engine::ListenerList<> OnChosen;

    // TRANSLATORS: the price of a start block that costs nothing; a small tag, about 5 capitals.
    static inline const std::string kFree = locale::MarkC("price", "FREE");

    void Awake() override;
    void Start() override;
    void OnClick();
};

}  // namespace twofold
