#pragma once
// One start-block choice: a tile of its value and a price tag. Choosing it makes the value the
// player's highest block; a priced choice is paid once per opening of the picker.
#include "base/numbers/big_number.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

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
    bool IsBuy = false;  // already paid while the picker is open

    static inline const std::string kNotEnoughCoins = "Not enough coins!";
    static inline const std::string kFree = "FREE";

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnClick();

  private:
    engine::GameObject* PriceTag() const;
};

}  // namespace twofold
