// What a start does with a commit record it finds: a whole one is finished, one cut short or not
// matching its temporaries is dropped, and a record that is not ours (a crafted or damaged file in
// the data folder) moves nothing anywhere.
#include "engine/io/joint_replace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/io/atomic_file.h"
#include "engine/io/content_hash.h"
#include "engine/io/folder_lock.h"
#include "engine/io/save_writer.h"
#include "engine/log/expect.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

std::string Read(const fs::path& p) {
    return engine::ReadWholeFile(p.string()).value_or("(missing)");
}

// A record as the writer makes it, over lines "<temporary>\t<target>\t<size>\t<hash>".
std::string Record(const std::vector<std::string>& lines) {
    std::string text = "twofold-commit 1\n";
    for (const std::string& l : lines) text += l + "\n";
    return text + "end " + engine::Fnv1a64Hex(text) + "\n";
}

std::string Line(const std::string& temp, const std::string& target, const std::string& content) {
    return temp + "\t" + target + "\t" + std::to_string(content.size()) + "\t" + engine::Fnv1a64Hex(content);
}

class JointReplaceTest : public ::testing::Test {
  protected:
    test_support::TempDir temp{"twofold-joint"};
    fs::path dir = temp.path() / "data";
    void SetUp() override {
        fs::create_directories(dir);
        Write(dir / "a.json", "old a");
        Write(dir / "b.db", "old b");
    }
    // A start's steps: the lock, the record finished, then each store's load clears what is left
    // of writes cut short.
    void Finish() {
        std::string error;
        const engine::FolderLock lock = engine::FolderLock::Acquire(dir.string(), error);
        ASSERT_TRUE(lock.held()) << error;
        engine::FinishInterruptedCommit(dir.string());
        engine::RemoveStaleTemporaries((dir / "a.json").string());
        engine::RemoveStaleTemporaries((dir / "b.db").string());
    }
};

TEST_F(JointReplaceTest, SeveralFilesAreReplacedAndNothingIsLeftBehind) {
    const engine::FileWriteResult r = engine::ReplaceFilesTogether(
        {{(dir / "a.json").string(), "new a"}, {(dir / "b.db").string(), "new b"}});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(Read(dir / "a.json"), "new a");
    EXPECT_EQ(Read(dir / "b.db"), "new b");
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u) << "a temporary or the record was left";
    {
        // A release build refuses them (a debug or test build stops: the death test below).
        engine::ScopedContractMode release(engine::ContractMode::LogOnce);
        EXPECT_FALSE(engine::ReplaceFilesTogether(
                         {{(dir / "a.json").string(), "x"}, {(temp.path() / "c").string(), "y"}})
                         .ok)
            << "files of two folders cannot be replaced together";
    }
    EXPECT_EQ(Read(dir / "a.json"), "new a");
}

// The record a cut left, as a start finds it: what loads, with and without the folder's lock.
TEST_F(JointReplaceTest, AStartFinishesAWholeRecordAndDropsAnyOther) {
    struct Case {
        const char* what;
        std::string fileA;         // a.json as the cut left it
        std::string tempA, tempB;  // the temporaries' contents ("" for none)
        std::string record;
        std::string a, b;  // what the files hold after the start
    };
    const std::string whole =
        Record({Line("a.json.tmp-1-1", "a.json", "new a"), Line("b.db.tmp-1-2", "b.db", "new b")});
    const std::vector<Case> cases = {
        {"whole, nothing renamed yet", "old a", "new a", "new b", whole, "new a", "new b"},
        {"whole, one renamed already", "new a", "", "new b", whole, "new a", "new b"},
        // A power cut may keep a record whose temporary never reached the disk: a missing
        // temporary counts as renamed only when its target holds what the record says.
        {"a temporary gone and its target old", "old a", "", "new b", whole, "old a", "old b"},
        {"cut short", "old a", "new a", "new b", whole.substr(0, whole.size() - 5), "old a", "old b"},
        {"a temporary that does not match", "old a", "new a", "new ?", whole, "old a", "old b"},
        {"a temporary cut short", "old a", "new a", "new", whole, "old a", "old b"},
        {"another format", "old a", "new a", "new b", "twofold-commit 2\n" + whole.substr(17), "old a",
         "old b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool locked : {false, true}) {
            SetUp();
            for (const auto& e : fs::directory_iterator(dir))
                if (e.path().filename().string().find(".tmp-") != std::string::npos) fs::remove(e.path());
            Write(dir / "a.json", c.fileA);
            if (!c.tempA.empty()) Write(dir / "a.json.tmp-1-1", c.tempA);
            if (!c.tempB.empty()) Write(dir / "b.db.tmp-1-2", c.tempB);
            Write(dir / engine::kCommitRecordName, c.record);
            if (locked) {
                Finish();
                EXPECT_EQ(Read(dir / "a.json"), c.a);
                EXPECT_EQ(Read(dir / "b.db"), c.b);
                EXPECT_FALSE(fs::exists(dir / engine::kCommitRecordName));
                EXPECT_FALSE(fs::exists(dir / "a.json.tmp-1-1"));
                EXPECT_FALSE(fs::exists(dir / "b.db.tmp-1-2"));
            } else {
                // Without the lock nothing moves, and a reader is pointed at the committed content.
                engine::FinishInterruptedCommit(dir.string());
                EXPECT_TRUE(fs::exists(dir / engine::kCommitRecordName));
                EXPECT_EQ(Read(engine::CommittedPathOf((dir / "a.json").string())), c.a);
                EXPECT_EQ(Read(engine::CommittedPathOf((dir / "b.db").string())), c.b);
            }
        }
    }
}

// A record is a file in the data folder like any other: one that names anything but a plain file
// of its own folder is not ours and moves nothing.
TEST_F(JointReplaceTest, ARecordNamingAnythingElseMovesNothing) {
    fs::create_directories(temp.path() / "outside");
    Write(temp.path() / "outside" / "victim", "victim");
    const std::string payload = "planted";
    const std::vector<std::pair<const char*, std::string>> lines = {
        {"a target outside the folder", Line("a.json.tmp-1-1", "../outside/victim", payload)},
        {"a temporary outside the folder", Line("../outside/victim", "a.json", "victim")},
        {"the lock as the target", Line("twofold.lock.tmp-1", "twofold.lock", payload)},
        {"the record as the target", Line("save-commit.tmp-1", "save-commit", payload)},
        {"a temporary not named after its target", Line("b.db.tmp-1-2", "a.json", payload)},
        {"a size that is no number", "a.json.tmp-1-1\ta.json\t-7\t" + engine::Fnv1a64Hex(payload)},
    };
    for (const auto& [what, line] : lines) {
        SCOPED_TRACE(what);
        SetUp();
        Write(dir / "a.json.tmp-1-1", payload);
        Write(dir / "b.db.tmp-1-2", payload);
        Write(dir / "twofold.lock.tmp-1", payload);
        Write(dir / "save-commit.tmp-1", payload);
        Write(dir / engine::kCommitRecordName, Record({line}));
        EXPECT_EQ(engine::CommittedPathOf((dir / "a.json").string()), (dir / "a.json").string());
        Finish();
        EXPECT_EQ(Read(dir / "a.json"), "old a");
        EXPECT_EQ(Read(temp.path() / "outside" / "victim"), "victim");
        EXPECT_FALSE(fs::exists(dir / engine::kCommitRecordName));
    }
}

}  // namespace

// The save path's promises that only our own code can break stop a debug or test build at once,
// with the place: files of two folders in one replacement, a store that cannot hand over its
// files, and removing a store the writer does not hold.
TEST(SavePathContractDeathTest, ACallersMistakeStopsTheBuildThatMadeIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string a = (fs::temp_directory_path() / "a" / "one.json").string();
    const std::string b = (fs::temp_directory_path() / "b" / "two.json").string();
    EXPECT_DEATH(
        {
            engine::ScopedContractMode fatal(engine::ContractMode::Fatal);
            (void)engine::ReplaceFilesTogether({{a, "1"}, {b, "2"}});
        },
        "contract broken: .*files saved together must lie in one folder");
    EXPECT_DEATH(
        {
            engine::ScopedContractMode fatal(engine::ContractMode::Fatal);
            (void)engine::SaveWriter::AddClient({});
        },
        "contract broken: .*a client without a take");
    EXPECT_DEATH(
        {
            engine::ScopedContractMode fatal(engine::ContractMode::Fatal);
            engine::SaveWriter::RemoveClient(0xdead'beefULL);
        },
        "contract broken: .*removing a client it does not hold");
}
