// What SDL's video start-up sees of the environment: the Compose table and the session bus's
// autolaunch are off while it runs unless the player set them, and everything is as it was after.
#include "platform/sdl/video_startup_environment.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace {

using platform::VideoStartupEnvironment;

// Sets (or unsets) a variable for one test and puts back what was there.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::optional<std::string> Get(const char* name) {
    const char* v = getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

TEST(VideoStartupEnvironment, AutolaunchesOnlyWithoutAnAddressOrAPerUserBus) {
    const test_support::TempDir withBus, withoutBus;
    std::ofstream(withBus.path() / "bus") << "";  // stands in for the socket
    const std::string bus = withBus.path().string(), none = withoutBus.path().string();
    struct Case {
        const char* address;
        const char* runtimeDir;
        bool autolaunch;
    };
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", nullptr, false},
        {"unix:path=/run/user/1000/bus", none.c_str(), false},
        {nullptr, bus.c_str(), false},
        {"", bus.c_str(), false},
        {nullptr, none.c_str(), true},
        {nullptr, nullptr, true},
        {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VideoStartupEnvironment::WouldAutolaunchSessionBus(c.address, c.runtimeDir), c.autolaunch)
            << (c.address ? c.address : "null") << " / " << (c.runtimeDir ? c.runtimeDir : "null");
}

TEST(VideoStartupEnvironment, SwitchesOffOnlyWhatThePlayerLeftUnsetAndRestoresIt) {
    const test_support::TempDir runtime;
    const ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
    {
        const ScopedVariable compose("XCOMPOSEFILE", nullptr), address("DBUS_SESSION_BUS_ADDRESS", nullptr);
        {
            const VideoStartupEnvironment during;
            EXPECT_EQ(Get("XCOMPOSEFILE"), "/dev/null");
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
        }
        // Left set, they would reach programs the game starts (the browser behind a web link).
        EXPECT_EQ(Get("XCOMPOSEFILE"), std::nullopt);
        EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), std::nullopt);
    }
    {
        const ScopedVariable compose("XCOMPOSEFILE", "/home/p/.XCompose"),
            address("DBUS_SESSION_BUS_ADDRESS", "unix:path=/tmp/bus");
        {
            const VideoStartupEnvironment during;
            EXPECT_EQ(Get("XCOMPOSEFILE"), "/home/p/.XCompose");
            EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/tmp/bus");
        }
        EXPECT_EQ(Get("XCOMPOSEFILE"), "/home/p/.XCompose");
        EXPECT_EQ(Get("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/tmp/bus");
    }
}

}  // namespace
