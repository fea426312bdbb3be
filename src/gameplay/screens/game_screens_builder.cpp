/*
 * Builds the game's screens and puts them into the screen manager in place of its placeholders.
 * BuildGameScreens loads the configuration once, then passes each screen's build function to
 * Replace, which builds, checks and registers it. The screen layer must exist first, since the
 * manager supplies both the parent and the placeholders. The listeners that open some of these
 * screens are created last, when the screens are in place.
 */
#include "gameplay/screens/game_screens_builder.h"
#include "gameplay/screens/player_progress_screens.h"

#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "gameplay/block/cell_color_configs.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/screens/flow_screens.h"
#include "gameplay/screens/milestone_popups.h"
#include "gameplay/screens/ui_background.h"
#include "gameplay/screens/ui_pause.h"
#include "gameplay/screens/ui_setting.h"
#include "meta/daily_quest/ui_daily_quest.h"
#include "meta/daily_reward/ui_daily_reward.h"
#include "meta/shop/ui_shop.h"

namespace twofold {

namespace {

using Kelvor::UI::UIName;

// Builds a screen so that it wakes whole, then hands it to the manager (which replaces the
// placeholder of the same name and initialises the new screen). The screen takes the
// placeholder's place among its siblings: the screens built after it (the dialog, toasts) must
// keep drawing over it.
template <class Build>
void Replace(Kelvor::UI::UIManager* manager, UIName name, Build build) {
    // -1 means there is no placeholder directly under the UI parent; the new screen then stays
    // where its build put it. The index is read first because registering replaces the
    // placeholder.
    int siblingIndex = -1;
    if (Kelvor::UI::UIObject* old = manager->FindUIObject(name))
        if (old->transform()->parent() == manager->UIParent.Get())
            siblingIndex = old->transform()->GetSiblingIndex();
    engine::GameObject* root = nullptr;
    {
        // The inner braces end the scope before the screen is used. Builders add a component first
        // and fill its fields afterwards, so waking it inside the build would run OnEnable on a
        // half-filled screen.
        engine::Scene::ConstructionScope scope(engine::Scene::RequireActive());
        root = build(manager->UIParent.Get());
    }
    // A build that returned null and a root without a UIObject end in the same error, and the
    // placeholder stays registered.
    auto* screen = root ? root->GetComponent<Kelvor::UI::UIObject>() : nullptr;
    if (!screen) {
        engine::Debug::LogError("BuildGameScreens: a screen was built without its UIObject");
        return;
    }
    // Registering goes by the screen's own name, so a wrong one would replace some other screen.
    // The new root is destroyed and the placeholder kept.
    if (screen->name != name) {
        engine::Debug::LogError("BuildGameScreens: a screen was built under another name");
        engine::Destroy(root);
        return;
    }
    if (siblingIndex >= 0) root->transform()->SetSiblingIndex(siblingIndex);
    manager->Register(screen);
}

}  // namespace

// Needs a manager with a UI parent, otherwise it logs and builds nothing. An empty assetDir
// selects the built-in boosters and start blocks.
void BuildGameScreens(Kelvor::UI::UIManager* manager, const GameScreensSettings& settings) {
    if (!manager || !manager->UIParent) {
        engine::Debug::LogError("BuildGameScreens: no screen manager (call BuildScreenLayer first)");
        return;
    }
    // One read-only list is shared by the gameplay screen and the continue offer, so both show the
    // same prices.
    auto boosters = std::make_shared<const BoosterDatas>(
        settings.assetDir.empty() ? BoosterDatas::Default()
                                  : BoosterDatas::LoadFromAssetDir(settings.assetDir));
    const StartBlockChoices choices = settings.assetDir.empty()
                                          ? StartBlockChoices::Default()
                                          : StartBlockChoices::LoadFromAssetDir(settings.assetDir);

    // Replace calls the build function before it returns and does not keep it, which is why the
    // functions below may capture locals by reference.
    Replace(manager, UIName::Main, [](engine::Transform* p) { return BuildMainMenuScreen(p); });
    Replace(manager, UIName::Gameplay,
            [&](engine::Transform* p) { return BuildGameplayScreen(p, boosters, settings.bottomReserve); });
    Replace(manager, UIName::Pause, [](engine::Transform* p) { return Kelvor::UI::BuildPauseScreen(p); });
    Replace(manager, UIName::Setting, [](engine::Transform* p) { return Kelvor::UI::BuildSettingScreen(p); });
    Replace(manager, UIName::Themes, [](engine::Transform* p) { return Kelvor::UI::BuildThemesScreen(p); });
    Replace(manager, UIName::NextBlock, [](engine::Transform* p) { return BuildTargetBlockScreen(p); });
    Replace(manager, UIName::NewQueueBlock, [](engine::Transform* p) { return BuildNewQueueBlockScreen(p); });
    Replace(manager, UIName::WaitGameOver,
            [&](engine::Transform* p) { return BuildWaitGameoverScreen(p, boosters); });
    Replace(manager, UIName::Gameover, [](engine::Transform* p) { return BuildGameoverScreen(p); });
    Replace(manager, UIName::StartBlock,
            [&](engine::Transform* p) { return BuildStartBlockScreen(p, choices); });
    // These three screens have no built-in configuration here, so without an asset directory they
    // are not built and their placeholders remain.
    if (!settings.assetDir.empty()) {
        const DailyRewardData ladder = DailyRewardData::LoadFromAssetDir(settings.assetDir);
        Replace(manager, UIName::DailyReward,
                [&](engine::Transform* p) { return BuildDailyRewardScreen(p, ladder); });
        // The quest screen gets its block and label colours through functions, so it can ask for
        // them whenever it paints instead of holding fixed colours.
        Replace(manager, UIName::DailyQuest, [](engine::Transform* p) {
            return BuildDailyQuestScreen(
                p, [](BigNumber v) { return GameplayController::GetCellColor(v); },
                [](engine::Color tile) { return CellColorConfigs::GetLabelColor(tile); });
        });
        const InGameStoreConfigs shop = InGameStoreConfigs::LoadFromAssetDir(settings.assetDir);
        // The spin may be absent; the shop is built all the same and is handed the empty optional.
        const std::optional<LuckySpinConfig> spin = LuckySpinConfig::LoadFromAssetDir(settings.assetDir);
        Replace(manager, UIName::Shop, [&](engine::Transform* p) { return BuildShopScreen(p, shop, spin); });
    }
    Replace(manager, UIName::Statistics, [](engine::Transform* p) { return BuildStatisticsScreen(p); });
    Replace(manager, UIName::Achievements, [](engine::Transform* p) { return BuildAchievementsScreen(p); });
    Replace(manager, UIName::DailyChallenge,
            [](engine::Transform* p) { return BuildDailyChallengeScreen(p); });
    // The milestone popups, the continue offer, the picker and a booster's refusal show when the
    // controller asks for them.
    engine::GameObject::Create("MilestonePopups", manager->transform())->AddComponent<MilestonePopups>();
    // A child of the manager, so its subscriptions last until it is destroyed, which happens with
    // the manager at the latest.
    engine::GameObject::Create("FlowScreens", manager->transform())->AddComponent<FlowScreens>();
}

}  // namespace twofold
