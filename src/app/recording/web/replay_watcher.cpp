// The browser's form: a page starts no second program, so a kept replay is not played here.
#include "app/recording/replay_watcher.h"

namespace twofold::app {

bool WatchReplayInOwnWindow(const std::string& /*path*/) {
    return false;
}

}  // namespace twofold::app
