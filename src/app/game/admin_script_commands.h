#pragma once
// The developer tools' actions as script commands, so tests drive them without the overlay:
//   admin screen NAME | admin state NAME | admin ads ACTION | admin sample NAME | admin sample close
//   admin sample-text TEXT | admin overlay on|off
#include "app/script/script_line.h"

namespace twofold::app {

void RegisterAdminScriptCommands();

// The arguments `admin` takes, told apart without a game: an action it knows and one argument
// (on|off for the overlay). Which screen, state, ad action or sample is there is told when it runs.
bool AdminArgsWellFormed(const ScriptArgs& args);

}  // namespace twofold::app
