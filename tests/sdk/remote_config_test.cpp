/*
 * Checks which remote records may send the player to another application, and how a start-up gets
 * that record from a server, a file, the cache or the defaults. The record's own parsing and
 * redirect rule are tested directly. The other tests point the service at a source with Configure,
 * run the manager's Init to its end with StartUp, and then compare the record it returns with the
 * progress reports collected on the way. Within one test all runs share a service and a cache
 * file, so earlier runs influence later ones.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../engine/scene_fixture.h"
#include "../support/loopback_http_server.h"
#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "sdk/remote/remote_config_manager.h"
#include "sdk/remote/remote_setting_base.h"
#include "services/remote/remote_config_service.h"

namespace {

using namespace twofold;  // NOLINT(google-build-using-namespace)
using test_support::LoopbackHttpServer;

TEST(RemoteSettingBase, RedirectsOnlyToAWellFormedOtherApplication) {
    const std::string own = engine::Application::identifier();
    const struct {
        std::string nav;
        bool redirect;
    } cases[] = {
        {"none", false},                          // the default
        {own, false},                             // this application
        {"com.other.game", true},                 // another application
        {"org.games_2.puzzle", true},             //
        {"a.b", false},                           // shorter than five characters
        {"other", false},                         // one segment only
        {"com.other..game", false},               // an empty segment
        {"https://evil.example/x", false},        // a scheme and a path
        {"com.other.game&referrer=x", false},     // a query of its own
        {"com.other.game/../../x", false},        //
        {"com.other.game\n", false},              //
        {"com." + std::string(200, 'a'), false},  // too long
    };
    // The output string is written on refusal too: it starts empty and must come back as "none",
    // so a caller never sees the rejected text. For "a.b" the result is false and "none"; for
    // "com.other.game" it is true and the name itself.
    for (const auto& c : cases) {
        RemoteSettingBase r;
        r.nav_User = c.nav;
        std::string pkg;
        EXPECT_EQ(r.UseNavUser(pkg), c.redirect) << c.nav;
        EXPECT_EQ(pkg, c.redirect ? c.nav : "none") << c.nav;
    }
}

TEST(RemoteSettingBase, ParsesItsRecordAndRefusesWrongShapes) {
    EXPECT_EQ(RemoteSettingBase::Parse(R"({"nav_User": "com.other.game"})")->nav_User, "com.other.game");
    EXPECT_EQ(RemoteSettingBase::Parse("{   \"nav_User\": \"none\" }")->nav_User, "none");
    EXPECT_EQ(RemoteSettingBase::Parse("{}")->nav_User, "none");
    // A key of the wrong type refuses the whole record, whereas a missing key, as in "{}" above,
    // keeps the default "none".
    EXPECT_FALSE(RemoteSettingBase::Parse(R"({"nav_User": 12})"));
    EXPECT_FALSE(RemoteSettingBase::Parse(R"({"nav_User": ["com.other.game"]})"));
    EXPECT_FALSE(RemoteSettingBase::Parse("not json"));
    EXPECT_FALSE(RemoteSettingBase::Parse("[1, 2]"));
    // The default record must survive its own round trip, because StartUp hands exactly this text
    // to Init as the default for game_configs.
    EXPECT_EQ(RemoteSettingBase::Parse(RemoteSettingBase{}.ToJson())->nav_User, "none");
}

// The manager is reached through static members, so SetUp installs this test's own service and
// resets the ready flag, and TearDown undoes both before the fixture and its service are
// destroyed.
class RemoteConfigTest : public engine_test::SceneTest {
  protected:
    std::filesystem::path dir;
    services::RemoteConfigService service;
    std::vector<std::pair<std::string, std::string>> progress;
    engine::Delegate<void(RemoteConfigProgress, std::string)> listener;

    void SetUp() override {
        // The process id and test name keep tests that run side by side out of each other's cache.
        // Removing the directory first drops what an aborted run with the same id may have left.
        dir = std::filesystem::temp_directory_path() /
              ("twofold-remote-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        RemoteConfigManager::SetService(&service);
        RemoteConfigManager::isRemoteConfigReady = false;
        listener =
            RemoteConfigManager::OnRemoteConfigProgress.Add([this](RemoteConfigProgress s, std::string m) {
                progress.emplace_back(RemoteConfigProgressName(s), m);
            });
    }
    void TearDown() override {
        // The listener holds this fixture's pointer; left registered, a later report would write
        // into a destroyed progress list.
        RemoteConfigManager::OnRemoteConfigProgress.Remove(listener);
        RemoteConfigManager::SetService(nullptr);
        RemoteConfigManager::isRemoteConfigReady = false;
        scene.DestroyAll();
        std::filesystem::remove_all(dir);
    }

    // The source can be an address, a file path or empty. The cache file stays the same across
    // calls within a test, which lets a second start find what the first one stored. The timeouts
    // bound how long an unanswered request can hold up a test.
    void Configure(const std::string& source) {
        services::RemoteConfigOptions o;
        o.source = source;
        o.cacheFile = (dir / "remote_config.json").string();
        o.connectTimeoutMs = 2000;
        o.totalTimeoutMs = 4000;
        service.Configure(o);
    }

    // Runs the start-up's remote step and reads game_configs as it does.
    RemoteSettingBase StartUp() {
        // Reports from an earlier start must not be mistaken for this one's when a test runs
        // several.
        progress.clear();
        engine::GameObject* go = engine::GameObject::Create("Runner");
        auto* owner = go->AddComponent<engine::Component>();
        Step();
        engine::Task<bool> task =
            owner->StartTask(RemoteConfigManager::Init({{"game_configs", RemoteSettingBase{}.ToJson()}}));
        // The limit of 600 frames turns a task that never finishes into a failed expectation
        // instead of a hang.
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) Step();
        EXPECT_TRUE(task.IsCompleted());
        engine::Destroy(go);
        Step();
        // There are two fallbacks: the text given to TryGetValue serves when the key has no value,
        // and value_or serves when there is a value but Parse refuses it. A nav_User of 42 takes
        // the second way and ends as "none".
        return RemoteSettingBase::Parse(RemoteConfigManager::TryGetValue(
                                            "game_configs", std::string("{   \"nav_User\": \"none\" }")))
            .value_or(RemoteSettingBase{});
    }
    std::string LastFetchReport() const {
        // Searched from the back because a fetch reports "START" before its result. A fetch that
        // never finished therefore gives "START", and one that never began gives an empty string.
        for (auto it = progress.rbegin(); it != progress.rend(); ++it)
            if (it->first == "FetchDataAsync") return it->second;
        return "";
    }
};

TEST_F(RemoteConfigTest, ALoopbackDocumentNamingAnotherApplicationRedirects) {
    LoopbackHttpServer server(
        R"({"game_configs": {"nav_User": "com.other.game"}, "ratio": 2.7, "count": 7})");
    Configure(server.url());
    const RemoteSettingBase settings = StartUp();
    std::string pkg;
    EXPECT_TRUE(settings.UseNavUser(pkg));
    EXPECT_EQ(pkg, "com.other.game");
    EXPECT_EQ(LastFetchReport(), "Fetch successful");
    const std::vector<std::pair<std::string, std::string>> expectedStart = {
        {"CheckAndFixDependenciesAsync", "START"},
        {"CheckAndFixDependenciesAsync", "RESULT: Available"},
        {"CheckAndFixDependenciesAsync", "START"},
        {"CheckAndFixDependenciesAsync", "isFirebaseInitialized TRUE"},
        {"FetchDataAsync", "START"},
        {"FetchDataAsync", "Fetch successful"}};
    // The whole list is compared, so an additional, missing or reordered report fails as well.
    EXPECT_EQ(progress, expectedStart);
    EXPECT_EQ(RemoteConfigManager::TryGetValue("ratio", 0.0f), 2.0f);  // truncated toward zero
    EXPECT_EQ(RemoteConfigManager::TryGetValue("count", int32_t{0}), 7);
    EXPECT_EQ(RemoteConfigManager::TryGetValue("missing", int32_t{5}), 5);

    // Within twelve hours the next start is served from the cache, without asking the server.
    const int asked = server.requests();
    // The same address and cache file as before; the options not given here take their defaults.
    // The unchanged request count is what proves that the cache answered.
    service.Configure({server.url(), (dir / "remote_config.json").string()});
    StartUp();
    EXPECT_EQ(server.requests(), asked);
}

TEST_F(RemoteConfigTest, NoneOrOwnIdentifierDoesNotRedirect) {
    // Naming the running application would send the player to where they already are, so it has to
    // count the same as "none".
    for (const std::string& nav : {std::string("none"), engine::Application::identifier()}) {
        LoopbackHttpServer server(R"({"game_configs": {"nav_User": ")" + nav + R"("}})");
        Configure(server.url());
        std::string pkg;
        EXPECT_FALSE(StartUp().UseNavUser(pkg)) << nav;
    }
}

// Documents that must not get through give the defaults and a report, never a crash.
TEST_F(RemoteConfigTest, BadDocumentsGiveTheDefaults) {
    // Well-formed JSON that would redirect if accepted, with 300 * 1024 = 307200 bytes of padding,
    // so its size is the only reason to refuse it.
    const std::string huge = R"({"game_configs": {"nav_User": "com.other.game"}, "pad": ")" +
                             std::string(300 * 1024, 'x') + R"("})";
    // The first three are refused at the fetch. The last two are valid JSON documents, so the
    // fetch succeeds and only the parsing of game_configs falls back to the default. The body sent
    // with status 500 would redirect if the status were ignored.
    const struct {
        const char* what;
        std::string body;
        int status;
        std::string report;
    } cases[] = {
        {"not JSON", "<html>hello</html>", 200, "Failure"},
        {"huge", huge, 200, "Failure"},
        {"a server error", R"({"game_configs": {"nav_User": "com.other.game"}})", 500, "Failure"},
        {"nav_User of the wrong type", R"({"game_configs": {"nav_User": 42}})", 200, "Fetch successful"},
        {"game_configs not a record", R"({"game_configs": "com.other.game"})", 200, "Fetch successful"},
    };
    for (const auto& c : cases) {
        // Without this a document cached by an earlier case could be served in place of this
        // case's own.
        std::filesystem::remove_all(dir / "remote_config.json");
        LoopbackHttpServer server(c.body, c.status);
        Configure(server.url());
        const RemoteSettingBase settings = StartUp();
        EXPECT_EQ(settings.nav_User, "none") << c.what;
        EXPECT_EQ(LastFetchReport(), c.report) << c.what;
    }
}

// Offline: the fetch fails with its status reported, Init completes, reads give the defaults, or
// what an earlier run activated.
TEST_F(RemoteConfigTest, OfflineStartReadsDefaultsThenTheLastActivatedValues) {
    const std::string closed =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/r.json";
    Configure(closed);
    EXPECT_EQ(StartUp().nav_User, "none");
    EXPECT_EQ(LastFetchReport(), "Failure");
    // Ready means that Init has run to its end, not that a fetch succeeded.
    EXPECT_TRUE(RemoteConfigManager::isRemoteConfigReady);

    {
        LoopbackHttpServer server(R"({"game_configs": {"nav_User": "com.other.game"}})");
        Configure(server.url());
        EXPECT_EQ(StartUp().nav_User, "com.other.game");
    }
    Configure(closed);  // another source: the cache does not serve it, the activated values stay
    EXPECT_EQ(StartUp().nav_User, "com.other.game");
    // The failed fetch shows that the name just read came from the earlier activation and not from
    // a new answer.
    EXPECT_EQ(LastFetchReport(), "Failure");
}

// Offline by choice is no failure: the log holds info lines only, a source that fails is an error.
TEST_F(RemoteConfigTest, AnOfflineStartLogsNoWarningOrError) {
    struct Case {
        const char* name;
        std::string source;
        bool complains;
    } cases[] = {
        {"no source", "", false},
        {"closed port", "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/r.json",
         true},
    };
    for (const Case& c : cases) {
        std::vector<engine::LogLevel> levels;
        // The listener refers to a vector local to this round, so it is removed before the round
        // ends.
        const uint64_t token =
            engine::Debug::AddListener([&](engine::LogLevel l, const std::string&) { levels.push_back(l); });
        Configure(c.source);
        RemoteConfigManager::isDebug = true;
        EXPECT_EQ(StartUp().nav_User, "none") << c.name;
        RemoteConfigManager::isDebug = false;
        engine::Debug::RemoveListener(token);
        // Warnings count as complaints too, and a run that logs nothing counts as quiet.
        const bool complained = std::any_of(levels.begin(), levels.end(),
                                            [](engine::LogLevel l) { return l != engine::LogLevel::Info; });
        EXPECT_EQ(complained, c.complains) << c.name;
    }
}

TEST_F(RemoteConfigTest, AFileSourceWorksLikeAnAddress) {
    const auto file = dir / "remote.json";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        // Here game_configs is a string holding escaped JSON, not a nested object as the loopback
        // documents have it; both forms must read back as the same record.
        std::fputs(R"({"game_configs": "{\"nav_User\": \"com.other.game\"}"})", f);
        std::fclose(f);
    }
    Configure(file.string());
    EXPECT_EQ(StartUp().nav_User, "com.other.game");
    Configure((dir / "missing.json").string());
    RemoteConfigManager::isDebug = true;  // no cache: fetch again, and fail
    // The returned record is not looked at, since values activated by the first start may still be
    // there; only the fetch report matters.
    StartUp();
    RemoteConfigManager::isDebug = false;
    EXPECT_EQ(LastFetchReport(), "Failure");
}

}  // namespace
