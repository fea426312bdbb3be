#pragma once
// Scenario scripts: one command a line, `#` starts a comment. A command that fails ends the run
// with its line number. Commands live in one table that later code extends:
//
//   app::ScriptRunner::AddCommand("state", "state FILE  writes the game state as JSON",
//       [](app::ScriptContext& ctx, const app::ScriptArgs& args) -> app::ScriptStatus {
//           if (args.size() != 1) return app::ScriptStatus::Fail("usage: state FILE");
//           ...
//           return app::ScriptStatus::Ok();
//       });
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/host.h"
#include "app/script/script_line.h"

namespace twofold::app {

struct ScriptStatus {
    bool ok = true;
    std::string error;
    bool stop = false;  // ends the script successfully (quit)
    static ScriptStatus Ok() { return {}; }
    static ScriptStatus Fail(std::string message) { return {false, std::move(message), false}; }
    static ScriptStatus Stop() { return {true, {}, true}; }
};

struct ScriptContext {
    Host& host;
    int line = 0;
    std::string file;
};

using ScriptCommand = std::function<ScriptStatus(ScriptContext&, const ScriptArgs&)>;

struct ScriptResult {
    bool ok = true;
    int line = 0;         // the failing line (1-based), 0 when ok
    std::string message;  // "FILE:LINE: what went wrong"
};

class ScriptRunner {
  public:
    explicit ScriptRunner(Host& host) : host_(host) {}

    // Adds (or replaces) a command for every runner. `usage` is shown by the README and errors.
    static void AddCommand(std::string name, std::string usage, ScriptCommand handler);
    static std::vector<std::pair<std::string, std::string>> Commands();  // name, usage

    ScriptResult RunFile(const std::string& path);
    ScriptResult Run(std::string_view text, const std::string& name = "script");

  private:
    Host& host_;
};

}  // namespace twofold::app
