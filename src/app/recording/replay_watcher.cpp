/*
 * Starts a second copy of the running program to play a replay and returns without waiting for it.
 * The process ids are kept in one list for the whole run, and ended ones are collected at the next
 * call.
 */
#include "app/recording/replay_watcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "app/install/asset_location.h"
#include "engine/log/log.h"

extern char** environ;

namespace twofold::app {
namespace {

// Watchers started by this run; each is reaped once it has ended, so none lingers as a zombie.
std::vector<pid_t>& Watchers() {
    static std::vector<pid_t> watchers;
    return watchers;
}

void ReapEnded() {
    // With WNOHANG, waitpid gives 0 while the child still runs, so only those stay listed; a
    // reaped child, or an error, drops the entry.
    std::erase_if(Watchers(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool WatchReplayInOwnWindow(const std::string& path) {
    ReapEnded();
    const std::string program = RunningExecutable();
    if (program.empty()) {
        engine::Debug::LogWarning("Replay: the game's own program is not known");
        return false;
    }
    std::string replayOption = "--replay";
    std::vector<char*> argv{const_cast<char*>(program.c_str()), replayOption.data(),
                            const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawn returns its error number directly instead of setting errno.
    if (const int error = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
        error != 0) {
        engine::Debug::LogWarning("Replay: the game could not be started to play " + path);
        return false;
    }
    Watchers().push_back(pid);
    engine::Debug::Log("Replay: playing " + path);
    return true;
}

}  // namespace twofold::app
