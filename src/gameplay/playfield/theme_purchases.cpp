/*
 * Matches a bought item's grants against the active theme list; grants that name no theme are
 * passed over, and one toast covers the whole item however many themes it opened.
 */
#include "gameplay/playfield/theme_purchases.h"

#include "gameplay/playfield/background_datas.h"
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
        Kelvor::UI::UIManager::ShowToast("Unlocked " + item.description + "!", ToastType::Success, 3);
    return unlocked;
}

}  // namespace twofold
