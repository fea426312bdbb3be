#include "gameplay/playfield/theme_purchases.h"

#include "gameplay/playfield/background_datas.h"
#include "locale/lookup.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

bool UnlockBoughtThemes(const StoreItem& item) {
    const BackgroundDatas& themes = BackgroundDatas::Active();
    bool unlocked = false;
    for (const StoreItem::Item& grant : item.values) {
        if (!themes.Find(grant.id)) continue;
        BackgroundDatas::Unlock(grant.id);
        unlocked = true;
    }
    if (unlocked)
        // The item's description comes from the store's settings, looked up by its English text.
        Kelvor::UI::UIManager::ShowToast(
            locale::Msg("Unlocked {item}!").With("item", locale::Tr(item.description)), ToastType::Success,
            3);
    return unlocked;
}

}  // namespace twofold
