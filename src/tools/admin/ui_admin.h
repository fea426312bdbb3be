#pragma once
// A button per screen registered with the screen manager, in registration order: "Button-" + the
// screen's name; clicking shows that screen.
#include "tools/admin/admin_button.h"

namespace twofold::tools {

class UIAdmin {
  public:
    // Rebuilds the list from the scene's screen manager; empty (and "Cannot Find UIManager" logged
    // as an error) when the scene has none.
    void RefreshButtons();
    const AdminButtons& UIButtons() const { return buttons_; }

  private:
    AdminButtons buttons_;
};

}  // namespace twofold::tools
