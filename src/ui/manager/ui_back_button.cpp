/*
 * Wires a button, by default the one on its own object, to UIManager::Back when it wakes.
 */
#include "ui/manager/ui_back_button.h"

#include "ui/manager/ui_manager.h"

namespace twofold {

namespace Kelvor::UI {

void UIBackButton::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) b->onClick.Add([] { UIManager::Back(); });
}

}  // namespace Kelvor::UI

}  // namespace twofold
