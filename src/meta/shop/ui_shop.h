#pragma once
// The shop popup: one row per item with its picture, description, price in videos and the videos
// watched toward it; the row's button watches one more.
#include <optional>

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "meta/shop/lucky_spin_config.h"
#include "meta/shop/store_item.h"

namespace twofold {

class UIStoreItem : public engine::Component {
  public:
    StoreItem item;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Image> fillImage;

    void Update() override;
};

// With a lucky spin, its panel sits below the items.
engine::GameObject* BuildShopScreen(engine::Transform* parent, const InGameStoreConfigs& shop,
                                    const std::optional<LuckySpinConfig>& spin);

}  // namespace twofold
