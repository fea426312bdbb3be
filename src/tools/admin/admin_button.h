#pragma once
// One button of an admin panel: the object name a scene would give it, its label, what it does.
#include <functional>
#include <string>
#include <vector>

namespace twofold::tools {

struct AdminButton {
    std::string name;   // "Button-" + label
    std::string label;  // the button's text
    std::function<void()> onClick;
};

using AdminButtons = std::vector<AdminButton>;

// Labels in order, for a row of buttons.
std::vector<std::string> LabelsOf(const AdminButtons& buttons);
// Runs the button whose label is `label`; false when there is none.
bool ClickByLabel(const AdminButtons& buttons, const std::string& label);

}  // namespace twofold::tools
