// The fingerprint of a configuration folder: the same files give the same hash wherever the folder
// is and in whatever order they were written; any change of a name or a byte gives another.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/content_hash.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

// Writes the files into the folder and hashes all of it. Nothing is removed beforehand, so files
// of an earlier call would count too; each list therefore needs a fresh folder.
std::string HashOf(const test_support::TempDir& dir, const Files& files) {
    for (const auto& [name, bytes] : files) {
        fs::create_directories((dir / name).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // the hash reads them.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    return engine::HashFolderContent(dir.path().string()).value_or("unreadable");
}

TEST(ContentHashTest, SameFilesSameHashAnyChangeAnother) {
    const Files stock = {{"a.json", "{\"x\": 1}"}, {"b.json", "[2, 3]"}, {"sub/c.json", ""}};
    test_support::TempDir first, second;
    const std::string hash = HashOf(first, stock);
    ASSERT_EQ(hash.size(), 16u);
    EXPECT_EQ(HashOf(second, {stock.rbegin(), stock.rend()}), hash) << "another place, another write order";

    // Some rows keep part of the content equal on purpose. Moving "[2" from b.json to a.json
    // leaves the joined bytes unchanged, so file boundaries must count; the extra file "d" is
    // empty, so its name alone must count.
    const std::vector<std::pair<const char*, Files>> changes = {
        {"one byte", {{"a.json", "{\"x\": 2}"}, {"b.json", "[2, 3]"}, {"sub/c.json", ""}}},
        {"a renamed file", {{"a2.json", "{\"x\": 1}"}, {"b.json", "[2, 3]"}, {"sub/c.json", ""}}},
        {"bytes moved across files", {{"a.json", "{\"x\": 1}[2"}, {"b.json", ", 3]"}, {"sub/c.json", ""}}},
        {"a file moved to a subfolder",
         {{"sub/a.json", "{\"x\": 1}"}, {"b.json", "[2, 3]"}, {"sub/c.json", ""}}},
        {"a file more", {{"a.json", "{\"x\": 1}"}, {"b.json", "[2, 3]"}, {"sub/c.json", ""}, {"d", ""}}},
        {"a file less", {{"a.json", "{\"x\": 1}"}, {"b.json", "[2, 3]"}}},
    };
    for (const auto& [what, files] : changes) {
        test_support::TempDir changed;
        EXPECT_NE(HashOf(changed, files), hash) << what;
    }
}

TEST(ContentHashTest, MissingFolderHasNoHash) {
    test_support::TempDir dir;
    EXPECT_FALSE(engine::HashFolderContent((dir / "absent").string()).has_value());
    std::ofstream(dir / "file") << "x";
    // A path to a regular file is refused like a missing one, while the folder holding that file
    // has a hash.
    EXPECT_FALSE(engine::HashFolderContent((dir / "file").string()).has_value());
    EXPECT_TRUE(engine::HashFolderContent(dir.path().string()).has_value());
}

}  // namespace
