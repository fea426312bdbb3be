#include "app/script/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "app/script/builtin_commands.h"
#include "engine/io/atomic_file.h"

namespace twofold::app {
namespace {

struct Entry {
    std::string usage;
    ScriptCommand handler;
};

using CommandTable = std::map<std::string, Entry, std::less<>>;

// The built-in commands are added on first use, so a command added by later code at start-up can
// replace one of them. Main thread only.
CommandTable& Table() {
    static CommandTable table;
    static bool builtins = false;
    if (!builtins) {
        // Set before registering, because each AddCommand in there calls Table() again and would
        // otherwise recurse without end.
        builtins = true;
        RegisterBuiltinCommands();
    }
    return table;
}

bool IsDirectEdit(const std::string& command) {
    return command == "place" || command == "set-block" || command == "queue" || command == "admin" ||
           command == "ad";
}

}  // namespace

void ScriptRunner::AddCommand(std::string name, std::string usage, ScriptCommand handler) {
    Table()[std::move(name)] = {std::move(usage), std::move(handler)};
}

std::vector<std::pair<std::string, std::string>> ScriptRunner::Commands() {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, e] : Table()) out.emplace_back(name, e.usage);
    return out;
}

ScriptResult ScriptRunner::RunFile(const std::string& path) {
    auto text = engine::ReadWholeFile(path);
    if (!text) return {false, 0, path + ": the script cannot be read"};
    return Run(*text, path);
}

ScriptResult ScriptRunner::Run(std::string_view text, const std::string& name) {
    ScriptContext ctx{host_, 0, name};
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++ctx.line;
        auto fail = [&](const std::string& message) {
            return ScriptResult{false, ctx.line, name + ":" + std::to_string(ctx.line) + ": " + message};
        };
        std::optional<ScriptArgs> split = ParseScriptLine(line);
        if (!split) return fail("a double quote is not closed");
        ScriptArgs& words = *split;
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        const std::string command = words.front();
        words.erase(words.begin());
        auto& table = Table();
        auto it = table.find(command);
        if (it == table.end()) return fail("unknown command \"" + command + "\"");
        // Commands that edit the game directly, not through its input, are recorded as they are,
        // before they run (one may run a frame); one that fails changed nothing and is taken back.
        const bool recorded = host_.recorder() && IsDirectEdit(command);
        if (recorded) host_.recorder()->NoteTool(std::string(line));
        ScriptStatus status = it->second.handler(ctx, words);
        if (!status.ok) {
            if (recorded) host_.recorder()->WithdrawTool(std::string(line));
            return fail(command + ": " + status.error);
        }
        if (status.stop) break;
        if (end == text.size()) break;
    }
    return {};
}

}  // namespace twofold::app
