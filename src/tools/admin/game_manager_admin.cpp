/*
 * Rebuilds the state buttons by counting through the enum's numeric values from LoadGame to
 * Waiting, which relies on those values having no gaps.
 */
#include "tools/admin/game_manager_admin.h"

#include <string>

#include "flow/game/game_manager.h"
#include "flow/game/game_state.h"

namespace twofold::tools {

void GameManagerAdmin::RefreshButtons() {
    buttons_.clear();
    for (int value = static_cast<int>(GameState::LoadGame); value <= static_cast<int>(GameState::Waiting);
         ++value) {
        const auto state = static_cast<GameState>(value);
        const std::string label(GameStateName(state));
        // Captures the state by value, so each button keeps its own.
        buttons_.push_back({"Button-" + label, label, [state] { GameManager::SetState(state); }});
    }
}

}  // namespace twofold::tools
