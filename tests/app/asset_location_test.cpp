// Where the binary takes its assets from: an installed prefix is used alone (never the build tree),
// a build-tree binary uses the build's folder, and a folder without the configuration is refused.
#include "app/install/asset_location.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using twofold::app::LocateAssets;

class AssetLocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("twofold_assets_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "prefix/bin");
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string MakeAssets(const fs::path& folder) {
        fs::create_directories(folder / "config");
        std::ofstream(folder / "config/profile.json") << "{}";
        return folder.string();
    }
    std::string Exe() const { return (root_ / "prefix/bin/twofold").string(); }

    fs::path root_;
};

TEST_F(AssetLocationTest, ChoosesByLayout) {
    const std::string build = MakeAssets(root_ / "build/assets");

    // Build tree: nothing installed beside the binary.
    auto fromBuild = LocateAssets(Exe(), "share/twofold/assets", build);
    EXPECT_EQ(fromBuild.folder, build);
    EXPECT_FALSE(fromBuild.installed);

    // Installed: the prefix wins over the build tree.
    const std::string installed = MakeAssets(root_ / "prefix/share/twofold/assets");
    auto fromPrefix = LocateAssets(Exe(), "share/twofold/assets", build);
    EXPECT_EQ(fs::path(fromPrefix.folder), fs::path(installed).lexically_normal());
    EXPECT_TRUE(fromPrefix.installed);

    // A broken install does not quietly use the build tree.
    fs::remove(root_ / "prefix/share/twofold/assets/config/profile.json");
    auto broken = LocateAssets(Exe(), "share/twofold/assets", build);
    EXPECT_TRUE(broken.folder.empty());
    EXPECT_TRUE(broken.installed);
}

TEST_F(AssetLocationTest, RefusesFoldersWithoutConfiguration) {
    fs::create_directories(root_ / "build/assets/sounds");
    EXPECT_TRUE(
        LocateAssets(Exe(), "share/twofold/assets", (root_ / "build/assets").string()).folder.empty());
    EXPECT_TRUE(LocateAssets("", "share/twofold/assets", "").folder.empty());
    EXPECT_FALSE(twofold::app::RunningExecutable().empty());
}

}  // namespace
