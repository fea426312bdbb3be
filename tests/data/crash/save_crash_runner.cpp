// Kills a child process at random moments while it saves the profile and the stored preferences
// over and over, both changed for one round and committed together; after every kill both files
// must load and hold the same round, the one before or after the save that was being written.
// With --background the child flushes on the save writer's worker, as a window does: a round
// counts as done once its commit returned (before its flushes), and a kill must still keep it.
//   save_crash_runner --kills N --dir FOLDER [--seed S] [--background]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "data/data_save.h"
#include "engine/app/application.h"
#include "engine/io/atomic_file.h"
#include "engine/io/folder_lock.h"
#include "engine/io/joint_replace.h"
#include "engine/io/save_writer.h"
#include "engine/prefs/player_prefs.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

using namespace Kelvor::Data;
namespace fs = std::filesystem;

namespace {

// Bulk so that a save takes long enough for kills to land inside it.
std::string Padding(int32_t k) {
    return std::string(2000, static_cast<char>('a' + k % 26));
}

std::unique_ptr<DataSave> Profile() {
    auto s = std::make_unique<DataSave>();
    s->fileName = "db1";
    s->Add(std::make_unique<SaveInt>("Coin", 0));
    s->Add(std::make_unique<SaveBigNumber>("HiScore", BigNumber()));
    s->Add(std::make_unique<SaveString>("currentBG", ""));
    return s;
}

[[noreturn]] void Child(const std::string& dir, int32_t from, int out, bool background) {
    engine::Application::SetPersistentDataPath(dir);
    engine::SaveWriter::FlushInBackground(background);
    // As the game does: the folder's lock first (the killed writer before us must have lost it),
    // then the files, which also clears the temporaries that writer left.
    std::string lockError;
    const engine::FolderLock lock = engine::FolderLock::Acquire(dir, lockError);
    if (!lock.held()) {
        std::fprintf(stderr, "child: %s\n", lockError.c_str());
        ::_exit(4);
    }
    engine::PlayerPrefs::Open(dir + "/prefs.json");
    auto profile = Profile();
    profile->Load();
    for (int32_t k = from + 1;; ++k) {
        profile->Set<int32_t>("Coin", k);
        profile->Set<BigNumber>("HiScore", BigNumber(k, 3));
        profile->Set<std::string>("currentBG", Padding(k));
        engine::PlayerPrefs::SetInt("crash-k", k);
        engine::PlayerPrefs::SetString("crash-pad", Padding(k));
        profile->Save();  // one commit for both stores
        if (::write(out, &k, sizeof k) != sizeof k) ::_exit(3);
    }
}

// The state in the profile file: -1 when it is not one consistent state, 0 before the first save.
int32_t ProfileState(const std::string& dir, std::string& why) {
    engine::Application::SetPersistentDataPath(dir);
    auto s = Profile();
    ProcessResult r = s->Load().Result();
    if (!r.IsSuccess()) {
        why = r.message;
        return -1;
    }
    int32_t k;
    BigNumber hi;
    std::string bg;
    s->Get<int32_t>("Coin", k);
    s->Get<BigNumber>("HiScore", hi);
    s->Get<std::string>("currentBG", bg);
    if (k == 0 && r.message == "Nothing to load") return 0;
    if (!(hi == BigNumber(k, 3)) || bg != Padding(k)) {
        why = "fields from different saves";
        return -1;
    }
    return k;
}

int32_t PrefsState(const std::string& dir, std::string& why) {
    // As a start reads it: a commit the kill cut short may hold the newer file.
    auto text = engine::ReadWholeFile(engine::CommittedPathOf(dir + "/prefs.json"));
    if (!text) return 0;
    auto entries = engine::PlayerPrefs::Parse(*text);
    if (!entries) {
        why = "stored preferences do not parse";
        return -1;
    }
    auto k = entries->find("crash-k"), pad = entries->find("crash-pad");
    if (k == entries->end() || pad == entries->end()) {
        why = "stored preferences incomplete";
        return -1;
    }
    int32_t value = std::get<int32_t>(k->second);
    if (std::get<std::string>(pad->second) != Padding(value)) {
        why = "stored preferences from different saves";
        return -1;
    }
    return value;
}

}  // namespace

// A test tool: an exception out of main ends it with a failure, as wanted.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    int kills = 200;
    std::string dir;
    unsigned seed = std::random_device{}();
    bool background = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--background")) {
            background = true;
            continue;
        }
        if (i + 1 == argc) break;
        if (!std::strcmp(argv[i], "--kills")) kills = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--dir")) dir = argv[i + 1];
        if (!std::strcmp(argv[i], "--seed"))
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        ++i;
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: save_crash_runner --kills N --dir FOLDER [--seed S] [--background]\n");
        return 2;
    }
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(200, 6000);
    int32_t profileK = 0, prefsK = 0;
    int midSave = 0;
    for (int n = 0; n < kills; ++n) {
        int fds[2];
        if (::pipe(fds) != 0) return 2;
        pid_t pid = ::fork();
        if (pid < 0) return 2;
        if (pid == 0) {
            ::close(fds[0]);
            Child(dir, std::max(profileK, prefsK), fds[1], background);
        }
        ::close(fds[1]);
        ::usleep(static_cast<useconds_t>(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) {
            std::fprintf(stderr, "kill %d (seed %u): the child ended by itself with code %d\n", n, seed,
                         WEXITSTATUS(status));
            return 1;
        }
        const int32_t base = std::max(profileK, prefsK);  // the child wrote base+1, base+2, ...
        int32_t reported = base, k;
        while (::read(fds[0], &k, sizeof k) == sizeof k) reported = k;
        ::close(fds[0]);

        // A completed round leaves both files at it or at the next one; before the child's first
        // completed round a file may still hold what it held before this child.
        auto fits = [&](int32_t state, int32_t previous) {
            if (state == reported || state == reported + 1) return true;
            return reported == base && state == previous;
        };
        std::string why;
        int32_t p = ProfileState(dir, why), q = PrefsState(dir, why);
        bool ok = p >= 0 && q >= 0 && fits(p, profileK) && fits(q, prefsK);
        if (ok && p != q) {
            why = "the profile and the stored preferences hold different rounds";
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "kill %d (seed %u): profile %d, prefs %d, last completed round %d: %s\n", n,
                         seed, p, q, reported, why.c_str());
            return 1;
        }
        if (p == reported + 1 || q == reported + 1) ++midSave;
        profileK = p;
        prefsK = q;
    }
    size_t leftovers = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) ++leftovers;
    std::printf(
        "save_crash_runner: %d kills survived (seed %u); %d found the save in flight already complete on "
        "disk; last state %d; %zu temporary files left by killed writers\n",
        kills, seed, midSave, std::max(profileK, prefsK), leftovers);
    return 0;
}
