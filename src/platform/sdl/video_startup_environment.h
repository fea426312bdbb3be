#pragma once
// The environment SDL's video start-up sees. Two look-ups behind it cost far more than they give a
// game that takes no typed text:
//   - Xlib reads the locale's whole Compose table (thousands of lines) for its input method;
//   - without a session bus to connect to, libdbus "autolaunches" one: it forks the whole game to
//     run dbus-launch, which, where installed, starts a bus of its own for the display (with no
//     screensaver or input-method service on it) that outlives the game.
// Unless the player set them, both are switched off for the duration of the start-up only (this
// process alone; the variables are as they were afterwards).
#include <string>

namespace platform {

class VideoStartupEnvironment {
  public:
    VideoStartupEnvironment();
    ~VideoStartupEnvironment();
    VideoStartupEnvironment(const VideoStartupEnvironment&) = delete;
    VideoStartupEnvironment& operator=(const VideoStartupEnvironment&) = delete;

    // Whether libdbus would autolaunch a session bus: no address is set and the per-user bus of
    // the runtime folder (`runtimeDir`/bus, which it tries first) is not there.
    static bool WouldAutolaunchSessionBus(const char* address, const char* runtimeDir);

  private:
    bool compose_set_ = false;
    bool bus_set_ = false;
};

}  // namespace platform
