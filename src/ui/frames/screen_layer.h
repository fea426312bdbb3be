#pragma once
// The game's screen layer: the UIManager, the parent of every screen, and a registry entry for
// every screen of the game. Screens that later features fill in start as frames with their title;
// a feature takes one over by registering its own screen under the same name:
//
//   auto f = Kelvor::UI::BuildPopupFrame(manager->UIParent.Get(), UIName::Shop, "Shop", {940, 1300}, true);
//   ... build into f.body ...
//   manager->Register(f.screen);
#include "engine/canvas/canvas.h"
#include "engine/core/game_object.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

namespace Kelvor::UI {

// Builds everything under `canvas`; the manager wakes (and initialises its screens) when this
// returns. Call it with the scene active.
UIManager* BuildScreenLayer(engine::Canvas* canvas);

// The templates of the screens this layer provides, for reuse and tests.
engine::GameObject* BuildToast(engine::Transform* parent);
engine::GameObject* BuildComboToast(engine::Transform* parent);
engine::GameObject* BuildVideoReward(engine::Transform* parent);
engine::GameObject* BuildYesNoDialog(engine::Transform* parent);
engine::GameObject* BuildLoadingScreen(engine::Transform* parent);
// A titled frame for a screen that a later feature fills in.
engine::GameObject* BuildPlaceholderScreen(engine::Transform* parent, UIName name);
// The coin burst, placed over every screen.
engine::GameObject* BuildCoinBurst(engine::Transform* parent);

}  // namespace Kelvor::UI

}  // namespace twofold
