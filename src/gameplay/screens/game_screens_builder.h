#pragma once
// The game's own screens, built in the screen kit's look and registered with the screen manager in
// place of the layer's placeholders. The scene assembly calls BuildGameScreens once, after
// Kelvor::UI::BuildScreenLayer and before any screen is shown:
//
//   auto* manager = Kelvor::UI::BuildScreenLayer(canvas);
//   BuildGameScreens(manager, {assetDir});
//
// Main and Gameplay are Scene screens (Gameplay is clear, so the board drawn below the canvas shows
// through, and it takes no taps outside its buttons); Pause, NextBlock, NewQueueBlock, WaitGameOver,
// Gameover and StartBlock are popups.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "gameplay/screens/booster_datas.h"
#include "gameplay/screens/start_block_choices.h"
#include "locale/message.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

class UIPlayerItem;

struct GameScreensSettings {
    std::string assetDir;     // config/boosters.json and config/start_blocks.json; empty: built-in lists
    float bottomReserve = 0;  // canvas units kept free along the bottom edge (the ad banner strip)
};

void BuildGameScreens(Kelvor::UI::UIManager* manager, const GameScreensSettings& settings = {});

// The screens one by one (each returns the screen's root object, not yet registered).
engine::GameObject* BuildMainMenuScreen(engine::Transform* parent);
engine::GameObject* BuildGameplayScreen(engine::Transform* parent,
                                        std::shared_ptr<const BoosterDatas> boosters,
                                        float bottomReserve = 0);
engine::GameObject* BuildTargetBlockScreen(engine::Transform* parent);
engine::GameObject* BuildNewQueueBlockScreen(engine::Transform* parent);
engine::GameObject* BuildWaitGameoverScreen(engine::Transform* parent,
                                            std::shared_ptr<const BoosterDatas> boosters);
engine::GameObject* BuildGameoverScreen(engine::Transform* parent);
engine::GameObject* BuildStartBlockScreen(engine::Transform* parent, const StartBlockChoices& choices);

// A booster button: the object `name` with its UIPlayerItem for booster `id`, a glyph, a caption
// and a tag with the owned count or the price with a coin. `position` places its centre.
struct BoosterButtonLook {
    engine::Vector2 size{190, 190};
    bool primary = false;               // the warm accent face (the continue popup's smash)
    locale::Message caption;            // under the glyph, or beside it on a wide button
    engine::Vector2 tagOffset{72, 86};  // the count/price tag, from the button's centre
};
UIPlayerItem* MakeBoosterButton(engine::Transform* parent, const std::string& name, const std::string& id,
                                std::shared_ptr<const BoosterDatas> boosters, engine::Vector2 position,
                                const BoosterButtonLook& look, engine::Vector2 anchor = {0.5f, 0.5f});

}  // namespace twofold
