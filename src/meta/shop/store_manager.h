#pragma once
// The shop: every StoreBuyButton names an item of the shop list; each completed video counts
// toward the item's price, and reaching it raises OnBuySuccess with the item (the count stays, so
// every further video buys it again). What a bought item grants is the success handler's: booster
// packs add their boosters to the profile.
#include <memory>
#include <string>
#include <vector>

#include "base/listeners/listener_list.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "meta/shop/store_item.h"

namespace twofold {

class StoreBuyButton;

class StoreManager : public engine::Component {
  public:
    std::shared_ptr<InGameStoreConfigs> inGameStoreData;
    Kelvor::Data::ListenerList<const StoreItem&> OnBuySuccess;
    Kelvor::Data::ListenerList<const std::string&> OnBuyFailed;

    static StoreManager* Instance();
    static bool isInit();
    static void RegisterButton(StoreBuyButton* button);
    static void UnregisterButton(StoreBuyButton* button);
    void BuyProductSuccess(const StoreItem& item, bool forceHide);
    const StoreItem* FindItem(const std::string& id) const;
    void Buy(const std::string& id);

    // Grants a purchase: booster counts through the profile, with a toast.
    static void GrantItem(const StoreItem& item);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Wire(StoreBuyButton* button);
};

class StoreBuyButton : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    std::string id;

    void Awake() override;
    void OnDestroy() override;

  private:
    friend class StoreManager;
    engine::Delegate<void()> click_;
};

}  // namespace twofold
