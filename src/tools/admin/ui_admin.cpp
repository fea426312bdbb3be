/*
 * Turns the screen manager's list into buttons that show a screen by its name.
 */
#include "tools/admin/ui_admin.h"

#include <string>

#include "engine/log/log.h"
#include "ui/manager/ui_manager.h"
#include "ui/types/ui_name.h"

namespace twofold::tools {

void UIAdmin::RefreshButtons() {
    using Kelvor::UI::UIManager;
    // Cleared before the manager is looked up, so a missing manager leaves no old buttons behind.
    buttons_.clear();
    UIManager* manager = UIManager::Instance();
    if (!manager) {
        engine::Debug::LogError("Cannot Find UIManager");
        return;
    }
    for (const UIManager::UIItem& item : manager->UIItemsList) {
        const Kelvor::UI::UIObject* screen = item.object.Get();
        if (!screen) continue;
        const Kelvor::UI::UIName name = screen->name;
        const std::string label(Kelvor::UI::UINameText(name));
        // The name is captured by value, so the callback holds no pointer to the screen.
        buttons_.push_back({"Button-" + label, label, [name] { UIManager::Show(name); }});
    }
}

}  // namespace twofold::tools
