#include "engine/app/application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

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
    std::atomic<bool> quit{false};
    bool focused = true;
    Application::UrlOpener opener;
    std::vector<std::string> opened;
};

AppState& state() {
    static AppState s;
    return s;
}

std::string DefaultDataPath(const std::string& id) {
    // XDG layout, like SDL's preference path: $XDG_DATA_HOME/<id>/ or ~/.local/share/<id>/.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/" + id;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + id;
    return "./" + id;
}

}  // namespace

const std::string& Application::identifier() {
    return state().identifier;
}
void Application::SetIdentifier(std::string id) {
    state().identifier = std::move(id);
}

const std::string& Application::persistentDataPath() {
    AppState& s = state();
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath(s.identifier);
    return s.dataPath;
}
void Application::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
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
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) {
        Debug::LogWarning("OpenURL: refusing an address that is not http(s): " + url);
        return false;
    }
    AppState& s = state();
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

}  // namespace engine
