// Renders the game's screens headless through the real renderer into screenshots/ of the build
// folder, over a board with blocks, for looking at; checks what each picture must show.
#include <gtest/gtest.h>

#include "support/screenshot.h"

#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/display_list.h"
#include "gameplay/board/board_scene.h"
#include "gameplay/game_screens_fixture.h"
#include "gameplay/screens/ui_gameplay.h"
#include "gameplay/screens/ui_new_queue_block.h"
#include "platform/sdl/offscreen_renderer.h"
#include "ui/popups/ui_yes_no_popup.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace game_screens_test {
namespace {

using Picture = test_support::CanvasPicture;

class GameScreensScreenshotsTest : public GameScreensTest {
  protected:
    BoardScene world;
    void SetUp() override {
        GameScreensTest::SetUp();
        {
            engine::Scene::ConstructionScope scope(scene);
            auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            cam->orthographicSize = 5;
            auto* bg = engine::GameObject::Create("Background")->AddComponent<engine::SpriteRenderer>();
            bg->shape = engine::ImageShape::Sprite;
            bg->sprite = "background/default";
            bg->size = {12, 20};
            bg->sortingOrder = -100;
            BoardSceneSettings settings;
            settings.assetDir = TWOFOLD_ASSET_DIR;
            settings.restoreSavedBoard = false;
            world = BuildBoardScene(nullptr, settings);
        }
        Step();
    }
    void Fill() {
        world.board->CreateBoard();
        const double values[][5] = {
            {2, 4, 8, 16, 32}, {64, 128, 256, 512, 1024}, {2048, 8, 2, 4, 0}, {16, 0, 0, 64, 0}};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                if (values[y][x] > 0) world.board->PlaceBlock({x, y}, N(values[y][x]));
        Settle();
    }
    Picture Shoot(const std::string& name) { return test_support::Shoot(scene, name); }
};

TEST_F(GameScreensScreenshotsTest, EveryGameScreen) {
    SetInt("Coin", 1250);
    SetInt("Smash", 2);
    SetInt("Swap", 0);
    profile().Set<BigNumber>("BlockHight", N(512));
    profile().Set<BigNumber>("HiScore", N(48230));

    GameManager::Main();
    Settle();
    const Picture menu = Shoot("game_main_menu");
    // The play button's warm accent in the lower middle.
    EXPECT_GT(menu.At(830, 720)[0], 200);
    EXPECT_LT(menu.At(830, 720)[2], 120);

    UIManager::Show(UIName::Gameplay);
    Settle();
    Fill();
    const Picture hud = Shoot("game_hud");
    // The board shows through the clear gameplay layer (a 2048 tile sits at slot (0, 2)).
    EXPECT_NE(hud.Brightness(540, 960), menu.Brightness(540, 960));

    GameplayController::OnStateChanged.Invoke(GamePlayState::SMASH);
    Settle();
    Shoot("game_hud_smash_focus");
    GameplayController::OnStateChanged.Invoke(GamePlayState::Ready);
    Settle();

    UIManager::Show(UIName::NextBlock);
    Settle();
    Shoot("game_next_target");
    UIManager::Hide(UIName::NextBlock);
    Settle();

    UIManager::Show(UIName::NewQueueBlock);
    ScreenComponent<UINewQueueBlock>(UIName::NewQueueBlock)->SetValues(N(2), N(128));
    Settle();
    Shoot("game_new_range");
    ScreenComponent<UINewQueueBlock>(UIName::NewQueueBlock)->SetValues(BigNumber::zero, N(256));
    Shoot("game_new_range_alone");
    UIManager::Hide(UIName::NewQueueBlock);
    Settle();

    UIManager::Show(UIName::StartBlock);
    Settle();
    SetInt("Coin", 120);
    Press("blockButton32");
    Settle();
    Shoot("game_start_block");
    UIManager::Hide(UIName::StartBlock);
    Settle();

    UIManager::Show(UIName::Pause);
    Settle();
    Shoot("game_pause");
    UIManager::Hide(UIName::Pause);
    Settle();

    SetInt("Smash", 0);
    UIManager::Show(UIName::WaitGameOver);
    Settle();
    Shoot("game_continue");
    Press("nothanksButton");
    Settle();
    Shoot("game_continue_confirm");
    Press("noButton");
    Settle();
    UIManager::Hide(UIName::WaitGameOver);
    Settle();

    UIManager::Show(UIName::Gameover);
    RunFor(1.0);
    Shoot("game_over_counting");
    RunFor(2.0);
    const Picture over = Shoot("game_over");
    EXPECT_GT(over.Brightness(540, 960), over.Brightness(40, 40));
}

}  // namespace
}  // namespace game_screens_test
