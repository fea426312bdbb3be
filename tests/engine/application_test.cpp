/*
 * Checks how Application picks the default save path from XDG_DATA_HOME, then HOME, then the
 * account's passwd entry, and how a clipboard copy reports its outcome through a callback. Both
 * tests change process-wide state, the environment in one and the installed clipboard writer in
 * the other. EnvVar undoes the first at scope exit, and the clipboard test ends by installing an
 * empty writer.
 */
#include "engine/app/application.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
  public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied because the pointer from getenv may not survive the setenv or
        // unsetenv below. An unset variable leaves old_ empty, which differs from one set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string AccountHome() {
    const passwd* p = ::getpwuid(::getuid());
    return p && p->pw_dir ? p->pw_dir : "";
}

}  // namespace

// Where saves go never depends on the folder the game was started from.
TEST(DataFolder, FollowsTheXdgRuleAndFindsTheHomeWithoutHOME) {
    const std::string id = engine::Application::identifier();
    // A nullptr unsets the variable, while "" sets it empty; relative values are passed over just
    // like empty ones.
    const struct {
        const char* xdg;
        const char* home;
        std::string expected;
    } cases[] = {
        {"/x/data", "/h", "/x/data/" + id},
        {"relative/data", "/h", "/h/.local/share/" + id},
        {"", "/h", "/h/.local/share/" + id},
        {nullptr, "/h", "/h/.local/share/" + id},
        {nullptr, nullptr, AccountHome() + "/.local/share/" + id},
        {"rel", "", AccountHome() + "/.local/share/" + id},
        {"rel", "also-relative", AccountHome() + "/.local/share/" + id},
    };
    // Without a passwd home the last three expected paths would be meaningless, so the test stops
    // here.
    ASSERT_FALSE(AccountHome().empty());
    for (const auto& c : cases) {
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        const std::string path = engine::Application::DefaultPersistentDataPath();
        EXPECT_EQ(path, c.expected) << (c.xdg ? c.xdg : "(unset)") << " / " << (c.home ? c.home : "(unset)");
        EXPECT_EQ(path.front(), '/');
    }
}

// The clipboard's answer reaches the caller however the platform gives it: none (headless) says
// no at once, a browser's comes later.
TEST(Clipboard, TheCallerHearsWhetherTheTextWasTaken) {
    std::vector<std::optional<bool>> answers;
    auto note = [&answers](bool copied) { answers.emplace_back(copied); };
    engine::Application::SetClipboardWriter({});
    EXPECT_FALSE(engine::Application::CopyToClipboard("first", note));
    EXPECT_EQ(engine::Application::lastCopiedText(), "first") << "kept for the tests all the same";

    engine::Application::ClipboardDone later;
    engine::Application::SetClipboardWriter(
        [&later](const std::string&, engine::Application::ClipboardDone done) { later = std::move(done); });
    // True means only that a writer took the request; the sole answer so far is the false from
    // "first".
    EXPECT_TRUE(engine::Application::CopyToClipboard("second", note));
    ASSERT_EQ(answers.size(), 1u) << "a browser has not answered yet";
    later(true);
    // The installed lambda refers to the local `later`, so it must not outlive this test.
    engine::Application::SetClipboardWriter({});
    EXPECT_EQ(answers, (std::vector<std::optional<bool>>{false, true}));
}
