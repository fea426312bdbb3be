#pragma once
// The built game program run as a player's shell would, for tests of the whole binary: its exit
// code and everything it wrote to stdout and stderr.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test_support {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

// `twofold ARGS`, with `environment` ("NAME=value ...", may be empty) set for it alone.
inline GameRun RunGame(const std::string& args, const std::string& environment = "") {
    const std::string command =
        environment + " " + std::string(TWOFOLD_BINARY_DIR) + "/src/twofold " + args + " 2>&1";
    GameRun r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) r.output.append(buf, n);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace test_support
