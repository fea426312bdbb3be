#pragma once
// The developer tools' actions as script commands, so tests drive them without the overlay:
//   admin screen NAME | admin state NAME | admin ads ACTION | admin sample NAME | admin sample close
//   admin sample-text TEXT | admin overlay on|off
namespace twofold::app {

void RegisterAdminScriptCommands();

}  // namespace twofold::app
