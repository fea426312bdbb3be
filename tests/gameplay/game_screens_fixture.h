/*
 * Builds a complete screen layer for a test and gives short ways to press buttons, read texts and
 * change the profile. SetUp makes a data folder of the test's own, empties the preferences, then
 * creates the data, game and ads managers before the screens that go over them. MakeController and
 * MakeControllerWithBoard are further steps that a test calls itself once SetUp is done. The
 * lookup helpers search the live scene by name on each call, so their answers follow what is on
 * show at that moment.
 */
#pragma once
// The screen layer with the game's screens, a profile, the game state machine and an ads manager on
// the virtual clock; optionally a gameplay controller on a real (empty) board.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/data_asset.h"
#include "data/data_manager.h"
#include "engine/app/application.h"
#include "engine/prefs/player_prefs.h"
#include "flow/game/game_manager.h"
#include "game_core/game.h"
#include "gameplay/board/board.h"
#include "gameplay/controller/gameplay_controller.h"
#include "gameplay/effects/fx_manager.h"
#include "gameplay/screens/game_screens_builder.h"
#include "gameplay/statistics/gameplay_statistics.h"
#include "pool/pool_manager.h"
#include "sdk/ads/ads_manager.h"
#include "ui/frames/screen_layer.h"
#include "ui/popups/ui_toast.h"
#include "ui/popups/ui_yes_no_popup.h"
#include "ui/ui_test_fixture.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace game_screens_test {

using namespace Kelvor::UI;

// Inline because several test sources include this header; plain definitions would collide at link
// time.
inline BigNumber N(double v) {
    return BigNumber(v, 0).compressed();
}

class GameScreensTest : public ui_test::UITest {
  protected:
    std::filesystem::path dir;
    DataManager* data = nullptr;
    AdsManager* ads = nullptr;
    UIManager* manager = nullptr;
    // This and the next two pointers stay null until MakeController has run.
    GameplayController* controller = nullptr;
    GameplayStatistics* stats = nullptr;
    Board* board = nullptr;

    void SetUp() override {
        UITest::SetUp();
        // The process id and the test's name form the folder name, as in
        // twofold-screens-4711-GameOverPlayRestartsIntoANewGame, so test processes running side by
        // side keep separate data.
        dir = std::filesystem::temp_directory_path() /
              ("twofold-screens-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        // The path is switched before the preferences are closed and emptied. TearDown empties
        // them first, then closes them, and removes the folder last.
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();

        data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->_playerStatistics = std::make_shared<PlayerStatistics>();
        // A profile that cannot be loaded ends SetUp here, before a screen is built, and gtest
        // then skips the test body.
        ASSERT_TRUE(Kelvor::Data::LoadStoreAssetFile(std::string(TWOFOLD_ASSET_DIR) + "/config/profile.json",
                                                     *data->_playerStatistics));
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        manager = BuildScreenLayer(canvas);
        BuildGameScreens(manager, {TWOFOLD_ASSET_DIR});
        Step();
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Close();
        UITest::TearDown();
        std::filesystem::remove_all(dir);
    }

    // A controller on an empty board (blocks come from Place), owning the statistics.
    void MakeController() {
        // The scope directs the new objects into this test's scene until the function returns.
        engine::Scene::ConstructionScope scope(scene);
        engine::GameObject::Create("PoolManager")->AddComponent<Kelvor::Extensions::PoolManager>();
        engine::GameObject::Create("FxManager")->AddComponent<FxManager>();
        board = engine::GameObject::Create("Board")->AddComponent<Board>();
        auto* go = engine::GameObject::Create("GameplayController");
        stats = go->AddComponent<GameplayStatistics>();
        controller = go->AddComponent<GameplayController>();
        // Statistics and board are wired before a frame runs, because the controller starts on the
        // next one. The caller has to run that frame, as MakeControllerWithBoard does.
        controller->_statistics = stats;
        controller->board = board;
    }
    // ... with a game begun on it, its start block chosen: the game waits for a shot.
    void MakeControllerWithBoard() {
        MakeController();
        Step();  // the controller starts
        if (twofold::Game* game = controller->game()) {
            game->Begin({});
            game->ChooseStartBlock(twofold::BigNumber::two);
        }
        board->CreateBoard();
    }
    void Place(int x, int y, double value) { board->PlaceBlock({x, y}, N(value)); }

    PlayerStatistics& profile() { return *data->_playerStatistics; }
    int32_t Int(const std::string& id) {
        // Get's result is not checked, so a value it does not write reads as 0.
        int32_t v = 0;
        profile().Get<int32_t>(id, v);
        return v;
    }
    BigNumber Big(const std::string& id) {
        BigNumber v;
        profile().Get<BigNumber>(id, v);
        return v;
    }
    void SetInt(const std::string& id, int32_t v) { profile().Set<int32_t>(id, v); }

    // The top-most visible button of that name (what a script's press takes).
    engine::Button* FindButton(const std::string& name) {
        // A later match replaces an earlier one. The HUD and the continue popup both have a
        // smashButton, and the last active one in the scene's order is taken.
        engine::Button* found = nullptr;
        for (auto* b : scene.FindObjectsOfType<engine::Button>())
            if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) found = b;
        return found;
    }
    bool Press(const std::string& name) {
        engine::Button* b = FindButton(name);
        // False can mean that no active button has the name or that the button declined the press.
        return b && b->Press();
    }
    engine::Text* FindText(const std::string& name) {
        engine::Text* found = nullptr;
        for (auto* t : scene.FindObjectsOfType<engine::Text>())
            if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy()) found = t;
        return found;
    }
    std::string TextOf(const std::string& name) {
        engine::Text* t = FindText(name);
        // The marker keeps a missing text apart from an empty one in a failed comparison.
        return t ? t->text : "<none>";
    }
    // Texts of the toasts on screen.
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (auto* t : scene.FindObjectsOfType<UIToast>())
            if (t->IsVisible() && t->toastText) out.push_back(t->toastText->text);
        return out;
    }
    bool Visible(UIName name) {
        // Looks through the stack alone, so a screen that was built but is not on the stack counts
        // as not visible.
        for (UIObject* o : manager->StackScreens())
            if (o->name == name && o->IsVisible()) return true;
        return false;
    }
    template <class T>
    T* ScreenComponent(UIName name) {
        // Finds hidden screens too, and gives null when the screen or the component is missing.
        UIObject* o = manager->FindUIObject(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

}  // namespace game_screens_test
