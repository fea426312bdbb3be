#pragma once
// A button per game state except None, in the states' order: "Button-" + the state's name;
// clicking sets that state.
#include "tools/admin/admin_button.h"

namespace twofold::tools {

class GameManagerAdmin {
  public:
    void RefreshButtons();
    const AdminButtons& UIButtons() const { return buttons_; }

  private:
    AdminButtons buttons_;
};

}  // namespace twofold::tools
