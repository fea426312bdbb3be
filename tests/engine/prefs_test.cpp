// Stored preferences: typed entries, the file round trip, atomic replacement, damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/atomic_file.h"
#include "engine/io/folder_lock.h"
#include "engine/io/save_health.h"
#include "engine/io/save_writer.h"
#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/local_date_time.h"
#include "support/temp_dir.h"

namespace {

using engine::PlayerPrefs;
namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
  protected:
    test_support::TempDir temp{"twofold-prefs"};
    fs::path dir = temp.path();
    std::string file = (dir / "prefs.json").string();
    void TearDown() override { PlayerPrefs::Close(); }
};

TEST_F(PrefsTest, TypedEntriesSurviveAReopen) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("count", -7);
    PlayerPrefs::SetFloat("volume", 0.4f);
    PlayerPrefs::SetString("saveBoard", "{\"cells\":[]} \xc3\xa9");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();

    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("count"), -7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.4f);
    EXPECT_EQ(PlayerPrefs::GetString("saveBoard"), "{\"cells\":[]} \xc3\xa9");
    // Reading with another type, or a missing key, gives the default.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("nope", "dflt"), "dflt");
    EXPECT_TRUE(PlayerPrefs::HasKey("count"));
    PlayerPrefs::DeleteKey("count");
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    { std::ofstream(file) << "{\"format\":\"twofold-prefs\",\"entries\":{\"a\":{\"int\":"; }
    EXPECT_FALSE(PlayerPrefs::Open(file));
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(fs::exists(file));
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
}

// Named by the game's local clock, so a run pinned to a time (a replay, --now) names them the same
// way every time; a second one at that time gets a number rather than replacing the first.
TEST_F(PrefsTest, FilesKeptAsideAreNamedByTheGamesLocalTime) {
    engine::LocalClock::Set(engine::LocalDateTime::Parse("2027-01-31T10:05:09"));
    std::vector<std::string> kept;
    for (int i = 0; i < 2; ++i) {
        std::ofstream(file) << "damaged";
        kept.push_back(engine::MoveAsideCorrupt(file));
    }
    engine::LocalClock::Set(std::nullopt);
    EXPECT_EQ(kept, (std::vector<std::string>{file + ".corrupt-20270131T100509",
                                              file + ".corrupt-20270131T100509-1"}));
}

TEST_F(PrefsTest, ParseRejectsWrongShapes) {
    const char* bad[] = {
        "",
        "[]",
        "{}",
        "{\"format\":\"other\",\"entries\":{}}",
        "{\"format\":\"twofold-prefs\",\"entries\":{\"a\":{\"int\":1.5}}}",
        "{\"format\":\"twofold-prefs\",\"entries\":{\"a\":{\"int\":99999999999}}}",
        "{\"format\":\"twofold-prefs\",\"entries\":{\"a\":{\"int\":18446744073709551615}}}",
        "{\"format\":\"twofold-prefs\",\"entries\":{\"a\":{\"string\":1}}}",
        "{\"format\":\"twofold-prefs\",\"entries\":{\"a\":{\"int\":1,\"float\":2}}}",
        "{\"format\":\"twofold-prefs\",\"entries\":{\"a\":{\"float\":\"huge\"}}}",
    };
    for (const char* text : bad) EXPECT_FALSE(PlayerPrefs::Parse(text).has_value()) << text;
    auto ok = PlayerPrefs::Parse(
        "{\"format\":\"twofold-prefs\",\"version\":1,\"entries\":{\"f\":{\"float\":\"NaN\"}}}");
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(std::isnan(std::get<float>(ok->at("f"))));
}

TEST_F(PrefsTest, InterruptedWriteLeavesThePreviousFileIntact) {
    ASSERT_TRUE(PlayerPrefs::Open(file));
    PlayerPrefs::SetInt("v", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const auto before = engine::ReadWholeFile(file);
    // A writer that died after writing half of its temporary file leaves only that temporary.
    { std::ofstream(file + ".tmp-1-1") << "{\"format\":\"twofold-pr"; }
    PlayerPrefs::Close();
    // Without the folder's lock the temporary may be another game's save in progress: it stays.
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_TRUE(fs::exists(file + ".tmp-1-1")) << "a temporary removed without the folder's lock";
    PlayerPrefs::Close();
    std::string error;
    const engine::FolderLock lock = engine::FolderLock::Acquire(dir.string(), error);
    ASSERT_TRUE(lock.held()) << error;
    ASSERT_TRUE(PlayerPrefs::Open(file));
    EXPECT_EQ(PlayerPrefs::GetInt("v"), 1);
    EXPECT_EQ(engine::ReadWholeFile(file), before);
    EXPECT_FALSE(fs::exists(file + ".tmp-1-1")) << "the dead writer's temporary is cleaned up";
}

TEST_F(PrefsTest, AtomicWriteFailsCleanlyWhenTheFolderIsMissing) {
    const auto r = engine::WriteFileAtomically((dir / "missing" / "x").string(), "data");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

}  // namespace

namespace {

// Error lines and save-health changes while it lives.
struct SaveWatch {
    std::vector<std::string> errors;
    std::vector<bool> health;
    uint64_t logToken, healthToken;
    SaveWatch() {
        engine::SaveHealth::ResetForTests();
        engine::SaveWriter::ResetForTests();  // no back-off left by an earlier test
        logToken = engine::Debug::AddListener([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
        });
        healthToken = engine::SaveHealth::AddListener([this](bool failing) { health.push_back(failing); });
    }
    ~SaveWatch() {
        engine::Debug::RemoveListener(logToken);
        engine::SaveHealth::RemoveListener(healthToken);
    }
};

}  // namespace

// A folder that has gone away stands in for a full disk: the end-of-frame write waits longer after
// each failure, says so once per kind of failure, and the state is written once the folder is back.
TEST_F(PrefsTest, AFailingFlushBacksOffAndLogsOncePerChangeOfTheFailure) {
    double now = 100;
    engine::SaveWriter::SetClockForTests([&] { return now; });
    const fs::path sub = dir / "sub";
    fs::create_directories(sub);
    const std::string path = (sub / "prefs.json").string();
    ASSERT_TRUE(PlayerPrefs::Open(path));
    SaveWatch watch;
    fs::remove_all(sub);

    int frame = 0;
    auto frames = [&](double seconds) {  // 60 frames a second, each changing an entry
        for (const double end = now + seconds; now < end; now += 1.0 / 60) {
            PlayerPrefs::SetInt("frame", ++frame);
            engine::SaveWriter::CommitAtFrameEnd();
        }
    };
    frames(10);
    ASSERT_EQ(watch.errors.size(), 1u);
    EXPECT_EQ(watch.errors[0].rfind("Stored preferences not saved to " + path + ": ", 0), 0u)
        << watch.errors[0];
    EXPECT_EQ(watch.health, (std::vector<bool>{true}));

    // Another failure (a folder where the file goes) is worth a new line; its repeats are not.
    fs::create_directories(sub / "prefs.json" / "x");
    frames(70);  // past the longest wait, so the write was tried again
    ASSERT_EQ(watch.errors.size(), 2u);
    EXPECT_NE(watch.errors[1], watch.errors[0]);

    // Back to a working folder: the write waits out the current back-off, then happens.
    fs::remove_all(sub);
    fs::create_directories(sub);
    PlayerPrefs::SetInt("frame", ++frame);
    EXPECT_FALSE(engine::SaveWriter::CommitAtFrameEnd()) << "retried before its back-off ran out";
    EXPECT_FALSE(fs::exists(path));
    frames(31);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(watch.health, (std::vector<bool>{true, false}));
    EXPECT_EQ(watch.errors.size(), 2u);
    // After a success the next change is written in the same frame again.
    PlayerPrefs::SetInt("frame", -1);
    EXPECT_TRUE(engine::SaveWriter::CommitAtFrameEnd());
    PlayerPrefs::Close();
    engine::SaveWriter::SetClockForTests({});
    ASSERT_TRUE(PlayerPrefs::Open(path));
    EXPECT_EQ(PlayerPrefs::GetInt("frame"), -1);
}
