#include "platform/web/navigator_vibration.h"

#include <emscripten.h>

#include "engine/input/haptics.h"

namespace {

// Browsers without a vibrator (desktops, some phones) have no navigator.vibrate, or refuse it
// until the page has been touched; both are silent.
EM_JS(void, NavigatorVibrate, (int milliseconds), {
    if (self.navigator && navigator.vibrate) navigator.vibrate(milliseconds);
});

}  // namespace

namespace platform::web {

void InstallNavigatorVibration() {
    engine::Haptics::SetVibrator([](int milliseconds) { NavigatorVibrate(milliseconds); });
}

}  // namespace platform::web
