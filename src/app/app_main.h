#pragma once
// The whole program behind main(): command line, data folder, the host (window or headless),
// the scene, the script, the end of the run. Returns the process exit code.
namespace twofold::app {
int RunTwofold(int argc, char** argv);
}
