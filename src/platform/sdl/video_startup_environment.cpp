/*
 * Sets up to two environment variables in the constructor and removes them in the destructor, so
 * the object must exist before SDL's video starts and until it is up.
 */
#include "platform/sdl/video_startup_environment.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace platform {

namespace {
constexpr const char* kCompose = "XCOMPOSEFILE";
constexpr const char* kBus = "DBUS_SESSION_BUS_ADDRESS";
}  // namespace

bool VideoStartupEnvironment::WouldAutolaunchSessionBus(const char* address, const char* runtimeDir) {
    // An empty address counts as none, which is why the constructor's setenv must overwrite.
    if (address && *address) return false;
    if (!runtimeDir || !*runtimeDir) return true;
    // With the error code, a failed check does not throw.
    std::error_code ec;
    return !std::filesystem::exists(std::filesystem::path(runtimeDir) / "bus", ec);
}

VideoStartupEnvironment::VideoStartupEnvironment() {
    if (!getenv(kCompose)) compose_set_ = setenv(kCompose, "/dev/null", 0) == 0;
    // An address of a transport libdbus does not know: the connection fails at once.
    if (WouldAutolaunchSessionBus(getenv(kBus), getenv("XDG_RUNTIME_DIR")))
        bus_set_ = setenv(kBus, "disabled:", 1) == 0;
}

VideoStartupEnvironment::~VideoStartupEnvironment() {
    // Only what the constructor managed to set is removed.
    if (compose_set_) unsetenv(kCompose);
    if (bus_set_) unsetenv(kBus);
}

}  // namespace platform
