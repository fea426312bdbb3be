// The page's program. The page mounts the saved data folder (IndexedDB) at /data, carries the
// assets at /assets and the fonts at /fonts, and makes sure no other tab runs the game before it
// starts this; main then builds the game and hands the loop to the browser.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "app/game/game_script_commands.h"
#include "app/scene/game_scene.h"
#include "app/script/script_runner.h"
#include "app/web/web_host.h"
#include "engine/app/application.h"
#include "engine/io/atomic_file.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/sound/audio_backend.h"
#include "engine/time/local_date_time.h"
#include "platform/web/browser_motion_preference.h"
#include "platform/web/navigator_vibration.h"

namespace {

constexpr const char* kDataFolder = "/data";
constexpr const char* kAssetFolder = "/assets";

// A setting of the page (from its address, see page.js): "remoteConfig" (where remote settings
// come from; none: offline), "seed" and "now" (as --seed and --now, so a test sees the same game),
// "language" (as --language), "browserLanguages" (navigator.languages, joined by ":"), "script"
// (set: a page for tests and benchmarks, which runs scripts and keeps no saves).
EM_JS(char*, PageSetting, (const char* name), {
    const value = (Module.settings || {})[UTF8ToString(name)] || "";
    const size = lengthBytesUTF8(value) + 1;
    const text = _malloc(size);
    stringToUTF8(value, text, size);
    return text;
});

std::string Setting(const char* name) {
    char* text = PageSetting(name);
    std::string value = text;
    std::free(text);
    return value;
}
EM_JS(void, TellPageStartFailed, (const char* why), {
    if (Module.onStartFailed) Module.onStartFailed(UTF8ToString(why));
});

twofold::app::WebHost* g_host = nullptr;
bool g_scripted = false;

char* CopyOut(const std::string& text) {
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(out, text.c_str(), text.size() + 1);
    return out;
}

int Fail(const std::string& why) {
    engine::Debug::LogError(why);
    TellPageStartFailed(why.c_str());
    return 1;
}

}  // namespace

// The game's state as JSON (the view scenario scripts' `dump` writes), for the page's own tests
// and for looking into a running game from the browser's console. The caller frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* twofold_state() {
    return CopyOut(g_host ? twofold::app::DumpGameState(g_host->scene()).dump() : "null");
}

// Runs script lines between two frames (the board edits, queue, admin; the page's own input plays
// and its frames run the game, so nothing here waits). Only on a page started with ?script, whose
// saves stay in memory: a script never changes a player's stored game. Returns the result as JSON;
// the caller frees it.
extern "C" EMSCRIPTEN_KEEPALIVE char* twofold_script(const char* text) {
    nlohmann::json result;
    if (!g_host || !g_scripted) {
        result = {{"ok", false}, {"message", "scripts run only on a page opened with ?script"}};
    } else {
        twofold::app::ScriptRunner runner(*g_host);
        const twofold::app::ScriptResult run = runner.Run(text, "page script");
        const std::string refused = g_host->TakeRefusedWait();
        if (run.ok && !refused.empty())
            result = {{"ok", false}, {"message", refused}};
        else
            result = {{"ok", run.ok}, {"message", run.message}};
    }
    return CopyOut(result.dump());
}

int main() {
    using namespace twofold::app;
    engine::Application::SetPersistentDataPath(kDataFolder);
    if (!engine::EnsureDirectory(kDataFolder))
        return Fail("The saved games cannot be opened in this browser.");
    engine::PlayerPrefs::Open(std::string(kDataFolder) + "/prefs.json");
    engine::Audio::SetResourceFolder(kAssetFolder);
    g_scripted = !Setting("script").empty();
    const std::string now = Setting("now");
    engine::LocalClock::Set(now.empty() ? std::nullopt : engine::LocalDateTime::Parse(now));

    // The page lives as long as the tab: the host is never destroyed.
    auto* host = g_host = new WebHost();
    if (!host->Open()) return Fail("The game could not open its canvas.");

    SceneSettings settings;
    const std::string seed = Setting("seed");
    settings.seed = seed.empty() ? std::random_device{}() : std::strtoull(seed.c_str(), nullptr, 10);
    settings.assetDir = kAssetFolder;
    settings.remoteConfig = Setting("remoteConfig");
    settings.language = Setting("language");
    // The browser's languages, best first ("de-DE:de:en-US").
    const std::string browser = Setting("browserLanguages");
    for (size_t at = 0; at < browser.size();) {
        size_t end = browser.find(':', at);
        if (end == std::string::npos) end = browser.size();
        if (end > at) settings.systemLanguages.push_back(browser.substr(at, end - at));
        at = end + 1;
    }
    settings.keyTip = true;
    settings.systemReducedMotion = platform::web::BrowserPrefersReducedMotion();
    platform::web::InstallNavigatorVibration();
    BuildGameScene(host->scene(), settings);
    host->Start();
}
