// Stored preferences: typed entries, the file round trip, atomic replacement, damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/io/atomic_file.h"
#include "engine/prefs/player_prefs.h"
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
