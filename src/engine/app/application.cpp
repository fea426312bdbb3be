/*
 * Holds the application's global state in one static object and links the game to the platform
 * through two replaceable hooks. The data folder is worked out when first asked for, from the
 * environment and then the password database. Quitting only raises a flag that the main loop has
 * to poll. Web addresses and copied texts are recorded first, then handed to their hook if one is
 * installed.
 */
#include "engine/app/application.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/log/log.h"

#ifndef TWOFOLD_APP_ID
#define TWOFOLD_APP_ID "com.kelvor.twofold"
#endif

namespace engine {
namespace {

struct AppState {
    std::string identifier = TWOFOLD_APP_ID;
    std::string dataPath;
    int targetFrameRate = 60;
    // Atomic, so a quit may be requested from another thread; the other fields have no locking.
    std::atomic<bool> quit{false};
    bool focused = true;
    Application::UrlOpener opener;
    std::vector<std::string> opened;
    Application::ClipboardWriter clipboard;
    std::string copied;
};

// Built on first use, so calls made during static initialization find it ready.
AppState& state() {
    static AppState s;
    return s;
}

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

// The account's home: $HOME, else the password database, so a missing variable never moves the
// saves to wherever the game happened to be started.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
    // sysconf gives -1 when there is no fixed limit; the buffer is then 16384 bytes.
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384u);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry yields 0 with found still null, so both are tested. pw_dir points
    // into buffer, and the returned string copies it before the buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolute(found->pw_dir))
        return found->pw_dir;
    return {};
}

}  // namespace

std::string Application::DefaultPersistentDataPath() {
    const std::string& id = state().identifier;
    // XDG base directories: a relative $XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); IsAbsolute(xdg)) return std::string(xdg) + "/" + id;
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    return home + "/.local/share/" + id;
}

const std::string& Application::identifier() {
    return state().identifier;
}
void Application::SetIdentifier(std::string id) {
    state().identifier = std::move(id);
}

const std::string& Application::persistentDataPath() {
    AppState& s = state();
    // Kept once found, so a later SetIdentifier does not move the folder. An empty result is
    // looked up again on the next call.
    if (s.dataPath.empty()) s.dataPath = DefaultPersistentDataPath();
    return s.dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // "/saves//" is stored as "/saves", while "/" stays whole. An empty path brings the default
    // back.
    state().dataPath = std::move(path);
}

int Application::targetFrameRate() {
    return state().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    state().targetFrameRate = fps;
}

void Application::Quit() {
    state().quit = true;
}
bool Application::isQuitRequested() {
    return state().quit;
}
void Application::ResetQuitRequest() {
    state().quit = false;
}

bool Application::isFocused() {
    return state().focused;
}
void Application::SetFocused(bool focused) {
    state().focused = focused;
}

bool Application::OpenURL(const std::string& url) {
    // rfind from position 0 matches only at the start; the comparison is case-sensitive.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) {
        Debug::LogWarning("OpenURL: refusing an address that is not http(s): " + url);
        return false;
    }
    AppState& s = state();
    // Recorded before the opener is checked, so the list also holds addresses nothing could open,
    // but no refused ones.
    s.opened.push_back(url);
    if (!s.opener) {
        Debug::Log("OpenURL (no platform to open it): " + url);
        return false;
    }
    return s.opener(url);
}

void Application::SetUrlOpener(UrlOpener opener) {
    state().opener = std::move(opener);
}
const std::vector<std::string>& Application::openedUrls() {
    return state().opened;
}

bool Application::CopyToClipboard(const std::string& text, ClipboardDone done) {
    AppState& s = state();
    s.copied = text;
    if (!s.clipboard) {
        if (done) done(false);
        return false;
    }
    // The writer now owns the callback and must call it; the true below means asked, not copied.
    s.clipboard(text, std::move(done));
    return true;
}
void Application::SetClipboardWriter(ClipboardWriter writer) {
    state().clipboard = std::move(writer);
}
const std::string& Application::lastCopiedText() {
    return state().copied;
}

}  // namespace engine
