#pragma once
// The browser's vibrator (navigator.vibrate, on phones) as the engine's device haptics.
namespace platform::web {

void InstallNavigatorVibration();

}  // namespace platform::web
