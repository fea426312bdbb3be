/*
 * Decides whether a recorded script line may be run, by an allow list: a command missing from the
 * table is refused, whatever it does. ReplayToolRefusal checks a single line, from its form to its
 * command and then its arguments, and ReplayToolsRefusal applies it to the tool events of a whole
 * replay. Both answer with a reason, so an empty result means yes.
 */
#include "app/recording/replay_tools.h"

#include <functional>
#include <map>

#include "app/game/admin_script_commands.h"
#include "app/game/game_script_commands.h"
#include "app/script/script_line.h"

namespace twofold::app {
namespace {

using ArgsCheck = std::function<bool(const ScriptArgs&)>;

// Maps each command name to a check of the words after it; a new recorded edit needs an entry here
// before replays can repeat it.
const std::map<std::string, ArgsCheck, std::less<>>& AllowedTools() {
    static const std::map<std::string, ArgsCheck, std::less<>> allowed = {
        {"place", [](const ScriptArgs& a) { return ReadSlotEditArgs(a).has_value(); }},
        {"set-block", [](const ScriptArgs& a) { return ReadSlotEditArgs(a).has_value(); }},
        {"queue", [](const ScriptArgs& a) { return ReadQueueArgs(a).has_value(); }},
        {"admin", AdminArgsWellFormed},
        {"ad", [](const ScriptArgs& a) { return a.size() == 1 && a[0] == "close"; }},
    };
    return allowed;
}

}  // namespace

std::optional<std::string> ReplayToolRefusal(const std::string& line) {
    // One record is one line: the script runner would run each line of a text as a command.
    if (line.find_first_of(std::string("\n\0", 2)) != std::string::npos) return "it holds more than one line";
    const std::optional<ScriptArgs> words = ParseScriptLine(line);
    if (!words) return "a double quote is not closed";
    if (words->empty()) return "it holds no command";
    const auto allowed = AllowedTools().find(words->front());
    if (allowed == AllowedTools().end())
        return "\"" + words->front() + "\" is not an edit a replay may repeat";
    // The check sees the words without the command: `ad close` passes {"close"}, and a bare `ad`
    // passes an empty list and is refused.
    const ScriptArgs args(words->begin() + 1, words->end());
    if (!allowed->second(args)) return "the arguments of \"" + words->front() + "\" do not fit it";
    return std::nullopt;
}

std::optional<std::string> ReplayToolsRefusal(const replay::ReplayFile& replay) {
    for (const replay::ReplayEvent& e : replay.events) {
        if (e.kind != replay::ReplayEventKind::Tool) continue;
        if (auto why = ReplayToolRefusal(e.text))
            return "the recorded edit on frame " + std::to_string(e.frame) + " may not run: " + *why;
    }
    return std::nullopt;
}

}  // namespace twofold::app
