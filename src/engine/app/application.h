#pragma once
// The running application: identifier, data folder, frame rate, quitting and opening web pages.
// The platform backend installs the hooks that need it (opening a URL, noticing a quit request).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
  public:
    // "com.kelvor.twofold" unless the build or the command line says otherwise.
    static const std::string& identifier();
    static void SetIdentifier(std::string id);

    // Where save files and stored preferences live. Defaults to the platform's per-user data folder
    // for the identifier; a run can point it elsewhere.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    // $XDG_DATA_HOME/<identifier> when that is absolute, else <home>/.local/share/<identifier> with
    // the home from $HOME or the password database; "" when no home can be found.
    static std::string DefaultPersistentDataPath();

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Asks the main loop to end after the current frame (quit events are sent first).
    static void Quit();
    static bool isQuitRequested();
    static void ResetQuitRequest();

    static bool isFocused();
    static void SetFocused(bool focused);

    // Opens a web address through the platform, without a shell. Only http and https addresses are
    // handed on; returns false for anything else or when no platform can open it.
    static bool OpenURL(const std::string& url);
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);
    // Addresses opened so far (the headless backend and tests look at them).
    static const std::vector<std::string>& openedUrls();

    // Puts a text on the clipboard through the platform (none: only kept, for the headless
    // backend and tests). `done` is told whether it is there: at once on the desktop, on the main
    // thread between frames in a browser, whose clipboard answers later; false when no platform
    // took it. Answers whether a platform was asked.
    using ClipboardDone = std::function<void(bool copied)>;
    static bool CopyToClipboard(const std::string& text, ClipboardDone done = {});
    // Writes the text and tells `done` (which may be empty) once the platform knows.
    using ClipboardWriter = std::function<void(const std::string&, ClipboardDone done)>;
    static void SetClipboardWriter(ClipboardWriter writer);
    static const std::string& lastCopiedText();
};

}  // namespace engine
