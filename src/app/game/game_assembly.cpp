#include "app/game/game_assembly.h"

#include "app/game/outside_services_assembly.h"
#include "app/keyboard/keyboard_play.h"
#include "app/scene/playfield_view.h"
#include "app/script/builtin_commands.h"

#include "audio/sound_manager.h"
#include "base/config/config_reader.h"
#include "base/services/main_thread_dispatcher.h"
#include "data/data_asset.h"
#include "data/data_manager.h"
#include "data/user_statistics.h"
#include "engine/canvas/canvas.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "flow/game/game_manager.h"
#include "flow/startup/launcher.h"
#include "flow/startup/loading.h"
#include "game_core/queue/block_generator.h"
#include "game_core/wallet.h"
#include "gameplay/board/board.h"
#include "gameplay/board/board_scene.h"
#include "gameplay/combo/combo_toast_presenter.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/controller/selection_marker.h"
#include "gameplay/guide/first_game_guide.h"
#include "gameplay/playfield/background_datas.h"
#include "gameplay/playfield/camera_size_controller.h"
#include "gameplay/playfield/theme_purchases.h"
#include "gameplay/queue/cell_queue_controller.h"
#include "gameplay/screens/booster_datas.h"
#include "gameplay/screens/game_screens_builder.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "gameplay/touch/input_controller.h"
#include "meta/daily_quest/daily_quest_manager.h"
#include "meta/daily_reward/daily_reward.h"
#include "meta/shop/store_manager.h"
#include "meta/stats/stats_keeper.h"
#include "pool/pool_manager.h"
#include "ui/frames/screen_layer.h"
#include "ui/manager/save_status_notice.h"
#include "ui/manager/ui_manager.h"
#include "ui/widgets/text_size_setting.h"

namespace twofold::app {
namespace {

using engine::Color;
using engine::GameObject;

// T feeds the developer shortcut under --dev, in a game (Escape and the play keys are KeyboardPlay's).
class KeyShortcuts : public engine::Component {
  public:
    engine::Ref<GameplayController> controller;
    void Update() override {
        // Only a game in play has blocks and a score to feed; elsewhere the invented blocks would
        // count against a score of 0 and be saved as the best score.
        if (engine::Input::GetKeyDown(engine::KeyCode::T) && GameManager::State() == GameState::Play)
            if (GameplayController* c = controller.Get()) c->milestones.DeveloperHighBlock();
    }
};

// A desktop player who switches away or minimises the window finds the game paused, as a phone
// pauses when the app goes to the background. Only in play: the HUD's pause button is reachable.
class PauseWhenAway : public engine::Component {
  public:
    void OnApplicationFocus(bool hasFocus) override {
        if (!hasFocus) PauseGame();
    }
    void OnApplicationPause(bool paused) override {
        if (paused) PauseGame();
    }

  private:
    void PauseGame() {
        if (engine::Button* pause = FindButtonToPress(*gameObject()->scene(), "pauseButton")) pause->Press();
    }
};

void BuildServices(const GameAssemblySettings& settings) {
    GameObject* services = GameObject::Create("GameManager");
    services->AddComponent<GameManager>();
    GameObject::Create("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();

    auto* data = GameObject::Create("DataManager")->AddComponent<DataManager>();
    // Without its field list the profile would save only what changed since start-up, and the
    // rest of the player's progress would be gone from the file: an asset that cannot be used
    // gives way to the built-in list. Only if that failed too would the game run without a
    // profile, leaving the saved one alone.
    const std::string profileAsset = settings.assetDir + "/config/profile.json";
    auto profile = std::make_shared<PlayerStatistics>();
    std::string error;
    if (!Kelvor::Data::LoadStoreAssetFile(profileAsset, *profile, &error)) {
        WarnBuiltInConfig("PlayerStatistics", error);
        if (!Kelvor::Data::LoadStoreAsset(BuiltInProfileAsset(), *profile)) profile.reset();
    }
    if (profile)
        data->_playerStatistics = std::move(profile);
    else
        engine::Debug::LogError(
            "The profile's fields could not be read: the saved profile is neither loaded "
            "nor written in this run");
    Wallet::SetGainSound([] { SoundManager::Play("gift"); });
    GameObject::Create("UserStatistics")->AddComponent<UserStatistics>();
    GameObject::Create("StatsKeeper")
        ->AddComponent<StatsKeeper>()
        ->SetAchievements(AchievementBook::LoadFromAssetDir(settings.assetDir));
    GameObject::Create("DailyReward")->AddComponent<DailyReward>()->rewardData =
        std::make_shared<DailyRewardData>(DailyRewardData::LoadFromAssetDir(settings.assetDir));
    GameObject::Create("DailyQuestManager")->AddComponent<DailyQuestManager>()->quests =
        std::make_shared<DailyQuestData>(DailyQuestData::LoadFromAssetDir(settings.assetDir));
    auto* store = GameObject::Create("StoreManager")->AddComponent<StoreManager>();
    store->inGameStoreData =
        std::make_shared<InGameStoreConfigs>(InGameStoreConfigs::LoadFromAssetDir(settings.assetDir));
    // The shop's theme items unlock backgrounds, which the game layer owns.
    store->OnBuySuccess.Add([](const StoreItem& item) { UnlockBoughtThemes(item); });
    GameObject::Create("SaveStatusNotice")->AddComponent<Kelvor::UI::SaveStatusNotice>();
    // Effects and toasts that come and go often are parked here between uses.
    GameObject::Create("PoolManager")->AddComponent<Kelvor::Extensions::PoolManager>();
}

}  // namespace

GameAssembly BuildTwofold(engine::Scene& scene, const GameAssemblySettings& settings) {
    // Everything is configured before anything wakes, as a scene file would be.
    engine::Scene::ConstructionScope building(scene);
    GameAssembly out;
    BlockRandom::SetSeed(settings.seed);
    BuildServices(settings);
    BuildOutsideServices(settings);

    BackgroundDatas::SetActive(settings.assetDir.empty()
                                   ? BackgroundDatas::Default()
                                   : BackgroundDatas::LoadFromAssetDir(settings.assetDir));
    // The playfield and the HUD leave the banner strip free.
    const float bannerReserve = BannerReserve(settings);
    engine::Camera* camera = BuildPlayfieldView({5.6f, 10}, bannerReserve / engine::kReferenceCanvasSize.y);

    BoardSceneSettings boardSettings;
    boardSettings.assetDir = settings.assetDir;
    boardSettings.standalone = false;
    BoardScene boardScene = BuildBoardScene(nullptr, boardSettings);
    out.board = boardScene.board;
    out.queue = boardScene.queue;

    GameObject* controllerObject = GameObject::Create("GameplayController");
    auto* stats = controllerObject->AddComponent<GameplayStatistics>();
    auto* controller = controllerObject->AddComponent<GameplayController>();
    controller->_statistics = stats;
    controller->board = boardScene.board;
    controller->cellSpace = boardSettings.cellSpace;
    controller->rateValues = boardScene.generator;
    controller->queueController = boardScene.queue;
    controller->queueCellCount = boardSettings.queueCellCount;
    controller->selectFx1 = MakeSelectionMarker("selectFx1");
    controller->selectFx2 = MakeSelectionMarker("selectFx2");
    controller->developerKeys = settings.developerKeys;
    controller->boosters.prices =
        (settings.assetDir.empty() ? BoosterDatas::Default()
                                   : BoosterDatas::LoadFromAssetDir(settings.assetDir))
            .Prices();
    out.controller = controller;

    // Taps that no widget takes are touches of the board.
    auto* input = GameObject::Create("Input")->AddComponent<InputController>();
    input->_camera = camera;
    engine::Ref<GameplayController> controllerRef(controller);
    input->OnTouchStart.Add([controllerRef](engine::Vector2 p) {
        if (GameplayController* c = controllerRef.Get()) c->PlayerTouch(p);
    });
    GameObject::Create("KeyShortcuts")->AddComponent<KeyShortcuts>()->controller = controller;
    GameObject::Create("PauseWhenAway")->AddComponent<PauseWhenAway>();
    auto* keyboard = GameObject::Create("KeyboardPlay")->AddComponent<KeyboardPlay>();
    keyboard->controller = controller;
    keyboard->showKeyTip = settings.keyTip;
    keyboard->cursor = MakeCursorFrame("keyCursor");
    if (settings.guide) {
        auto* guide = GameObject::Create("FirstGameGuide")->AddComponent<FirstGameGuide>();
        guide->controller = controller;
        keyboard->guide = guide;
    }

    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    TextSizeSetting::Load();  // before the first frame draws a text
    out.screens = Kelvor::UI::BuildScreenLayer(canvas);
    BuildGameScreens(out.screens, {settings.assetDir, bannerReserve});
    ComboToastPresenter::SetPresenter(
        [](int count, float duration) { Kelvor::UI::UIManager::ShowToastCombo(count, duration); },
        [](const std::string& sprite, float duration) {
            Kelvor::UI::UIManager::ShowToastCombo(sprite, duration);
        });

    GameObject* start = GameObject::Create("Launcher");
    start->AddComponent<Loading>();
    start->AddComponent<Launcher>()->delayComplete = settings.loadingHoldMs;
    return out;
}

}  // namespace twofold::app
