// The theme list: lookup with the first theme as fallback, the generated pictures loaded as
// sprites, pictures that cannot be read or lie outside the asset folder, and the unlock state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/log/log.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/sprite_library.h"
#include "gameplay/playfield/background_datas.h"
#include "support/temp_dir.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

// TWOFOLD_BINARY_DIR has to be defined by the build, and the generated assets have to exist there
// before the tests run.
const std::string kAssetDir = std::string(TWOFOLD_BINARY_DIR) + "/assets";

TEST(BackgroundDatasTest, AnIdNotInTheListGivesTheFirstTheme) {
    BackgroundDatas list;
    EXPECT_FALSE(list.GetBackgroundById("bg_default").has_value()) << "an empty list gives nothing";
    // The fields are in the order id, name, sprite, thumb, free. The second id differs from its
    // name only in case, which the "B" lookup relies on.
    list.items = {{"a", "A", "sprite/a", "thumb/a", true}, {"b", "B", "sprite/b", "thumb/b", false}};
    EXPECT_EQ(list.GetBackgroundById("b"), "sprite/b");
    EXPECT_EQ(list.GetBackgroundById("B"), "sprite/a") << "ordinal comparison";
    EXPECT_EQ(list.GetBackgroundById(""), "sprite/a");
    EXPECT_EQ(list.IndexOf("b"), 1u);
    // 0 means either the first theme or no match, so a caller that needs to know which must
    // compare the ids itself.
    EXPECT_EQ(list.IndexOf("gone"), 0u);
}

// The build's asset folder holds at least six generated themes; each picture paints at any size.
TEST(BackgroundDatasTest, TheGeneratedThemesLoadAsSprites) {
    const BackgroundDatas list = BackgroundDatas::LoadFromAssetDir(kAssetDir);
    ASSERT_GE(list.items.size(), 6u);
    int free = 0;
    for (const auto& d : list.items) {
        free += d.free ? 1 : 0;
        for (const std::string& name : {d.sprite, d.thumb}) {
            // rfind with position 0 can match only at the very start, which makes this a "starts
            // with" test.
            EXPECT_EQ(name.rfind("background/" + d.id, 0), 0u) << name;
            const engine::SpriteEntry* entry = engine::SpriteLibrary::Find(name);
            ASSERT_NE(entry, nullptr) << name;
            // The buffer starts as zeros, so an alpha of 0xFF in the top byte can only come from
            // the paint call.
            std::vector<uint32_t> px(30 * 50, 0);
            entry->paint(30, 50, px.data());
            EXPECT_EQ(px[0] >> 24, 0xFFu) << name << " is opaque";
            // Compares the first and last pixels, which lie in opposite corners of the picture.
            EXPECT_NE(px[0], px[px.size() - 1]) << name << " is not one flat colour";
        }
    }
    // Together the two bounds ask for at least one free theme and at least one locked one.
    EXPECT_GT(free, 0);
    EXPECT_LT(free, static_cast<int>(list.items.size())) << "some themes are to be unlocked";
}

TEST(BackgroundDatasTest, PicturesThatCannotBeUsedFallBackToTheEngineBackground) {
    // The console is silenced because this input is meant to be rejected. It is switched back on
    // before the first ASSERT, which would otherwise leave the test early with it still off.
    engine::Debug::SetConsoleEnabled(false);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "twofold-bg-test";
    std::filesystem::create_directories(dir);
    // The header promises 4 x 4 x 3 = 48 bytes and only 2 follow. The temporary stream closes at
    // the end of the statement, so the file is complete before it is read.
    std::ofstream(dir / "bad.ppm") << "P6\n4 4\n255\nxx";  // pixels cut short
    const auto list = BackgroundDatas::FromJson(R"({"items": [
        {"id": "short", "sprite": "bad.ppm", "thumb": "missing.ppm"},
        {"id": "outside", "sprite": "../../etc/passwd", "thumb": "/etc/passwd"},
        {"id": "short"}, {"name": "no id"}]})",
                                                dir.string());
    engine::Debug::SetConsoleEnabled(true);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->items.size(), 2u) << "entries without an id and repeated ids are dropped";
    for (const auto& d : list->items) {
        EXPECT_EQ(d.sprite, "background/default") << d.id;
        EXPECT_EQ(d.thumb, "background/default") << d.id;
    }
    // A top level that is not an object fails the whole list, whereas a bad picture only replaces
    // that one picture.
    EXPECT_FALSE(BackgroundDatas::FromJson("[1, 2]", dir.string()).has_value());
}

// Pictures read from the file itself: bytes above 127 stay bright, the pixels start right after
// the header's one whitespace, and headers the generator never writes are refused.
TEST(BackgroundDatasTest, PicturesAreReadPixelForPixel) {
    engine::Debug::SetConsoleEnabled(false);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "twofold-bg-ppm-test";
    std::filesystem::create_directories(dir);
    // The explicit length of 12 is needed because of the zero byte in the second pixel, where a
    // plain C string would end after 4 bytes. The first byte is a newline on purpose, to catch a
    // reader that skips more than one whitespace after the header.
    const std::string pixels(
        "\x0a\xff\x80"
        "\xc8\x00\x7f"
        "\x20\x40\x60"
        "\xfe\x01\x90",
        12);
    struct Case {
        const char* file;
        std::string header;
        bool readable;
    };
    // In the last case no whitespace follows 255, so the first pixel byte, a newline, is taken for
    // the separator and only 11 of the 12 bytes remain. The 5000 x 2 case would need 30000 bytes.
    const std::vector<Case> cases = {
        {"plain.ppm", "P6\n2 2\n255\n", true},       {"spaces.ppm", "P6  2\t2 \r\n255 ", true},
        {"newline_pixel.ppm", "P6 2 2 255\n", true}, {"ascii.ppm", "P3\n2 2\n255\n", false},
        {"deep.ppm", "P6\n2 2\n65535\n", false},     {"signed.ppm", "P6\n-2 2\n255\n", false},
        {"word.ppm", "P6\n2x 2\n255\n", false},      {"huge.ppm", "P6\n5000 2\n255\n", false},
        {"header_only.ppm", "P6\n2 2\n255", false},
    };
    std::string json = R"({"items": [)";
    for (size_t i = 0; i < cases.size(); ++i) {
        // Binary mode keeps the newline bytes as they are on platforms that translate line ends in
        // text files.
        std::ofstream(dir / cases[i].file, std::ios::binary) << cases[i].header << pixels;
        // Each id is unique, p0, p1 and so on, because a repeated id would be dropped and the list
        // would no longer line up with the cases.
        json += (i ? "," : "") + std::string(R"({"id": "p)") + std::to_string(i) + R"(", "sprite": ")" +
                cases[i].file + R"(", "thumb": ")" + cases[i].file + R"("})";
    }
    json += "]}";
    const auto list = BackgroundDatas::FromJson(json, dir.string());
    engine::Debug::SetConsoleEnabled(true);
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->items.size(), cases.size());
    // Each pixel is opaque alpha followed by the file's three bytes: 0a ff 80 becomes 0xFF0AFF80.
    const std::vector<uint32_t> expected = {0xFF0AFF80u, 0xFFC8007Fu, 0xFF204060u, 0xFFFE0190u};
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string& sprite = list->items[i].sprite;
        if (!cases[i].readable) {
            EXPECT_EQ(sprite, "background/default") << cases[i].file;
            continue;
        }
        const engine::SpriteEntry* entry = engine::SpriteLibrary::Find(sprite);
        ASSERT_NE(entry, nullptr) << cases[i].file;
        std::vector<uint32_t> px(4, 0);
        // Painted at the picture's own size of 2 x 2, so no scaling can hide a shifted or swapped
        // byte.
        entry->paint(2, 2, px.data());
        EXPECT_EQ(px, expected) << cases[i].file;
    }
    // The folder goes last, because painting reads the files again.
    std::filesystem::remove_all(dir);
}

// A picture is checked when registered and read when painted: one cut short in between paints a
// dark fill, not pixels from beyond its end.
TEST(BackgroundDatasTest, APictureCutShortAfterLoadingPaintsADarkFill) {
    const test_support::TempDir dir;
    const std::filesystem::path file = dir.path() / "theme.ppm";
    std::ofstream(file, std::ios::binary) << "P6\n2 2\n255\n" << std::string(12, '\xf0');
    const auto list = BackgroundDatas::FromJson(R"({"items": [{"id": "cut", "sprite": "theme.ppm",
        "thumb": "theme.ppm"}]})",
                                                dir.path().string());
    ASSERT_TRUE(list.has_value());
    const engine::SpriteEntry* entry = engine::SpriteLibrary::Find(list->items.at(0).sprite);
    ASSERT_NE(entry, nullptr);
    std::vector<uint32_t> px(4, 0);
    entry->paint(2, 2, px.data());
    EXPECT_EQ(px, std::vector<uint32_t>(4, 0xFFF0F0F0u));
    // The header takes 11 bytes, so 14 leaves 3 of the 12 pixel bytes, enough for a single pixel.
    std::filesystem::resize_file(file, 14);
    entry->paint(2, 2, px.data());
    // All four pixels take the fill, even the first, whose bytes are still in the file.
    EXPECT_EQ(px, std::vector<uint32_t>(4, engine::PackArgb(0.1f, 0.1f, 0.15f, 1)));
}

TEST(BackgroundDatasTest, ALockedThemeOpensOnceUnlocked) {
    engine::PlayerPrefs::Close();
    // Unlocks are kept in the player preferences, which outlast the list object, so they are wiped
    // here and again at the end to keep other tests unaffected.
    engine::PlayerPrefs::DeleteAll();
    BackgroundDatas list;
    list.items = {{"open", "", "s", "t", true}, {"shop", "", "s", "t", false}};
    EXPECT_TRUE(list.IsUnlocked("open"));
    EXPECT_FALSE(list.IsUnlocked("shop"));
    // Unlike the picture lookup, an unknown id does not fall back to the first theme: that one is
    // free, yet the answer here is false.
    EXPECT_FALSE(list.IsUnlocked("not a theme"));
    // Unlock is static and never touches this list. The list sees the change because it looks up
    // the stored state on each call, while the entry's free flag stays false.
    BackgroundDatas::Unlock("shop");
    EXPECT_TRUE(list.IsUnlocked("shop"));
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace
