/*
 * Connects the shop's buttons to rewarded videos and hands out what enough videos have paid for.
 * Buttons enter a static list that does not depend on a manager being there; Start wires those
 * already listed, and RegisterButton wires later ones itself. A press then runs Buy, whose reward
 * callback raises the stored count and, once the price is reached, goes through OnBuySuccess to
 * GrantItem. The list, the current manager and the init flag are shared by all instances.
 */
#include "meta/shop/store_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/io/save_writer.h"
#include "engine/log/log.h"
#include "game_core/wallet.h"
#include "locale/lookup.h"
#include "sdk/ads/ads_manager.h"
#include "ui/manager/ui_manager.h"

namespace twofold {
namespace {

engine::Ref<StoreManager>& InstanceRef() {
    static engine::Ref<StoreManager> instance;
    return instance;
}
std::vector<engine::Ref<StoreBuyButton>>& Buttons() {
    static std::vector<engine::Ref<StoreBuyButton>> buttons;
    return buttons;
}
bool& IsInit() {
    static bool init = false;
    return init;
}

}  // namespace

StoreManager* StoreManager::Instance() {
    return InstanceRef().Get();
}
bool StoreManager::isInit() {
    return IsInit();
}

void StoreManager::Awake() {
    // The first manager keeps the slot while it lives; a second one still gets its data and
    // listeners but is not what Instance() returns.
    if (!InstanceRef()) InstanceRef() = engine::Ref<StoreManager>(this);
    // FindItem follows this pointer without a test, so an empty list is made when none was
    // assigned.
    if (!inGameStoreData) inGameStoreData = std::make_shared<InGameStoreConfigs>();
    OnBuySuccess.Add([](const StoreItem& item) { GrantItem(item); });
    // OnBuyFailed also reports videos counted short of the price, so it is only logged here; a
    // failed video gets its toast in Buy.
    OnBuyFailed.Add([](const std::string& message) { engine::Debug::Log("Store: " + message); });
}

void StoreManager::Start() {
    for (const auto& ref : Buttons())
        if (StoreBuyButton* b = ref.Get()) Wire(b);
    IsInit() = true;
}

void StoreManager::OnDestroy() {
    if (InstanceRef().Get() != this) return;
    InstanceRef() = {};
    IsInit() = false;
}

void StoreManager::RegisterButton(StoreBuyButton* button) {
    auto& list = Buttons();
    std::erase_if(list, [](const engine::Ref<StoreBuyButton>& r) { return !r; });
    if (!button ||
        std::any_of(list.begin(), list.end(), [button](const auto& r) { return r.Get() == button; }))
        return;
    list.emplace_back(button);
    if (IsInit())
        if (StoreManager* m = Instance()) m->Wire(button);
}

void StoreManager::UnregisterButton(StoreBuyButton* button) {
    std::erase_if(Buttons(),
                  [button](const engine::Ref<StoreBuyButton>& r) { return !r || r.Get() == button; });
}

void StoreManager::Wire(StoreBuyButton* button) {
    if (button->id.empty()) {
        engine::Debug::LogWarning("Button: " + button->gameObject()->name() + " id: Null or Empty");
        return;
    }
    engine::Button* b = button->button.Get();
    if (!b) return;
    // Wire can run again for the same button when a new manager starts, since the list outlives
    // managers; without this removal one press would start two videos.
    b->onClick.Remove(button->click_);
    const std::string id = button->id;
    button->click_ = b->onClick.Add([id] {
        if (StoreManager* m = Instance()) m->Buy(id);
    });
}

const StoreItem* StoreManager::FindItem(const std::string& id) const {
    for (const StoreItem& item : inGameStoreData->items)
        if (item.id == id) return &item;
    return nullptr;
}

void StoreManager::Buy(const std::string& id) {
    const StoreItem* item = FindItem(id);
    if (!item || item->buyType != StoreItem::BuyType::Ads) return;
    // The video may outlast this manager, so the callbacks keep a Ref and the id and look the item
    // up again.
    engine::Ref<StoreManager> self(this);
    AdsManager::ShowVideo(
        [self, id](std::string, double) {
            StoreManager* m = self.Get();
            const StoreItem* bought = m ? m->FindItem(id) : nullptr;
            if (!bought) return;
            // The videos counted and the item they pay for are saved in one commit.
            const engine::SaveWriter::Transaction joint;
            // At a price of 3, counts 1 and 2 go to OnBuyFailed, while 3, 4 and later ones each go
            // to BuyProductSuccess.
            const int32_t count = bought->currentValueToBuy() + 1;
            bought->SetCurrentValueToBuy(count);
            if (count < bought->price)
                m->OnBuyFailed.Invoke(id + " : Not enougt Ad: " + std::to_string(count));
            else
                m->BuyProductSuccess(*bought, false);
        },
        [self, id](std::string) {
            Kelvor::UI::UIManager::ShowToast(locale::Msg("The purchase did not go through."),
                                             ToastType::Warning, 2);
            if (StoreManager* m = self.Get())
                m->OnBuyFailed.Invoke("IAP Failed: " + id + " : Get Reward Failed!");
        });
}

void StoreManager::BuyProductSuccess(const StoreItem& item, bool /*forceHide*/) {
    OnBuySuccess.Invoke(item);
}

void StoreManager::GrantItem(const StoreItem& item) {
    // In the loop below AddBoosters stands left of ||, so it runs for each booster; the other way
    // round, the first success would skip the rest, and the box of 2 Smash + 2 Swap would give
    // only Smash. One success is enough for the toast.
    bool granted = false;
    // Paid for with videos: the wallet keeps them at once rather than with the next save.
    for (const StoreItem::Item& v : item.values)
        if (const std::optional<BoosterKind> kind = BoosterKindOf(v.id))
            granted = Wallet::Player().AddBoosters(*kind, v.value).ok() || granted;
    if (!granted) return;
    // The description comes from the store's settings, looked up by its English text.
    Kelvor::UI::UIManager::ShowToast(locale::Msg("Got {item}!").With("item", locale::Tr(item.description)),
                                     ToastType::Success, 3);
}

void StoreBuyButton::Awake() {
    // Found before registering, because RegisterButton may wire at once and Wire gives up on a
    // null button.
    if (!button) button = gameObject()->GetComponent<engine::Button>();
    StoreManager::RegisterButton(this);
}

void StoreBuyButton::OnDestroy() {
    if (engine::Button* b = button.Get()) b->onClick.Remove(click_);
    StoreManager::UnregisterButton(this);
}

}  // namespace twofold
