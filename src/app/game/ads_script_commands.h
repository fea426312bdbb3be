#pragma once
// Script commands and dump sections of the outside services: `ad close`, the `ad` condition of
// `until`, and the dump's `ads` and `opened` sections.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/script/script_runner.h"

namespace twofold::app {

// Registers `ad` and starts collecting ad messages of the scene's ads manager.
void RegisterAdsScriptCommands();
// "ad PLACEMENT STATE": a full-screen placement's state. Returns the words taken, 0 on an error.
size_t ParseAdCondition(const ScriptArgs& args, std::function<bool()>& out, std::string& error);
// Since the previous call: banner, placement states, counters, messages.
nlohmann::json AdsDumpJson();
// Addresses opened since the previous call.
nlohmann::json OpenedDumpJson();
// Analytics events logged since the previous call, each with its parameters.
nlohmann::json AnalyticsDumpJson();
// The remote settings in use (`nav_User`).
nlohmann::json RemoteDumpJson();

}  // namespace twofold::app
