/*
 * Maps the script words after `admin` onto the button lists, sample scenes and ad actions of the
 * developer tools. Admin picks a branch by the first word, hands the second to the tool behind it
 * and turns a refusal into a Fail, for screens, states and samples with the names that exist.
 * AdminArgsWellFormed judges the same words without touching a game, so an action added to one of
 * the two functions has to be added to the other.
 */
#include "app/game/admin_script_commands.h"

#include <string>

#include "app/script/script_runner.h"
#include "tools/admin/admin_tools.h"
#include "tools/admin/game_manager_admin.h"
#include "tools/admin/ui_admin.h"
#include "tools/samples/sample_scenes.h"

namespace twofold::app {
namespace {

// The separator goes in once `out` holds text, so two labels give "A, B" and an empty list gives
// an empty string.
std::string Names(const tools::AdminButtons& buttons) {
    std::string out;
    for (const tools::AdminButton& b : buttons) out += (out.empty() ? "" : ", ") + b.label;
    return out;
}

ScriptStatus Admin(ScriptContext& ctx, const ScriptArgs& args) {
    if (args.size() != 2)
        return ScriptStatus::Fail("usage: admin screen|state|ads|sample|sample-text|overlay ARGUMENT");
    const std::string& what = args[0];
    const std::string& arg = args[1];
    if (what == "screen") {
        tools::UIAdmin screens;
        // The buttons are refreshed before the lookup because ClickByLabel and the failure text
        // both read the list of this local object.
        screens.RefreshButtons();
        tools::CloseSample();  // as the overlay does: a sample would hide the screen
        if (!tools::ClickByLabel(screens.UIButtons(), arg))
            return ScriptStatus::Fail("no screen \"" + arg + "\" is registered (" +
                                      Names(screens.UIButtons()) + ")");
        return ScriptStatus::Ok();
    }
    if (what == "state") {
        tools::GameManagerAdmin states;
        states.RefreshButtons();
        // The sample is closed before the label is looked up, so an unknown state name still
        // leaves no sample open.
        tools::CloseSample();
        if (!tools::ClickByLabel(states.UIButtons(), arg))
            return ScriptStatus::Fail("no game state \"" + arg + "\" (" + Names(states.UIButtons()) + ")");
        return ScriptStatus::Ok();
    }
    if (what == "ads") {
        const tools::AdminTools ads;
        if (!ads.Run(arg))
            return ScriptStatus::Fail("unknown ad action \"" + arg +
                                      "\" (banner-request, banner-show, banner-destroy, interstitial-load, "
                                      "interstitial, video, testmode)");
        return ScriptStatus::Ok();
    }
    if (what == "sample") {
        // Tested before the lookup, so a sample scene named "close" could not be opened through
        // this command.
        if (arg == "close") {
            tools::CloseSample();
            return ScriptStatus::Ok();
        }
        if (!tools::OpenSample(arg)) {
            std::string names;
            for (const tools::SampleScene& s : tools::SampleScenes())
                names += (names.empty() ? "" : ", ") + s.name;
            return ScriptStatus::Fail("no sample \"" + arg + "\" (" + names + ")");
        }
        return ScriptStatus::Ok();
    }
    if (what == "sample-text") {
        if (!tools::SendSampleText(arg)) return ScriptStatus::Fail("the open sample has no text field");
        return ScriptStatus::Ok();
    }
    if (what == "overlay") {
        // Other words are refused here because the comparison below would take a typo such as
        // "onn" for off.
        if (arg != "on" && arg != "off") return ScriptStatus::Fail("usage: admin overlay on|off");
        ctx.host.SetDevPanelVisible(arg == "on");
        return ScriptStatus::Ok();
    }
    return ScriptStatus::Fail("unknown admin action \"" + what + "\"");
}

}  // namespace

bool AdminArgsWellFormed(const ScriptArgs& args) {
    if (args.size() != 2) return false;
    const std::string& what = args[0];
    if (what == "overlay") return args[1] == "on" || args[1] == "off";
    // The second word is not judged for these actions: `admin screen Nowhere` is well formed and
    // fails when it runs.
    return what == "screen" || what == "state" || what == "ads" || what == "sample" || what == "sample-text";
}

void RegisterAdminScriptCommands() {
    ScriptRunner::AddCommand(
        "admin", "admin screen|state|ads|sample|sample-text|overlay ARGUMENT  the developer tools' actions",
        Admin);
}

}  // namespace twofold::app
