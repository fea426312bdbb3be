// The developer overlay in a window (SDL's dummy video driver): F1 shows and hides it, it redraws
// every frame while shown, and the clicks and keys it uses do not reach the game while those elsewhere do.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "../engine/scene_fixture.h"
#include "engine/devui/dev_ui.h"
#include "engine/input/event_system.h"
#include "engine/render/display_list.h"
#include "platform/sdl/sdl_window.h"

namespace {

namespace fs = std::filesystem;

class CountingPanel final : public engine::DevPanel {
  public:
    int shown = 0;
    int drawn = 0;
    int clicks = 0;
    std::string typed;
    void OnShown() override { ++shown; }
    void Draw(engine::DevUi& ui) override {
        ++drawn;
        if (ui.Button("Press me")) ++clicks;
        ui.InputText("field", typed);
        ui.LogView("log", {"one", "two"}, 200);
    }
};

class ImGuiOverlayTest : public engine_test::SceneTest {
  protected:
    engine::EventSystem events{scene};
    platform::SdlWindow window;
    CountingPanel panel;
    engine::DisplayList list;

    void SetUp() override {
        ASSERT_TRUE(window.Open("overlay test", 540, 960));
        window.SetDevPanel(&panel);
        list.clearColor = engine::Color(0.2f, 0.1f, 0.3f);
    }
    void Send(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&e);
        window.PumpEvents(0, &events, {});
    }
    void Key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        Send(e);
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        Send(e);
    }
    void Frame() { window.Present(list); }
    // Clicks at (x, y) over a few frames so ImGui sees the hover, the press and the release. The
    // move onto the panel may still reach the game (ImGui decides from the frame before), the press
    // and the release must not.
    void Click(int x, int y) {
        Mouse(SDL_MOUSEMOTION, x, y);
        Frame();
        ClearGameEvents();
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Frame();
        Mouse(SDL_MOUSEBUTTONUP, x, y);
        Frame();
    }
    void ClearGameEvents() { events.DispatchQueued(); }
};

TEST_F(ImGuiOverlayTest, F1TogglesTheOverlayAndNeitherKeyReachesTheGame) {
    Frame();
    EXPECT_FALSE(window.overlayVisible());
    Key(SDLK_F1, true);
    Key(SDLK_F1, false);
    EXPECT_TRUE(window.overlayVisible());
    EXPECT_EQ(panel.shown, 1);
    EXPECT_FALSE(events.HasQueued());
    EXPECT_TRUE(window.Present(list));
    EXPECT_TRUE(window.Present(list));  // redrawn every frame while shown
    EXPECT_EQ(panel.drawn, 2);

    // A screenshot draws the overlay's last frame again over the game.
    const fs::path shot = fs::temp_directory_path() / "twofold-overlay-test.png";
    ASSERT_TRUE(window.SaveScreenshot(shot.string()));
    EXPECT_GT(fs::file_size(shot), 0u);
    fs::remove(shot);

    Key(SDLK_F1, true);
    Key(SDLK_F1, false);
    EXPECT_FALSE(window.overlayVisible());
    EXPECT_TRUE(window.Present(list));   // once more, to wipe it off
    EXPECT_FALSE(window.Present(list));  // then nothing changed
    EXPECT_EQ(panel.drawn, 2);
}

TEST_F(ImGuiOverlayTest, ClicksOnTheOverlayAreItsOwnAndOthersGoToTheGame) {
    window.SetOverlayVisible(true);
    Frame();
    Frame();
    // The panel's window starts at (8, 8): its button is just below the title bar.
    Click(40, 40);
    EXPECT_EQ(panel.clicks, 1);
    EXPECT_FALSE(events.HasQueued());

    // Far from the panel the game gets the press and the release.
    Mouse(SDL_MOUSEMOTION, 500, 900);
    Frame();
    ClearGameEvents();
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 900);
    ASSERT_TRUE(events.HasQueued());
    ClearGameEvents();
    EXPECT_EQ(panel.clicks, 1);
}

TEST_F(ImGuiOverlayTest, KeysTypedIntoAFieldStayOutOfTheGameEvenWhenTappedBetweenFrames) {
    window.SetOverlayVisible(true);
    Frame();
    Frame();
    Click(40, 62);  // the text field, under the button
    ClearGameEvents();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "42");
    Send(text);
    Frame();
    // Pressed and released before the next frame: ImGui still sees it once.
    Key(SDLK_BACKSPACE, true);
    Key(SDLK_BACKSPACE, false);
    Frame();
    Frame();
    EXPECT_EQ(panel.typed, "4");
    EXPECT_FALSE(events.HasQueued());

    // Hidden, the overlay takes nothing but its toggle.
    window.SetOverlayVisible(false);
    Key(SDLK_SPACE, true);
    EXPECT_TRUE(events.HasQueued());
}

}  // namespace
