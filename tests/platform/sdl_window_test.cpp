// The window's input mapping on SDL's dummy video driver (no display needed): window points onto
// the letterboxed canvas at several window sizes and after a resize, mouse, touch and key events
// into engine input events, and window events into the focus, pause and quit callbacks.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "platform/sdl/sdl_window.h"

namespace {

using engine::InputEvent;
using engine::KeyCode;
using engine::Vector2;
using K = InputEvent::Kind;

// Feeds hand-built SDL events straight to SdlWindow::HandleEvent and reads what became of them
// from the event system's queue or from the callbacks, so SDL's own event queue takes no part. The
// builders fill in the fields a test cares about and leave the rest zero. A test calls Open before
// Handle, because the window sits in an optional that is empty until then. Queued events stay
// until DispatchQueued runs, so the tests that loop over cases dispatch at the end of each round
// and the next count starts from nothing.
SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
// The default id 0 stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks a motion that SDL derived
// from a touch.
SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels: x 0.25 in a
// window 1080 wide is pixel 270.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
}
// A non-zero repeat marks the further key-down events SDL sends while a key stays held.
SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}
SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class SdlWindowTest : public engine_test::SceneTest {
  protected:
    // Asked for by name, as a player would choose it: the window opens without a display.
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

    engine::EventSystem events{scene};
    // Empty until Open; declared after events, so it is destroyed before the event system.
    std::optional<platform::SdlWindow> window;

    // Calling it again destroys the previous window before the new one is built, which lets one
    // test go through many sizes.
    void Open(int width, int height) {
        window.emplace();
        ASSERT_TRUE(window->Open("twofold test", width, height)) << SDL_GetError();
    }
    void Handle(const SDL_Event& e, const platform::WindowEvents& handlers = {}) {
        window->HandleEvent(e, &events, handlers);
    }
    const std::vector<InputEvent>& Queued() const { return events.queued(); }
};

// The tolerance of a hundredth of a pixel absorbs float rounding, for instance from the scale of
// 360 / 1080, which has no exact binary form.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

// The window's size, a point in window pixels, and the canvas point it must map to. A point on a
// bar has canvas coordinates outside 0..1080 or 0..1920.
struct LetterboxCase {
    const char* what;
    int width, height;
    int windowX, windowY;
    Vector2 canvas;
};

// The 1080 x 1920 canvas scaled to fit, centred: bars left and right in a wide window, above and
// below in a tall one.
const LetterboxCase kLetterboxCases[] = {
    {"default size, centre", 540, 960, 270, 480, {540, 960}},
    {"default size, top left", 540, 960, 0, 0, {0, 0}},
    {"default size, bottom right", 540, 960, 540, 960, {1080, 1920}},
    {"full size, one to one", 1080, 1920, 123, 1456, {123, 1456}},
    {"smallest window, a third", 360, 640, 120, 160, {360, 480}},
    {"wide, left edge of the picture", 1080, 960, 270, 0, {0, 0}},
    {"wide, centre", 1080, 960, 540, 480, {540, 960}},
    {"wide, right edge of the picture", 1080, 960, 810, 960, {1080, 1920}},
    {"wide, on the left bar", 1080, 960, 100, 480, {-340, 960}},
    {"tall, top edge of the picture", 540, 1200, 0, 120, {0, 0}},
    {"tall, centre", 540, 1200, 270, 600, {540, 960}},
    {"tall, bottom edge of the picture", 540, 1200, 540, 1080, {1080, 1920}},
    {"tall, on the top bar", 540, 1200, 270, 60, {540, -120}},
    {"square, centre", 1000, 1000, 500, 500, {540, 960}},
    {"square, top and bottom edges", 1000, 1000, 500, 1000, {540, 1920}},
};

// The scale is the smaller of width / 1080 and height / 1920, and the space left over is split
// evenly. A 1080 x 960 window gives min(1, 0.5) = 0.5, so the picture is 540 wide with bars of
// (1080 - 540) / 2 = 270. Window x 100 then becomes (100 - 270) / 0.5 = -340: points on a bar are
// carried on past the edge, not clamped to it.
TEST_F(SdlWindowTest, WindowPointsLandOnTheLetterboxedCanvas) {
    for (const LetterboxCase& c : kLetterboxCases) {
        SCOPED_TRACE(c.what);
        Open(c.width, c.height);
        ExpectNear(window->ToCanvasPixels(static_cast<float>(c.windowX), static_cast<float>(c.windowY)),
                   c.canvas);
        // A click there reaches the engine at the same canvas point.
        Handle(Button(SDL_MOUSEBUTTONDOWN, c.windowX, c.windowY));
        ASSERT_EQ(Queued().size(), 1u);
        EXPECT_EQ(Queued()[0].kind, K::PointerDown);
        ExpectNear(Queued()[0].screenPosition, c.canvas);
        events.DispatchQueued();
    }
}

TEST_F(SdlWindowTest, TheMappingFollowsAResize) {
    Open(540, 960);
    ExpectNear(window->ToCanvasPixels(270, 0), {540, 0});
    // No resize event is handed to the window after this, so the mapping has to follow the current
    // size by itself. The same point (270, 0) moves from canvas x 270 / 0.5 = 540 to (270 - 270) /
    // 0.5 = 0, because a left bar of 270 has appeared.
    SDL_SetWindowSize(window->handle(), 1080, 960);
    ExpectNear(window->ToCanvasPixels(270, 0), {0, 0});
    ExpectNear(window->ToCanvasPixels(540, 480), {540, 960});
}

TEST_F(SdlWindowTest, LeftMouseButtonAndMotionBecomeMousePointerEvents) {
    Open(540, 960);
    Handle(Button(SDL_MOUSEBUTTONDOWN, 270, 480));
    Handle(Motion(0, 0));
    Handle(Button(SDL_MOUSEBUTTONUP, 540, 960));
    // Other buttons, and the mouse events SDL makes up from touches (the fingers come separately).
    Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));
    Handle(Button(SDL_MOUSEBUTTONUP, 10, 10, SDL_BUTTON_MIDDLE));
    // If these got through, one tap would count twice, as a finger and as a mouse click.
    Handle(Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    Handle(Motion(10, 10, SDL_TOUCH_MOUSEID));
    // Seven events went in and only the first three may come out. The assert also stops the test
    // before the loop indexes a queue that is too short.
    ASSERT_EQ(Queued().size(), 3u);
    const K kinds[] = {K::PointerDown, K::PointerMove, K::PointerUp};
    const Vector2 positions[] = {{540, 960}, {0, 0}, {1080, 1920}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Queued()[i].kind, kinds[i]) << i;
        // The mouse has pointer id -1, which no finger can have, as finger ids are cut to 31 bits
        // and so are never negative.
        EXPECT_EQ(Queued()[i].pointerId, -1) << i;
        ExpectNear(Queued()[i].screenPosition, positions[i]);
    }
}

TEST_F(SdlWindowTest, FingersBecomePointersOfTheirOwnAcrossTheWholeWindow) {
    Open(1080, 960);  // wide: the picture spans window x 270..810
    Handle(Finger(SDL_FINGERDOWN, 0.25f, 0, 3));
    Handle(Finger(SDL_FINGERMOTION, 0.5f, 0.5f, 3));
    Handle(Finger(SDL_FINGERUP, 0.75f, 1, 3));
    Handle(Finger(SDL_FINGERDOWN, 0.5f, 0.5f, (SDL_FingerID{1} << 40) | 5));  // ids keep 31 bits
    ASSERT_EQ(Queued().size(), 4u);
    EXPECT_EQ(Queued()[0].kind, K::PointerDown);
    EXPECT_EQ(Queued()[1].kind, K::PointerMove);
    EXPECT_EQ(Queued()[2].kind, K::PointerUp);
    // Fractions are taken of the whole window, bars included: 0.25 * 1080 = 270 is the picture's
    // left edge, so canvas x 0, and 0.75 * 1080 = 810 is its right edge, so canvas x 1080.
    ExpectNear(Queued()[0].screenPosition, {0, 0});
    ExpectNear(Queued()[1].screenPosition, {540, 960});
    ExpectNear(Queued()[2].screenPosition, {1080, 1920});
    EXPECT_EQ(Queued()[0].pointerId, 3);
    // Bit 40 of the id falls away and the low bits leave 5.
    EXPECT_EQ(Queued()[3].pointerId, 5);
}

TEST_F(SdlWindowTest, KeysAreMappedAndRepeatsDropped) {
    Open(540, 960);
    // Android's back button arrives as SDLK_AC_BACK and must act as Escape. Letters, digits and
    // function keys are checked at both ends of their runs, where a mapping by offset would go
    // wrong first.
    struct {
        SDL_Keycode sym;
        KeyCode key;
    } const keys[] = {{SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
                      {SDLK_SPACE, KeyCode::Space},   {SDLK_RETURN, KeyCode::Return},
                      {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
                      {SDLK_0, KeyCode::Alpha0},      {SDLK_9, KeyCode::Alpha9},
                      {SDLK_F1, KeyCode::F1},         {SDLK_F12, KeyCode::F12},
                      {SDLK_LEFT, KeyCode::Left},     {SDLK_DOWN, KeyCode::Down}};
    for (const auto& k : keys) {
        Handle(Key(SDL_KEYDOWN, k.sym));
        Handle(Key(SDL_KEYDOWN, k.sym, 1));  // held down
        Handle(Key(SDL_KEYUP, k.sym));
        // Three events went in; the repeated key-down must leave nothing in the queue.
        ASSERT_EQ(Queued().size(), 2u) << KeyCodeName(k.key);
        EXPECT_EQ(Queued()[0].kind, K::KeyDown);
        EXPECT_EQ(Queued()[1].kind, K::KeyUp);
        EXPECT_EQ(Queued()[0].key, k.key) << KeyCodeName(k.key);
        EXPECT_EQ(Queued()[1].key, k.key) << KeyCodeName(k.key);
        events.DispatchQueued();
    }
}

TEST_F(SdlWindowTest, WindowEventsReachTheirCallbacks) {
    Open(540, 960);
    std::vector<std::string> calls;
    platform::WindowEvents handlers;
    handlers.focus = [&](bool gained) { calls.push_back(gained ? "focus gained" : "focus lost"); };
    handlers.pause = [&](bool paused) { calls.push_back(paused ? "paused" : "resumed"); };
    handlers.quit = [&] { calls.push_back("quit"); };
    Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST), handlers);
    Handle(Window(SDL_WINDOWEVENT_MINIMIZED), handlers);
    Handle(Window(SDL_WINDOWEVENT_RESTORED), handlers);
    Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED), handlers);
    // An expose has no callback, so it must add nothing between "focus gained" and "quit" in the
    // list below.
    Handle(Window(SDL_WINDOWEVENT_EXPOSED), handlers);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Handle(quit, handlers);
    // Comparing the whole list checks the order and the number of calls too, so a callback made
    // twice would fail.
    EXPECT_EQ(calls, (std::vector<std::string>{"focus lost", "paused", "resumed", "focus gained", "quit"}));

    // Without callbacks or an event system nothing is called and nothing breaks.
    Handle(quit);
    Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // Here the handlers are set but the event system is null, so the click has nowhere to go and
    // the fixture's queue must stay empty.
    window->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 1, 1), nullptr, handlers);
    EXPECT_TRUE(Queued().empty());
}

}  // namespace
