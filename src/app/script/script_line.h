#pragma once
// One line of a scenario script as words: `#` starts a comment, double quotes keep spaces inside a
// word. The parsing alone, so it can be tested and fuzzed without a game.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace twofold::app {

using ScriptArgs = std::vector<std::string>;

// Splits a line into words. nullopt when a quote is left open.
std::optional<ScriptArgs> SplitScriptLine(std::string_view line);
// The words of a script line after its comment is cut off; nullopt as above.
std::optional<ScriptArgs> ParseScriptLine(std::string_view line);

}  // namespace twofold::app
