/*
 * Turns script words into host input and picks the button that a press by name may hit. A handler
 * checks its words before it touches the host, so a malformed line changes nothing, and it answers
 * with a ScriptStatus that ScriptRunner::Run turns into the next line or the end of the run. The
 * press command goes through FindButtonToPress, which shares its TapTest with PressableButtons, so
 * both judge a covered or off-screen button on a canvas alike. The handlers become reachable once
 * RegisterBuiltinCommands has put them in the runner's table.
 */
#include "app/script/builtin_commands.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "app/script/script_runner.h"
#include "engine/app/application.h"
#include "engine/canvas/canvas.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/draw_order.h"

namespace twofold::app {
namespace {

// The whole word must be a finite number: "12px" stops at the p and is refused, an empty word
// gives an error code, and "inf" or "nan" parse but fail the isfinite test. After a refusal out
// may still hold a value, 12 in the first case, so callers must look at the result first.
bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

ScriptStatus Wait(ScriptContext& ctx, const ScriptArgs& args) {
    double s = 0;
    if (args.size() != 1 || !ParseNumber(args[0], s) || s < 0 || s > 86400)
        return ScriptStatus::Fail("usage: wait SECONDS");
    // Ok here does not prove that time has passed: WebHost::RunFor only stores a refusal, which
    // twofold_script collects after the run.
    ctx.host.RunFor(s);
    return ScriptStatus::Ok();
}

ScriptStatus Tap(ScriptContext& ctx, const ScriptArgs& args) {
    double x = 0, y = 0;
    if (args.size() != 2 || !ParseNumber(args[0], x) || !ParseNumber(args[1], y))
        return ScriptStatus::Fail("usage: tap X Y");
    // The far edges count as inside, so x equal to the canvas width passes.
    if (x < 0 || y < 0 || x > engine::kReferenceCanvasSize.x || y > engine::kReferenceCanvasSize.y)
        return ScriptStatus::Fail("the point is outside the 1080 x 1920 canvas");
    ctx.host.Tap({static_cast<float>(x), static_cast<float>(y)});
    return ScriptStatus::Ok();
}

ScriptStatus Drag(ScriptContext& ctx, const ScriptArgs& args) {
    double v[4] = {};
    if (args.size() != 4) return ScriptStatus::Fail("usage: drag X1 Y1 X2 Y2");
    // Parsing is finished before the ranges are checked, so "drag 9999 0 0 abc" reports the usage
    // and not a point outside the canvas.
    for (size_t i = 0; i < 4; ++i)
        if (!ParseNumber(args[i], v[i])) return ScriptStatus::Fail("usage: drag X1 Y1 X2 Y2");
    // Even places hold x and odd ones y: v[2] is measured against the width, v[3] against the
    // height.
    for (size_t i = 0; i < 4; ++i)
        if (v[i] < 0 || v[i] > (i % 2 == 0 ? engine::kReferenceCanvasSize.x : engine::kReferenceCanvasSize.y))
            return ScriptStatus::Fail("the point is outside the 1080 x 1920 canvas");
    ctx.host.Drag({static_cast<float>(v[0]), static_cast<float>(v[1])},
                  {static_cast<float>(v[2]), static_cast<float>(v[3])});
    return ScriptStatus::Ok();
}

ScriptStatus Press(ScriptContext& ctx, const ScriptArgs& args) {
    if (args.empty()) return ScriptStatus::Fail("usage: press NAME");
    std::string name = args[0];
    // The line was already split at spaces, so an unquoted press Play Again arrives as two words
    // and is joined again with single spaces. A name with a double space in it has to be quoted.
    for (size_t i = 1; i < args.size(); ++i) name += " " + args[i];
    engine::Button* button = FindButtonToPress(ctx.host.scene(), name);
    if (!button) return ScriptStatus::Fail("no visible, interactable button named \"" + name + "\"");
    ctx.host.PressButton(*button);
    ctx.host.Step();
    return ScriptStatus::Ok();
}

// pad add|remove [ID], pad press BUTTON [ID], pad stick X Y [ID]; ID defaults to 0.
ScriptStatus Pad(ScriptContext& ctx, const ScriptArgs& args) {
    const auto usage =
        ScriptStatus::Fail("usage: pad add|remove [ID] | pad press BUTTON [ID] | pad stick X Y [ID]");
    if (args.empty()) return usage;
    const std::string& verb = args[0];
    // The index of the optional ID is also the number of words required before it. For "pad stick
    // 0.5 -1 2" it is 3: four words are allowed, and args[3] is the ID 2. An unknown verb gets 1
    // and is turned down in the last branch.
    const size_t idAt = verb == "press" ? 2 : verb == "stick" ? 3 : 1;
    if (args.size() < idAt || args.size() > idAt + 1) return usage;
    double id = 0;
    if (args.size() == idAt + 1 &&
        (!ParseNumber(args[idAt], id) || id < 0 || id > 1000 || id != std::floor(id)))
        return ScriptStatus::Fail("the controller id is a whole number 0..1000");
    // The cast loses nothing, because fractions and values outside 0..1000 were refused above; an
    // omitted ID leaves 0.
    const int pad = static_cast<int>(id);
    if (verb == "add" || verb == "remove") {
        ctx.host.PadConnected(pad, verb == "add");
    } else if (verb == "press") {
        const engine::PadButton button = engine::PadButtonFromName(args[1]);
        if (button == engine::PadButton::None)
            return ScriptStatus::Fail("unknown button \"" + args[1] + "\"");
        ctx.host.PadButton(pad, button);
    } else if (verb == "stick") {
        double x = 0, y = 0;
        // Each axis is limited by itself, so a corner such as 1 1 is accepted although it lies
        // outside the unit circle.
        if (!ParseNumber(args[1], x) || !ParseNumber(args[2], y) || std::abs(x) > 1 || std::abs(y) > 1)
            return ScriptStatus::Fail("the stick goes from -1 to 1 on each axis");
        ctx.host.PadStick(pad, static_cast<float>(x), static_cast<float>(y));
    } else {
        return usage;
    }
    return ScriptStatus::Ok();
}

ScriptStatus Key(ScriptContext& ctx, const ScriptArgs& args) {
    if (args.size() != 1) return ScriptStatus::Fail("usage: key NAME");
    const engine::KeyCode key = engine::KeyCodeFromName(args[0]);
    if (key == engine::KeyCode::None) return ScriptStatus::Fail("unknown key \"" + args[0] + "\"");
    ctx.host.Key(key);
    return ScriptStatus::Ok();
}

ScriptStatus Focus(ScriptContext& ctx, const ScriptArgs& args) {
    // Just these two exact, lower-case words get through, so one comparison with "gained" is
    // enough below.
    if (args.size() != 1 || (args[0] != "lost" && args[0] != "gained"))
        return ScriptStatus::Fail("usage: focus lost|gained");
    ctx.host.Focus(args[0] == "gained");
    ctx.host.Step();
    return ScriptStatus::Ok();
}

ScriptStatus Pause(ScriptContext& ctx, const ScriptArgs& args) {
    if (args.size() != 1 || (args[0] != "on" && args[0] != "off"))
        return ScriptStatus::Fail("usage: pause on|off");
    ctx.host.Pause(args[0] == "on");
    ctx.host.Step();
    return ScriptStatus::Ok();
}

ScriptStatus Quit(ScriptContext&, const ScriptArgs& args) {
    if (!args.empty()) return ScriptStatus::Fail("usage: quit");
    // Two signals are needed: the request is what a host's loop checks, as WebHost::Tick does,
    // while Stop makes the runner leave the script with a successful result, skipping the lines
    // after it.
    engine::Application::Quit();
    return ScriptStatus::Stop();
}

ScriptStatus Screenshot(ScriptContext& ctx, const ScriptArgs& args) {
    if (args.size() != 1) return ScriptStatus::Fail("usage: screenshot FILE");
    // The host reports failure by its return value; WebHost returns false for any path, so this
    // command fails in a browser.
    if (!ctx.host.Screenshot(args[0])) return ScriptStatus::Fail("could not write " + args[0]);
    return ScriptStatus::Ok();
}

}  // namespace

// Called from the runner's Table() on first use. AddCommand enters Table() again, which works
// because the flag there is set before this call; set afterwards, the two would recurse without
// end.
void RegisterBuiltinCommands() {
    ScriptRunner::AddCommand("wait", "wait SECONDS  advances the game clock (headless: at once)", Wait);
    ScriptRunner::AddCommand("tap", "tap X Y  taps reference-canvas pixels, origin top left", Tap);
    ScriptRunner::AddCommand("drag", "drag X1 Y1 X2 Y2  presses, moves over ten frames and releases", Drag);
    ScriptRunner::AddCommand(
        "press", "press NAME  clicks the visible, interactable button of that object name", Press);
    ScriptRunner::AddCommand("key", "key NAME  presses and releases a key (Escape, Space, T, ...)", Key);
    ScriptRunner::AddCommand(
        "pad",
        "pad add|remove [ID], pad press BUTTON [ID], pad stick X Y [ID]  a game controller "
        "(buttons A B X Y Start Back Up Down Left Right; the stick -1..1, y down)",
        Pad);
    ScriptRunner::AddCommand("focus", "focus lost|gained  the application loses or gains focus", Focus);
    ScriptRunner::AddCommand("pause", "pause on|off  the application is paused or resumed", Pause);
    ScriptRunner::AddCommand("quit", "quit  ends the run", Quit);
    ScriptRunner::AddCommand("screenshot", "screenshot FILE  writes the current picture as PNG", Screenshot);
}

namespace {

// A player's tap at the centre of the button would reach it: nothing drawn above it there (a
// popup's backdrop, say) takes the pointer first. Without an event system nothing is in the way.
// The hit-test targets are gathered once per search, on its first candidate.
class TapTest {
  public:
    bool Reaches(const engine::Button& button) {
        const engine::EventSystem* events = engine::EventSystem::current();
        // This comes before the screen test, so without an event system a button beside the screen
        // counts as reachable too.
        if (!events) return true;
        // The targets are a snapshot that is not refreshed, so a TapTest should serve one search
        // and not be kept across frames.
        if (!targets_) targets_.emplace(events->Targets());
        const engine::Transform* t = button.transform();
        const engine::Vector2 centre = t->localToWorld().Apply(t->rect().center());
        if (!OnScreen(button, centre)) return false;
        const engine::Graphic* hit = targets_->Raycast(centre);
        // The hit is often a child of the button, such as its label, so the walk goes up through
        // the parents. With no hit the loop does not run and the button counts as unreachable.
        for (const engine::GameObject* go = hit ? hit->gameObject() : nullptr; go; go = go->parent())
            if (go == button.gameObject()) return true;
        return false;
    }

  private:
    // Inside the top-most canvas's rect, which is the screen: a menu page slid aside (its buttons
    // beside the screen, where nothing covers them) takes no tap.
    static bool OnScreen(const engine::Button& button, engine::Vector2 centre) {
        const engine::Canvas* root = nullptr;
        // The walk does not stop at the first canvas: each one further up overwrites root, so a
        // nested canvas gives way to the outermost.
        for (const engine::GameObject* go = button.gameObject(); go; go = go->parent())
            if (const auto* c = go->GetComponent<engine::Canvas>()) root = c;
        if (!root) return true;
        const engine::Transform* ct = root->transform();
        // The centre is in world space and the rect in the canvas's own, so the point is taken
        // back through the inverse before the test.
        return ct->rect().Contains(ct->localToWorld().Inverse().Apply(centre));
    }
    std::optional<engine::RaycastTargets> targets_;
};

}  // namespace

engine::Button* FindButtonToPress(const engine::Scene& scene, std::string_view name) {
    // Overwritten by each later match, so the last one visited wins; in drawing order that is the
    // one in front.
    engine::Button* top = nullptr;
    TapTest tap;
    for (const engine::Canvas* canvas : engine::CanvasesInDrawOrder(scene)) {
        engine::VisitInDrawOrder(*canvas->gameObject(), [&](const engine::GameObject& go) {
            if (go.name() != name) return;
            // The tap test stands last because it is the costly one: it may gather the targets and
            // cast a ray, and a failed earlier test skips it.
            for (engine::Button* b : go.GetComponents<engine::Button>())
                if (b->IsInteractable() && engine::GroupAlpha(*b) > 0 && tap.Reaches(*b)) top = b;
        });
    }
    if (top) return top;
    // Buttons outside any canvas still count (scripts may drive them), lowest priority.
    // The name is compared first: a type test on every component of the scene costs far more.
    for (const auto& root : scene.roots())
        root->VisitSubtree(false, [&](const engine::GameObject* go) {
            if (go->name() != name) return true;
            // The canvas check keeps out buttons that the first pass turned down as covered or off
            // screen; without it they would be found here, where no tap test is made.
            for (engine::Button* b : go->GetComponents<engine::Button>())
                if (!go->GetComponentInParent<engine::Canvas>() && b->IsInteractable() &&
                    engine::GroupAlpha(*b) > 0)
                    top = b;
            return true;
        });
    return top;
}

// Applies the first pass of FindButtonToPress without the name. Buttons outside a canvas are left
// out, so a script can press some that this list lacks. The pointers refer to components of the
// scene and do not own them.
std::vector<engine::Button*> PressableButtons(const engine::Scene& scene) {
    std::vector<engine::Button*> out;
    TapTest tap;
    for (const engine::Canvas* canvas : engine::CanvasesInDrawOrder(scene)) {
        engine::VisitInDrawOrder(*canvas->gameObject(), [&](const engine::GameObject& go) {
            for (engine::Button* b : go.GetComponents<engine::Button>())
                if (b->IsInteractable() && engine::GroupAlpha(*b) > 0 && tap.Reaches(*b)) out.push_back(b);
        });
    }
    return out;
}

}  // namespace twofold::app
