#pragma once
// The developer tools as one panel: ads (AdminTools), a button per screen (UIAdmin), a button per
// game state (GameManagerAdmin), the sample scenes, and the console. The app hands it to the window
// under --dev only; the platform draws it over the game.
#include <memory>
#include <string>

#include "engine/devui/dev_ui.h"
#include "tools/admin/admin_tools.h"
#include "tools/admin/game_manager_admin.h"
#include "tools/admin/ui_admin.h"
#include "tools/console/console.h"

namespace twofold::tools {

class ToolsOverlay final : public engine::DevPanel {
  public:
    void OnShown() override;
    void Draw(engine::DevUi& ui) override;

    // Created the first time the tools are shown; lines logged until then wait in its cache.
    Console* console() const { return console_.get(); }

  private:
    AdminTools ads_;
    UIAdmin screens_;
    GameManagerAdmin states_;
    std::unique_ptr<Console> console_;
    std::string sample_text_;
};

}  // namespace twofold::tools
