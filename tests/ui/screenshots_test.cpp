// Renders the screens headless through the real renderer and writes PNGs next to the build
// (screenshots/ in the build folder) for looking at; checks what the pictures must show.
#include <filesystem>
#include "locale/message.h"
#include "support/screenshot.h"

#include "engine/render/display_list.h"
#include "platform/sdl/offscreen_renderer.h"
#include "ui/frames/screen_layer.h"
#include "ui/loading/ui_loading.h"
#include "ui/ui_test_fixture.h"
#include "ui/widgets/ui_theme.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace ui_test {
namespace {

using Picture = test_support::CanvasPicture;

class ScreenshotsTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        BuildScreenLayer(canvas);
        Step();
        UIManager::Show(UIName::Main);
        Settle();
    }
    Picture Shoot(const std::string& name) { return test_support::Shoot(scene, name); }
};

TEST_F(ScreenshotsTest, DialogOverAScene) {
    const Picture plain = Shoot("scene_main");
    UIManager::ShowDialog(
        locale::Untranslated("Quit game?"), locale::Untranslated("Your board is saved. Leave the game now?"),
        [] {}, [] {});
    Settle();
    const Picture shot = Shoot("dialog_over_scene");
    // The backdrop dims the scene around the panel; the panel is lighter than the dim.
    EXPECT_LT(shot.Brightness(40, 40), plain.Brightness(40, 40));
    EXPECT_GT(shot.Brightness(540, 1100), shot.Brightness(40, 40));
}

TEST_F(ScreenshotsTest, PopupOverAPopup) {
    UIManager::Show(UIName::Shop);
    Settle();
    UIManager::ShowVideoRewardPopup([] {}, 50, "");
    RunFor(0.3);  // the shop is hiding, the offer not shown yet
    Shoot("popup_over_popup_midway");
    Settle();
    const Picture shot = Shoot("popup_over_popup");
    EXPECT_GT(shot.Brightness(540, 960), shot.Brightness(40, 40));
}

TEST_F(ScreenshotsTest, SeveralToastsAtOnce) {
    UIManager::ShowToast(locale::Untranslated("Not enough coins"), ToastType::Warning, 3);
    UIManager::ShowToast(locale::Untranslated("+50 coins"), ToastType::Success, 3);
    UIManager::ShowToast(locale::Untranslated("Video not ready, try again later"), ToastType::Error, 3);
    UIManager::ShowToast(locale::Untranslated("Board saved"), ToastType::Normal, 3);
    Step();
    RunFor(0.5);
    const Picture shot = Shoot("toasts");
    // The first pill (the warning, amber) stands near the top.
    const uint8_t* p = shot.At(540 + 100, 1920 - 170 - 62);
    EXPECT_GT(p[0], p[2]);
}

TEST_F(ScreenshotsTest, LoadingAndWaiting) {
    UIObject* loading = UIManager::Show(UIName::Loading);
    loading->GetComponent<UILoading>()->ShowProcess();
    Step();
    // The first frame already covers the game: no half-transparent loading screen over it.
    const Picture first = Shoot("loading_first_frame");
    EXPECT_EQ(loading->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
    const uint8_t* corner = first.At(40, 40);
    const engine::Color bg = Theme::kSceneBackground;
    EXPECT_NEAR(corner[0], bg.r * 255, 3);
    EXPECT_NEAR(corner[2], bg.b * 255, 3);
    Settle();
    loading->GetComponent<UILoading>()->set_process(0.6f);
    const Picture progress = Shoot("loading");
    const uint8_t* filled = progress.At(300, 1920 / 2.0f - 380);
    EXPECT_GT(filled[0], 200);  // the accent fill stands where 60 % is reached
    UIManager::Hide(UIName::Loading);
    Settle();
    UIManager::Show(UIName::Setting);
    Settle();
    ShowWaitingOverlay();
    RunFor(0.45);
    Shoot("waiting_over_popup");
}

}  // namespace
}  // namespace ui_test
