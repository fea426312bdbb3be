#pragma once
// What the screens show, for the state dump and scenario checks:
//   {"stack": ["Main", "Pause"],          Popup/Scene stack, bottom first
//    "normal": ["Loading"],               Normal screens shown, in order of showing
//    "toasts": [{"text": ..., "type": "Success"}],   toasts on screen, top row first
//    "dialog": {"title": ..., "message": ...}}       only while the yes/no dialog shows
#include <nlohmann/json.hpp>

namespace twofold {

namespace Kelvor::UI {

nlohmann::json ScreensView();

}  // namespace Kelvor::UI

}  // namespace twofold
