/*
 * Splits a script line into words in one pass, after cutting off its comment.
 */
#include "app/script/script_line.h"

namespace twofold::app {

std::optional<ScriptArgs> SplitScriptLine(std::string_view line) {
    ScriptArgs words;
    std::string cur;
    // any marks a word as begun even while cur is empty, so "" gives an empty word while repeated
    // spaces give none.
    bool quoted = false, any = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\r')) {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            cur += c;
            any = true;
        }
    }
    // An open quote would silently swallow the rest of the line into one word.
    if (quoted) return std::nullopt;
    if (any) words.push_back(cur);
    return words;
}

std::optional<ScriptArgs> ParseScriptLine(std::string_view line) {
    // The cut ignores quotes, so a # inside them starts a comment too.
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    return SplitScriptLine(line);
}

}  // namespace twofold::app
