#pragma once
// The shop popup: one row per item with its picture, description, price in videos and the videos
// watched toward it; the row's button watches one more.
#include <optional>
#include <vector>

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

// The shop popup: tabs Boosters, Themes and Coins (buttons "tabBoosters", "tabThemes",
// "tabCoins"), swiped or clicked, each a page of the items the list puts on it.
// The Coins tab ends with the lucky spin when there is one.
engine::GameObject* BuildShopScreen(engine::Transform* parent, const InGameStoreConfigs& shop,
                                    const std::optional<LuckySpinConfig>& spin);

// Rows of `items` on a page (860 x 1000, centred), sharing the height from `top` down to `bottom`;
// returns where the rows end.
float BuildShopItemsPage(engine::Transform* page, const std::vector<const StoreItem*>& items, float top,
                         float bottom);
// The Coins tab's content: its items' rows from the top of the page, and the lucky spin (when
// there is one) at its foot; returns where the rows end.
float BuildShopCoinsTab(engine::Transform* page, const std::vector<const StoreItem*>& items,
                        const std::optional<LuckySpinConfig>& spin);

}  // namespace twofold
