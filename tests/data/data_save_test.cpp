/*
 * Exercises a profile store end to end through real files in a temporary folder: round trips,
 * damaged files and values, failed saves and their retries, and saves that need no write. Most
 * tests use one store to write db1.db, then a fresh store declaring its own defaults to load it,
 * so a default that shows through means that nothing was loaded for that field. The fixture sets
 * the data path before any store is used and collects logged errors and warnings, whose exact
 * number many tests check. The save writer, its clock, the file operations and the list of
 * moved-aside files are shared by the whole process, so a test that changes one has to put it
 * back.
 */
#include "data/data_save.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "data/data_asset.h"
#include "data/player_statistics.h"
#include "data/save_file_format.h"
#include "engine/app/application.h"
#include "engine/io/atomic_file.h"
#include "engine/io/moved_aside.h"
#include "engine/io/save_health.h"
#include "engine/io/save_writer.h"
#include "engine/log/log.h"
#include "power_cut/recorded_disk.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

using namespace Kelvor::Data;
namespace fs = std::filesystem;

namespace {

// The folder name joins the process id and the test name, so test processes running side by side
// do not share files.
struct SaveFiles : ::testing::Test {
    fs::path dir;
    // Filled by the log listener. Tests clear them between rounds and compare their sizes, so one
    // more message at either level during a load makes them fail.
    std::vector<std::string> errors, warnings;
    uint64_t logToken = 0;

    void SetUp() override {
        dir = fs::temp_directory_path() / ("twofold-data-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that crashed under the same process id may have left files here, and a leftover
        // db1.db would break the tests that start from no file.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Has to come before the first load or save, because FilePath() expects the stores' files
        // in this folder.
        engine::Application::SetPersistentDataPath(dir.string());
        engine::SaveHealth::ResetForTests();
        engine::SaveWriter::ResetForTests();  // no back-off left by an earlier test
        // The callback captures this fixture, so it must be removed through its token before the
        // fixture is destroyed.
        logToken = engine::Debug::AddListener([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) errors.emplace_back(text);
            if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        engine::Debug::RemoveListener(logToken);
        fs::remove_all(dir);
    }

    // Each call builds a new store with nothing loaded, which stands for a restarted game. The
    // defaults 200, "bg_default" and 1 differ from the values the tests save, so a check can tell
    // a loaded value from one that was left alone.
    static std::unique_ptr<DataSave> Profile() {
        auto s = std::make_unique<DataSave>();
        s->fileName = "db1";
        s->Add(std::make_unique<SaveInt>("Coin", 200));
        s->Add(std::make_unique<SaveString>("currentBG", "bg_default"));
        s->Add(std::make_unique<SaveBigNumber>("HiScore", BigNumber()));
        s->Add(std::make_unique<SaveInt>("Smash", 1));
        return s;
    }
    // The store's fileName has no extension; the file on the disk has ".db", and its checksum lies
    // beside it under this path plus ".sum".
    std::string FilePath() const { return (dir / "db1.db").string(); }
    // Decodes the file without going through a store, so a test sees which fields are really on
    // the disk. Through a store, a missing field would be hidden by its default.
    std::vector<SavedField> FileFields() const {
        auto text = engine::ReadWholeFile(FilePath());
        EXPECT_TRUE(text);
        auto d = DecodeSaveFile(std::span(reinterpret_cast<const uint8_t*>(text->data()), text->size()));
        EXPECT_TRUE(d.ok) << d.error;
        return d.fields;
    }
    // Looks for the marker anywhere in the name, so a checksum kept under the name of its copy
    // plus ".sum" would be counted too. Tests that expect exactly one result remove the checksum
    // first.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                out.push_back(e.path().string());
        return out;
    }
};

}  // namespace

TEST_F(SaveFiles, ProfileReadsBackIdenticallyAfterARestart) {
    auto first = Profile();
    auto r = first->Load().Result();
    EXPECT_EQ(r.message, "Nothing to load");
    // The first coin change writes a file holding only the coin field.
    EXPECT_TRUE(first->SetAndSave<int32_t>("Coin", 350));
    // Fields that were never set stay out of the file; the other three declared ids exist only as
    // defaults in memory.
    ASSERT_EQ(FileFields().size(), 1u);
    EXPECT_TRUE(first->SetAndSave<BigNumber>("HiScore", BigNumber(2.5, 9)));
    EXPECT_TRUE(first->SetAndSave<std::string>("currentBG", "night"));

    // A second store with the same declarations plays the part of the game after a restart; it
    // shares nothing with the first but the file.
    auto second = Profile();
    std::vector<int32_t> told;
    // Registering does not report the current 200: the list checked below holds the loaded 350
    // alone, so the load tells the listener exactly once.
    second->RegisterListener<int32_t>(
        "Coin", engine::Delegate<void(int32_t)>::FromCallable([&](int32_t v) { told.push_back(v); }), false);
    float progress = 0;
    r = second->Load([&](float p) { progress = p; }).Result();
    EXPECT_TRUE(r.IsSuccess()) << r.message;
    EXPECT_EQ(progress, 1.0f);
    int32_t coin;
    BigNumber hi;
    std::string bg;
    second->Get<int32_t>("Coin", coin);
    second->Get<BigNumber>("HiScore", hi);
    second->Get<std::string>("currentBG", bg);
    EXPECT_EQ(coin, 350);
    EXPECT_EQ(hi, BigNumber(2.5, 9));
    EXPECT_EQ(bg, "night");
    EXPECT_EQ(told, (std::vector<int32_t>{350}));
    int32_t smash;
    // Smash was never set, so the file has no such field and the load must leave the declared
    // default in place.
    second->Get<int32_t>("Smash", smash);
    EXPECT_EQ(smash, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SaveFiles, UndeclaredIdsAreReadableButLeaveTheFileOnTheNextSave) {
    // No fileName is given here, yet the reader opens "db1" and finds this file, so the test also
    // relies on that being the default name.
    auto writer = std::make_unique<DataSave>();
    writer->Add(std::make_unique<SaveInt>("Coin", 0));
    writer->Add(std::make_unique<SaveInt>("Legacy", 0));
    writer->SetAndSave<int32_t>("Legacy", 5);

    auto reader = Profile();
    reader->Load();
    int32_t legacy = 0;
    // The profile never declared this id; the value can only come from the file.
    EXPECT_TRUE(reader->Get<int32_t>("Legacy", legacy));
    EXPECT_EQ(legacy, 5);
    // This save writes the declared fields that are set, so it drops Legacy from the file for
    // good. Anyone removing a declaration should know that the old value survives only until then.
    reader->SetAndSave<int32_t>("Coin", 1);
    auto fields = FileFields();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].id, "Coin");
}

TEST_F(SaveFiles, SetAndSaveOfAnotherTypeWritesNothing) {
    auto s = Profile();
    // The type has to match the declared one exactly. A float for an int field is refused even
    // though 1.f would convert without loss, and no file is created on the way.
    EXPECT_FALSE(s->SetAndSave<float>("Coin", 1.f));
    EXPECT_FALSE(fs::exists(FilePath()));
    // A store whose only set field has an empty id writes an empty list.
    DataSave empty;
    empty.Add(std::make_unique<SaveInt>("", 0));
    // Marks the field as changed and saves. The field with the empty id is left out, but the file
    // itself is still written and decodes as a valid list of no fields.
    empty.SetChangeAllAndSave();
    EXPECT_TRUE(FileFields().empty());
}

TEST_F(SaveFiles, DeleteFileResetsSilentlyAndASecondDeleteFindsNothing) {
    auto s = Profile();
    s->SetAndSave<int32_t>("Coin", 5);
    int calls = 0;
    // Registered after the save, so the counter can only see what DeleteFile does.
    s->RegisterListener<int32_t>(
        "Coin", engine::Delegate<void(int32_t)>::FromCallable([&](int32_t) { ++calls; }), false);
    s->DeleteFile();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(fs::exists(FilePath()));
    int32_t coin;
    s->Get<int32_t>("Coin", coin);
    // Deleting the file also puts the store back to its declared default, without telling the
    // listener.
    EXPECT_EQ(coin, 200);
    EXPECT_EQ(DataWrapper().Delete("db1").message, "Nothing to delete");

    // Something there that cannot be removed is a failure, not "Nothing to delete".
    fs::create_directories(FilePath() + "/inside");
    const ProcessResult stuck = DataWrapper().Delete("db1");
    EXPECT_EQ(stuck.status, ProcessResult::Status::Error);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the system's own error text open.
    EXPECT_EQ(stuck.message.rfind("Delete Data Error: db1 : ", 0), 0u) << stuck.message;
    fs::remove_all(FilePath());
}

// Damaged files of every kind: the load reports the error, the store keeps its defaults, and the
// file is kept aside so the next save does not destroy it.
TEST_F(SaveFiles, AFileThatFailsToLoadIsKeptAsideAndDefaultsStay) {
    auto good = Profile();
    good->SetAndSave<int32_t>("Coin", 777);
    std::string valid = *engine::ReadWholeFile(FilePath());
    std::string flipped = valid;
    // Flipping bits with a non-zero mask always changes the byte, whatever it held, so this case
    // can never turn into the valid file.
    flipped[flipped.size() / 2] ^= 0x5A;
    std::string wrongClass = valid;
    // The replacement has ten letters like the original, so every length in the file stays right
    // and the class name is the only thing wrong. The odd spelling searched for is the one the
    // file holds; a corrected one would not be found, and replace would throw.
    wrongClass.replace(wrongClass.find("DataWapper"), 10, "DataWrappr");
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"truncated", valid.substr(0, valid.size() - 7)},
        {"bit-flipped", flipped},
        {"wrong class", wrongClass},
        {"oversized", std::string(DataWrapper::kMaxFileBytes + 1, '\0')},
        {"not NRBF", "{\"Coin\": 5}"},
    };
    for (const auto& [what, content] : damaged) {
        // Copies left by the round before would make the count of one below fail.
        for (const auto& f : AsideFiles()) fs::remove(f);
        // As an older game leaves the folder: no checksum, so the file itself is judged.
        fs::remove(FilePath() + ".sum");
        std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << content;
        errors.clear();
        auto s = Profile();
        auto r = s->Load().Result();
        EXPECT_FALSE(r.IsSuccess()) << what;
        EXPECT_EQ(r.message.rfind("Load Data Error: db1 : ", 0), 0u) << what << ": " << r.message;
        // A failed load logs one error, not one for each layer that noticed the damage.
        ASSERT_EQ(errors.size(), 1u) << what;
        int32_t coin;
        s->Get<int32_t>("Coin", coin);
        EXPECT_EQ(coin, 200) << what;
        auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u) << what;
        // The limit is raised by one byte so that the oversized case, which is one byte over the
        // maximum, can be read back whole and compared.
        EXPECT_EQ(*engine::ReadWholeFile(aside[0], DataWrapper::kMaxFileBytes + 1), content) << what;
        s->SetAndSave<int32_t>("Coin", 1);  // the next save writes a fresh file beside the kept one
        EXPECT_EQ(*engine::ReadWholeFile(aside[0], DataWrapper::kMaxFileBytes + 1), content) << what;
        // The store kept only defaults after the failed load, so the fresh file holds just the
        // coin that was set since.
        EXPECT_EQ(FileFields().size(), 1u) << what;
    }
}

TEST_F(SaveFiles, AFailedSaveIsLoggedAndKeepsTheOldFile) {
    auto s = Profile();
    s->SetAndSave<int32_t>("Coin", 5);
    std::string before = *engine::ReadWholeFile(FilePath());
    // The folder does not exist, so this save cannot create its file. The store still holds the
    // coins of the first save, and db1.db must come through untouched.
    s->fileName = "missing-folder/db1";
    s->SetAndSave<int32_t>("Coin", 6);
    ASSERT_EQ(errors.size(), 1u);
    // The message names the store by its fileName as given, without the folder of the fixture or
    // the extension.
    EXPECT_EQ(errors[0].rfind("Save Data Error: missing-folder/db1 : ", 0), 0u) << errors[0];
    EXPECT_EQ(*engine::ReadWholeFile(FilePath()), before);
}

// Reads the real asset instead of building a store by hand, and needs no fixture because nothing
// is saved. Renaming an id in the asset fails here before it could orphan the value in players'
// files.
TEST(StoreAsset, TheProfileAssetDeclaresEveryProfileId) {
    DataSave profile;
    ASSERT_TRUE(LoadStoreAssetFile(TWOFOLD_ASSET_DIR "/config/profile.json", profile));
    EXPECT_EQ(profile.fileName, "db1");
    for (const char* id : {"BlockHight", "Score", "HiScore"}) {
        BigNumber b;
        EXPECT_TRUE(profile.Get<BigNumber>(id, b)) << id;
    }
    int32_t coin = 0, smash = 0, swap = 0;
    std::string bg;
    EXPECT_TRUE(profile.Get<int32_t>("Coin", coin));
    EXPECT_TRUE(profile.Get<int32_t>("Smash", smash));
    EXPECT_TRUE(profile.Get<int32_t>("Swap", swap));
    EXPECT_TRUE(profile.Get<std::string>("currentBG", bg));
    // The starting coins may be changed in the asset without touching this test, as long as some
    // are given; Smash and Swap are fixed at 1.
    EXPECT_GT(coin, 0);
    EXPECT_EQ(smash, 1);
    EXPECT_EQ(swap, 1);
    // The default has to fit the declared type: text for an integer field refuses the whole asset.
    EXPECT_FALSE(LoadStoreAsset(R"({"fields":[{"type":"SaveInt","id":"x","default":"text"}]})", profile));
    // "Int" and "Save" are both parts of the valid name SaveInt, so matching on a piece of a type
    // name would be noticed here.
    for (const char* type : {"SaveThing", "Int", "", "Fiel", "Save"})
        EXPECT_FALSE(
            LoadStoreAsset(R"({"fields":[{"type":")" + std::string(type) + R"(","id":"x"}]})", profile))
            << type;
    EXPECT_TRUE(profile.Get<int32_t>("Coin", coin));  // a refused asset changes nothing
}

// A damaged value costs its own field only: it reads as its default, one warning names it, and the
// rest of the profile loads.
TEST_F(SaveFiles, ANegativeCountFromTheFileIsDamagedForThatField) {
    // The writer is a plain DataSave, which accepts and saves negative numbers. That puts them
    // into a well-formed file with a matching checksum, so the load has only the values to object
    // to.
    DataSave writer;
    writer.fileName = "db1";
    writer.Add(std::make_unique<SaveInt>("Coin", 0));
    writer.Add(std::make_unique<SaveInt>("Smash", 0));
    writer.Add(std::make_unique<SaveString>("currentBG", ""));
    // Set changes the value in memory only; the SetAndSave that follows writes all three fields in
    // one go.
    writer.Set<int32_t>("Coin", -2147483644);
    writer.Set<int32_t>("Smash", -1);
    writer.SetAndSave<std::string>("currentBG", "night");

    PlayerStatistics profile;
    profile.fileName = "db1";
    profile.Add(std::make_unique<SaveInt>("Coin", 200));
    profile.Add(std::make_unique<SaveInt>("Smash", 1));
    profile.Add(std::make_unique<SaveString>("currentBG", "bg_default"));
    EXPECT_TRUE(profile.Load().Result().IsSuccess());
    int32_t coin = 0, smash = 0;
    std::string bg;
    profile.Get<int32_t>("Coin", coin);
    profile.Get<int32_t>("Smash", smash);
    profile.Get<std::string>("currentBG", bg);
    // The declared defaults come back, not zero and not the nearest allowed value.
    EXPECT_EQ(coin, 200);
    EXPECT_EQ(smash, 1);
    EXPECT_EQ(bg, "night");
    // One warning for each damaged field, Coin before Smash; currentBG is fine and adds none.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("field Coin holds -2147483644"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("field Smash holds -1"), std::string::npos) << warnings[1];
    // Zero is a count like any other.
    writer.SetAndSave<int32_t>("Smash", 0);
    PlayerStatistics again;
    again.fileName = "db1";
    again.Add(std::make_unique<SaveInt>("Smash", 1));
    again.Load();
    again.Get<int32_t>("Smash", smash);
    EXPECT_EQ(smash, 0);
}

TEST_F(SaveFiles, ANonFiniteOrAbsurdBigNumberFromTheFileIsDamagedForThatField) {
    const double inf = std::numeric_limits<double>::infinity();
    // The upper limit lies between two of these: 999 with exponent 180 is 9.99e182 and loads, 1
    // with exponent 183 is 1e183 and does not. 1e308 is refused although it is a finite double,
    // and exponent -400 shows that far too small is damage as well.
    const struct {
        BigNumber stored;
        bool damaged;
    } cases[] = {
        {BigNumber(std::nan(""), 0), true}, {BigNumber(inf, 0), true},      {BigNumber(-inf, 3), true},
        {BigNumber(1e308, 0), true},        {BigNumber(1, 183), true},      {BigNumber(5, 1000000), true},
        {BigNumber(1, -400), true},         {BigNumber(2.5, 9), false},     {BigNumber(999, 180), false},
        {BigNumber(0, 0), false},           {BigNumber(3186344, 0), false},
    };
    for (const auto& c : cases) {
        DataSave writer;
        writer.fileName = "db1";
        writer.Add(std::make_unique<SaveBigNumber>("HiScore", BigNumber()));
        writer.Add(std::make_unique<SaveInt>("Coin", 0));
        // A second, healthy field in the same file shows that a damaged HiScore takes nothing else
        // with it.
        writer.Set<int32_t>("Coin", 77);
        writer.SetAndSave<BigNumber>("HiScore", c.stored);
        // Cleared between the save and the load, so the count below covers the load alone.
        warnings.clear();
        auto s = Profile();
        EXPECT_TRUE(s->Load().Result().IsSuccess());
        BigNumber hi;
        int32_t coin = 0;
        s->Get<BigNumber>("HiScore", hi);
        s->Get<int32_t>("Coin", coin);
        EXPECT_EQ(coin, 77);
        const std::string what = std::to_string(c.stored.Value) + "e" + std::to_string(c.stored.exponent);
        if (c.damaged) {
            EXPECT_TRUE(hi.ExactlyEquals(BigNumber())) << what;
            ASSERT_EQ(warnings.size(), 1u) << what;
            EXPECT_NE(warnings[0].find("field HiScore"), std::string::npos) << warnings[0];
        } else {
            EXPECT_TRUE(hi.ExactlyEquals(c.stored)) << what;
            EXPECT_TRUE(warnings.empty()) << what;
        }
    }
}

// Values the game never writes load as their default with a warning: a negative score, -0, a
// highest block that is no power of two, and a field the file holds twice (which one is right?).
TEST_F(SaveFiles, ValuesAProfileCannotHoldLoadAsTheirDefault) {
    using Fields = std::vector<SavedField>;
    // The same value goes into the current and the previous slot, so a case cannot pass because
    // one of the two was still good.
    const auto big = [](const char* id, double value, int64_t exponent = 0) {
        return SavedField{id, SavedBigNumber{value, exponent}, SavedBigNumber{value, exponent}};
    };
    const auto count = [](const char* id, int32_t value) { return SavedField{id, value, value}; };
    // A highest block counts by its full value: 16.384 with exponent 3 is 16384, or 2 to the 14th,
    // and loads, while 3 and 68 lie between powers of two. Plain 0 is accepted, -0 is not. Coin
    // stored as 500 and as 900 gives neither, but the default 200.
    const struct {
        Fields stored;
        std::string damaged;  // the field warned about and defaulted; empty: all load
    } cases[] = {
        {{big("HiScore", -5)}, "HiScore"},
        {{big("Score", -0.0)}, "Score"},
        {{big("BlockHight", 68)}, "BlockHight"},
        {{big("BlockHight", -0.0)}, "BlockHight"},
        {{big("BlockHight", 3)}, "BlockHight"},
        {{count("Coin", 500), count("Coin", 900)}, "Coin"},
        {{big("BlockHight", 1024), big("HiScore", 3020)}, ""},
        {{big("BlockHight", 16.384, 3)}, ""},
        {{big("BlockHight", 0)}, ""},
    };
    for (const auto& c : cases) {
        Fields file = c.stored;
        // 4 differs from the declared default 1, so reading it back proves that the rest of the
        // file was loaded.
        file.push_back(count("Smash", 4));
        // The field list is encoded directly because it may name the same id twice, as the Coin
        // case needs.
        const EncodeResult encoded = EncodeSaveFile(file);
        ASSERT_TRUE(encoded.ok) << encoded.error;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // the disk before the load below opens the file.
        std::ofstream(FilePath(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(encoded.bytes.data()),
                   static_cast<std::streamsize>(encoded.bytes.size()));
        warnings.clear();
        PlayerStatistics profile;
        profile.fileName = "db1";
        profile.Add(std::make_unique<SaveBigNumber>("BlockHight", BigNumber()));
        profile.Add(std::make_unique<SaveBigNumber>("Score", BigNumber()));
        profile.Add(std::make_unique<SaveBigNumber>("HiScore", BigNumber()));
        profile.Add(std::make_unique<SaveInt>("Coin", 200));
        profile.Add(std::make_unique<SaveInt>("Smash", 1));
        EXPECT_TRUE(profile.Load().Result().IsSuccess());
        int32_t smash = 0;
        profile.Get<int32_t>("Smash", smash);
        EXPECT_EQ(smash, 4) << "the rest of the file still loads";
        if (c.damaged.empty()) {
            // The text after the check is built only when the check fails, and then there is at
            // least one warning to show.
            EXPECT_TRUE(warnings.empty()) << c.stored[0].id << ": " << warnings[0];
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << c.damaged;
        EXPECT_NE(warnings[0].find("field " + c.damaged), std::string::npos) << warnings[0];
        if (c.damaged == "Coin") {
            int32_t coin = 0;
            profile.Get<int32_t>("Coin", coin);
            EXPECT_EQ(coin, 200);
        } else {
            BigNumber v;
            profile.Get<BigNumber>(c.damaged, v);
            EXPECT_TRUE(v.ExactlyEquals(BigNumber())) << c.damaged;
            // -0 compares equal to 0, so an ordinary comparison would miss a sign that slipped
            // through; the sign bit is looked at by itself.
            EXPECT_FALSE(std::signbit(v.Value)) << c.damaged;
        }
    }
}

// A failed save stays pending and the save writer's frame-end commits try it again, after a wait
// that grows with every failure.
TEST_F(SaveFiles, AFailedSaveIsRetriedWithAGrowingWait) {
    double now = 10;
    // The writer reads this variable at every call, so setting it moves time forward without
    // sleeping. The clock has to be taken out again before the test ends, since the callback
    // refers to a local variable.
    engine::SaveWriter::SetClockForTests([&] { return now; });
    auto s = Profile();
    s->fileName = "later/db1";
    s->SetAndSave<int32_t>("Coin", 9);  // fails: the wait is 0.5 s
    // The request outlives the failure; this is what makes the frame-end commits below try again.
    ASSERT_TRUE(s->saveRequested());
    ASSERT_EQ(errors.size(), 1u);
    now = 10.4;
    engine::SaveWriter::CommitAtFrameEnd();
    // The failure at 10 s plus a wait of 0.5 s makes the retry due at 10.5 s, so at 10.4 s the
    // commit did nothing and about 0.1 s is left.
    EXPECT_EQ(engine::SaveWriter::RetryDueIn(), std::max(0.0, 10.5 - now));
    // Exactly at the due time counts as due.
    now = 10.5;
    engine::SaveWriter::CommitAtFrameEnd();  // tried and failed again: now 1 s
    EXPECT_EQ(errors.size(), 1u) << "a retry also fails, and says nothing new";
    // From here on a save can succeed, so a missing file at the next commit means that the writer
    // waited, not that it failed.
    fs::create_directories(dir / "later");
    // The second failure at 10.5 s set a wait of 1 s, which makes the next try due at 11.5 s: 11.4
    // is too early, 11.6 is late enough.
    now = 11.4;
    engine::SaveWriter::CommitAtFrameEnd();
    EXPECT_FALSE(fs::exists(dir / "later" / "db1.db")) << "retried before the longer wait ran out";
    now = 11.6;
    engine::SaveWriter::CommitAtFrameEnd();
    EXPECT_TRUE(fs::exists(dir / "later" / "db1.db"));
    EXPECT_FALSE(s->saveRequested());
    // Infinity means that no retry is pending.
    EXPECT_EQ(engine::SaveWriter::RetryDueIn(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(errors.size(), 1u);
    engine::SaveWriter::SetClockForTests({});
}

// The checksum beside the file tells a file changed on the disk from the one the game wrote, even
// where the change still decodes (a flipped bit in a number): such a file is kept aside and the
// player told, as a damaged one is. A checksum file that cannot be read costs nothing.
TEST_F(SaveFiles, AFileThatDoesNotMatchItsChecksumIsKeptAside) {
    auto good = Profile();
    good->SetAndSave<int32_t>("Coin", 777);
    const std::string valid = *engine::ReadWholeFile(FilePath());
    const std::string sum = *engine::ReadWholeFile(FilePath() + ".sum");
    // The checksum is worked out from the bytes of the file alone, so the same content always has
    // the same checksum.
    ASSERT_EQ(sum, DataWrapper::ChecksumOf(valid));
    // 777 is stored as the bytes 09 03 00 00: a flip in the value's copy that still decodes, as
    // another number of coins.
    std::string flipped;
    // The length 4 is given because the pattern holds zero bytes, and a plain C string would end
    // at the first of them. The bytes can occur more than once, so the loop goes on until a flip
    // changes the current value.
    for (size_t at = valid.find(std::string("\x09\x03\x00\x00", 4));
         at != std::string::npos && flipped.empty();
         at = valid.find(std::string("\x09\x03\x00\x00", 4), at + 1)) {
        std::string candidate = valid;
        // 0x09 becomes 0x19, so 0x0309 turns into 0x0319: 777 coins would read as 793.
        candidate[at] ^= 0x10;
        const DecodeResult d =
            DecodeSaveFile(std::span(reinterpret_cast<const uint8_t*>(candidate.data()), candidate.size()));
        // Keeps the candidate only if it still decodes and the current value differs. A flip that
        // breaks the file, or that lands in the previous value, would not show what the checksum
        // is for.
        for (const SavedField& f : d.ok ? d.fields : std::vector<SavedField>{})
            if (f.id == "Coin" && f.data != SavedValue(int32_t{777})) flipped = candidate;
    }
    ASSERT_FALSE(flipped.empty()) << "no byte of the coin value found";
    std::string otherSum = sum;
    // Picks a digit that is sure to differ from the one there, so the checksum stays well formed
    // but no longer fits the file.
    otherSum[otherSum.size() - 2] = otherSum[otherSum.size() - 2] == '1' ? '2' : '1';  // the size
    struct Case {
        const char* what;
        std::string file, checksum;
        bool refused;
        int32_t coin;  // what the store holds after the load
    };
    const std::vector<Case> cases = {
        {"a flipped bit in a value", flipped, sum, true, 200},
        {"a checksum that names another size", valid, otherSum, true, 200},
        {"a checksum file that is not one", valid, "garbage", false, 777},
        {"the file and its checksum", valid, sum, false, 777},
    };
    for (const Case& c : cases) {
        for (const auto& f : AsideFiles()) fs::remove(f);
        std::ofstream(FilePath(), std::ios::binary | std::ios::trunc) << c.file;
        std::ofstream(FilePath() + ".sum", std::ios::binary | std::ios::trunc) << c.checksum;
        errors.clear();
        warnings.clear();
        // The list belongs to the process, so an entry from the round before would spoil the count
        // of one below.
        engine::ForgetMovedAside();
        auto s = Profile();
        const ProcessResult r = s->Load().Result();
        EXPECT_EQ(r.IsSuccess(), !c.refused) << c.what << ": " << r.message;
        int32_t coin = 0;
        s->Get<int32_t>("Coin", coin);
        EXPECT_EQ(coin, c.coin) << c.what;
        if (c.refused) {
            EXPECT_NE(r.message.find("checksum"), std::string::npos) << r.message;
            // Kept aside with its checksum, and noted for the start-up's message to the player.
            const auto moved = engine::MovedAsideFiles();
            ASSERT_EQ(moved.size(), 1u) << c.what;
            EXPECT_EQ(*engine::ReadWholeFile(moved[0].kept), c.file) << c.what;
            // The checksum moves with its file and keeps the copy's name plus ".sum", so the pair
            // can still be compared later.
            EXPECT_EQ(*engine::ReadWholeFile(moved[0].kept + ".sum"), c.checksum) << c.what;
            EXPECT_FALSE(fs::exists(FilePath())) << c.what;
            EXPECT_FALSE(fs::exists(FilePath() + ".sum")) << c.what;
        } else {
            EXPECT_TRUE(engine::MovedAsideFiles().empty()) << c.what;
            // An unreadable checksum is worth one warning while the coins load as usual; a
            // matching one passes in silence.
            EXPECT_EQ(warnings.size(), c.checksum == sum ? 0u : 1u) << c.what;
        }
    }
    // SetUp does not empty this list, so a leftover entry would be seen by whichever test runs
    // next.
    engine::ForgetMovedAside();
}

namespace {

// Saves the same bytes twice only when the file may not hold them: after a failed save, or once
// the file was deleted. A shot that changes nothing in the profile then costs no flush.
TEST_F(SaveFiles, ASaveTheFileAlreadyHoldsIsNotWrittenAgain) {
    // A failed ASSERT leaves the test at once; the destructor still takes out the test's file
    // operations, which are local objects that later tests must not reach.
    struct Restore {
        ~Restore() { engine::SetFileOpsForTests(nullptr); }
    } restore;
    power_cut::FailingFileOps counting(SIZE_MAX, 0);  // fails nothing: counts the calls
    engine::SetFileOpsForTests(&counting);
    auto s = Profile();
    s->SetAndSave<int32_t>("Coin", 5);
    // The cost of one save is measured instead of written down as a number, so a save that takes
    // more or fewer steps does not break the test.
    const size_t oneSave = counting.calls;
    ASSERT_GT(oneSave, 0u);
    s->SetAndSave<int32_t>("Coin", 5);
    EXPECT_EQ(counting.calls, oneSave) << "the file holds these bytes already";
    s->SetAndSave<int32_t>("Coin", 6);
    EXPECT_EQ(counting.calls, 2 * oneSave);

    power_cut::FailingFileOps failing(2, EIO);  // the next save fails on the way
    engine::SetFileOpsForTests(&failing);
    s->SetAndSave<int32_t>("Coin", 7);
    // Makes sure that the chosen call was really reached. If a save took too few steps, nothing
    // would fail and the checks below would prove nothing.
    ASSERT_FALSE(failing.failed.empty());
    ASSERT_TRUE(s->saveRequested());
    engine::SetFileOpsForTests(&counting);
    // The store last tried to write 7, but the file still holds 6. Skipping has to go by what
    // reached the disk, not by what was last attempted, or the 7 would be lost.
    s->Save();  // the same bytes: the failed save left the old file
    EXPECT_EQ(counting.calls, 3 * oneSave);
    EXPECT_EQ(std::get<int32_t>(FileFields()[0].data), 7);

    // At the end of a frame: nothing to write, unless the last write failed.
    s->SetChange("Coin", true);
    s->RequestSave();
    engine::SaveWriter::CommitAtFrameEnd();
    EXPECT_EQ(counting.calls, 3 * oneSave);
    EXPECT_FALSE(s->saveRequested());
    s->Set<int32_t>("Coin", 8);
    s->RequestSave();
    power_cut::FailingFileOps failFirst(0, ENOSPC);
    engine::SetFileOpsForTests(&failFirst);
    engine::SaveWriter::CommitNow();
    EXPECT_TRUE(s->saveRequested());
    engine::SetFileOpsForTests(&counting);
    // Runs right after the failure and still writes: unlike the frame-end commit, this one does
    // not sit out the wait.
    engine::SaveWriter::CommitNow();
    EXPECT_EQ(counting.calls, 4 * oneSave);
    EXPECT_EQ(std::get<int32_t>(FileFields()[0].data), 8);

    s->DeleteFile();
    EXPECT_FALSE(fs::exists(FilePath() + ".sum"));
    // 8 is also the value of the last successful save. If the delete did not make the store forget
    // those bytes, this save would be skipped and no file would exist.
    s->SetAndSave<int32_t>("Coin", 8);
    EXPECT_EQ(std::get<int32_t>(FileFields()[0].data), 8) << "a deleted file is written afresh";
}

}  // namespace
