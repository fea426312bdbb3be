/*
 * Turns a button list into its labels and runs a button found by label. Order is kept, so label i
 * belongs to button i.
 */
#include "tools/admin/admin_button.h"

namespace twofold::tools {

std::vector<std::string> LabelsOf(const AdminButtons& buttons) {
    std::vector<std::string> out;
    out.reserve(buttons.size());
    for (const AdminButton& b : buttons) out.push_back(b.label);
    return out;
}

// The first match wins, and a button without an onClick still counts as found.
bool ClickByLabel(const AdminButtons& buttons, const std::string& label) {
    for (const AdminButton& b : buttons) {
        if (b.label != label) continue;
        if (b.onClick) b.onClick();
        return true;
    }
    return false;
}

}  // namespace twofold::tools
