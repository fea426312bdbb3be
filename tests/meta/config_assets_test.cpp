// The configuration assets the game reads at start go through one checked reader: a value of the
// wrong type, out of range or a list past its cap names the file and the field, and the game warns
// and goes on with the built-in defaults instead of aborting or paying an absurd reward.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/data_asset.h"
#include "data/player_statistics.h"
#include "engine/io/atomic_file.h"
#include "engine/log/log.h"
#include "gameplay/screens/start_block_choices.h"
#include "meta/daily_quest/daily_quest_data.h"
#include "meta/daily_reward/daily_reward_data.h"
#include "meta/shop/store_item.h"
#include "support/temp_dir.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

namespace fs = std::filesystem;

// An unreadable file gives an empty text, which Edited then reports as a missing `from`.
std::string Shipped(const std::string& file) {
    return engine::ReadWholeFile(std::string(TWOFOLD_ASSET_DIR) + "/config/" + file).value_or("");
}

// The shipped text with its first `from` replaced by `to`.
std::string Edited(const std::string& file, const std::string& from, const std::string& to) {
    std::string text = Shipped(file);
    const size_t at = text.find(from);
    // Without a match the text would stay the valid shipped one and the case would test nothing,
    // so a case that no longer fits its asset fails here by name.
    EXPECT_NE(at, std::string::npos) << file << ": " << from;
    // The failed expectation does not stop the function, and replace() at npos would throw.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The error each asset's reader gives for `text`, empty when it reads.
std::string ErrorOf(const std::string& file, const std::string& text) {
    std::string error;
    bool read = false;
    // A file name that matches no branch leaves `read` false and `error` empty, which the check
    // after the branches reports as a failure.
    if (file == "store.json") read = InGameStoreConfigs::FromJson(text, error).has_value();
    if (file == "daily_reward.json") read = DailyRewardData::FromJson(text, error).has_value();
    if (file == "daily_quests.json") read = DailyQuestData::FromJson(text, error).has_value();
    if (file == "start_blocks.json") read = StartBlockChoices::FromJson(text, error).has_value();
    if (file == "profile.json") {
        // This loader fills an object it is given instead of returning one; the object is thrown
        // away, as only the error matters here.
        PlayerStatistics profile;
        read = Kelvor::Data::LoadStoreAsset(text, profile, &error);
    }
    // Holds the readers to both halves of their contract: a refusal must say why, and a successful
    // read must leave the error untouched.
    EXPECT_EQ(read, error.empty()) << file << ": " << error;
    return error;
}

// Joins copies with commas and no trailing one, as JSON demands: three of "x" give "x,x,x", and a
// count of 0 gives an empty string.
std::string Many(const std::string& item, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out;
}

TEST(ConfigAssets, EachShippedAssetReads) {
    for (const char* file : {"store.json", "daily_reward.json", "daily_quests.json", "start_blocks.json"})
        EXPECT_EQ(ErrorOf(file, Shipped(file)), "") << file;
    PlayerStatistics profile;
    std::string error;
    EXPECT_TRUE(Kelvor::Data::LoadStoreAsset(Shipped("profile.json"), profile, &error)) << error;
}

// Each case spoils one value of an otherwise valid asset, or builds a list past its cap, and
// expects the path to the exact spot, with list positions counted from 0.
TEST(ConfigAssets, AValueItMayNotHoldNamesTheFileAndTheField) {
    // The large numbers would look harmless if they wrapped: 18446744073709551616 is 2^64 and
    // becomes 0 in 64 bits, 4294967296 is 2^32 and becomes 0 in 32 bits, and 0 lies inside
    // 0..1000000. They must be refused as out of range instead. The lists of 65 are a single item
    // over their cap of 64. One profile case expects no error: a null default is accepted where
    // false is not.
    const struct {
        std::string file, text, error;
    } cases[] = {
        {"store.json", Edited("store.json", R"("description": "3 Smash boosters")", R"("description": 3)"),
         "store.json: items[0].description: is a number, not a text"},
        {"store.json", Edited("store.json", R"("id": "store_swap_pack")", R"("id": null)"),
         "store.json: items[1].id: is null, not a text"},
        {"store.json", Edited("store.json", R"("price": 500)", R"("price": 18446744073709551616)"),
         "store.json: items[4].price: is outside 0..1000000"},
        {"store.json",
         Edited("store.json", R"({"id": "Swap", "value": 3})", R"({"id": "Swap", "value": 2.5})"),
         "store.json: items[1].values[0].value: is not a whole number"},
        {"store.json", R"({"items": [)" + Many(R"({"id": "a"})", 65) + "]}",
         "store.json: items: holds 65 items, more than 64"},
        {"daily_reward.json",
         Edited("daily_reward.json", R"("reward": 75)", R"("reward": 18446744073709551616)"),
         "daily_reward.json: datas[1].reward: is outside 0..1000000"},
        {"daily_reward.json", Edited("daily_reward.json", R"("name": "DAY 3")", R"("name": 3)"),
         "daily_reward.json: datas[2].name: is a number, not a text"},
        {"daily_reward.json", Edited("daily_reward.json", R"("reward": 50)", R"("reward": -50)"),
         "daily_reward.json: datas[0].reward: is outside 0..1000000"},
        {"daily_reward.json", R"({"datas": [)" + Many(R"({"id": "d", "reward": 1})", 5000) + "]}",
         "daily_reward.json: datas: holds 5000 items, more than 31"},
        {"daily_quests.json", Edited("daily_quests.json", R"("icon": "\uf0e7")", R"("icon": null)"),
         "daily_quests.json: datas[1].icon: is null, not a text"},
        {"daily_quests.json",
         Edited("daily_quests.json", R"("rewardAmount": 60)", R"("rewardAmount": 1e300)"),
         "daily_quests.json: datas[4].rewardAmount: is outside 0..1000000"},
        {"daily_quests.json", Edited("daily_quests.json", R"("id": "MergeBlock")", R"("id": 1)"),
         "daily_quests.json: datas[1].id: is a number, not a text"},
        {"start_blocks.json", Edited("start_blocks.json", R"("price": 150)", R"("price": "150")"),
         "start_blocks.json: choices[3].price: is a text, not a whole number"},
        {"start_blocks.json", R"({"choices": [)" + Many(R"({"value": 2})", 5000) + "]}",
         "start_blocks.json: choices: holds 5000 items, more than 8"},
        {"profile.json", Edited("profile.json", R"("id": "Coin")", R"("id": 7)"),
         "store asset: fields[2].id: is a number, not a text"},
        {"profile.json", Edited("profile.json", R"("default": 200)", R"("default": 4294967296)"),
         "store asset: fields[2].default: is outside"},
        {"profile.json", Edited("profile.json", R"("default": "bg_default")", R"("default": null)"), ""},
        {"profile.json", Edited("profile.json", R"("default": "bg_default")", R"("default": false)"),
         "store asset: fields[3].default: is a boolean, not a text"},
        {"profile.json", R"({"fields": [)" + Many(R"({"type": "SaveInt", "id": "x"})", 65) + "]}",
         "store asset: fields: holds 65 items, more than 64"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.file, c.text);
        // An empty expectation means the text must read. It needs its own branch, because find("")
        // succeeds in any string and would let every error through. The other cases look for a
        // part of the message, so an expectation may stop before the limits, as "is outside" does.
        if (c.error.empty())
            EXPECT_EQ(error, "") << c.file;
        else
            EXPECT_NE(error.find(c.error), std::string::npos) << c.file << ": got \"" << error << "\"";
    }
}

// A damaged asset in the game's folder: a warning naming it, and the built-in values in its place.
TEST(ConfigAssets, TheGameWarnsAndUsesTheBuiltInDefaults) {
    test_support::TempDir folder{"twofold-config-assets"};
    const fs::path config = folder.path() / "config";
    // An ofstream does not create folders; without this the files would not be written at all.
    fs::create_directories(config);
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before a loader opens it.
    const auto put = [&](const char* file, const std::string& text) { std::ofstream(config / file) << text; };
    // Four kinds of damage, one per file: a wrong type, a number out of range, null where a list
    // belongs, and a list past its cap.
    put("store.json", R"({"items": [{"id": 5}]})");
    put("daily_reward.json", R"({"datas": [{"reward": 18446744073709551616}]})");
    put("daily_quests.json", R"({"datas": null})");
    put("start_blocks.json", R"({"choices": [)" + Many(R"({"value": 2})", 5000) + "]}");
    std::vector<std::string> warnings;
    // Only warnings are gathered, so messages of other levels cannot upset the count below. The
    // text arrives as a view and is copied into a string to be read after the call.
    const uint64_t token = engine::Debug::AddListener([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(text);
    });
    // The order of these four loads is the order of the warnings, which `named` below relies on.
    const InGameStoreConfigs shop = InGameStoreConfigs::LoadFromAssetDir(folder.path().string());
    const DailyRewardData ladder = DailyRewardData::LoadFromAssetDir(folder.path().string());
    const DailyQuestData quests = DailyQuestData::LoadFromAssetDir(folder.path().string());
    const StartBlockChoices choices = StartBlockChoices::LoadFromAssetDir(folder.path().string());
    // The listener refers to the local `warnings`, so it must go before the test returns. No
    // ASSERT stands between adding and removing it, as one that failed would skip this line.
    engine::Debug::RemoveListener(token);

    EXPECT_EQ(shop.items.size(), InGameStoreConfigs::Default().items.size());
    EXPECT_EQ(shop.items.at(0).id, "store_smash_pack");
    // The size is asserted, not just expected, because the next line indexes the seventh entry.
    ASSERT_EQ(ladder.datas.size(), 7u);
    EXPECT_EQ(ladder.datas[6].reward, 300);
    ASSERT_EQ(quests.datas.size(), 5u);
    EXPECT_EQ(quests.datas[1].rewardAmount, 40);
    // Five are the built-in choices; the damaged file held 5000, so none of its list was taken
    // over.
    EXPECT_EQ(choices.choices.size(), 5u);
    // One warning per damaged file and no more. The loop below indexes all four, so a shorter list
    // has to stop the test here.
    ASSERT_EQ(warnings.size(), 4u);
    const char* named[] = {"store.json: items[0].id", "daily_reward.json: datas[0].reward",
                           "daily_quests.json: datas", "start_blocks.json: choices"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NE(warnings[i].find(named[i]), std::string::npos) << warnings[i];
        EXPECT_NE(warnings[i].find("using the built-in defaults"), std::string::npos) << warnings[i];
    }
    // The built-in lists are the shipped ones.
    for (const char* file : {"store.json", "daily_reward.json", "daily_quests.json"})
        EXPECT_EQ(ErrorOf(file, Shipped(file)), "") << file;
    // This equality means something only because store.json was just shown to read: a refused file
    // would be replaced by the defaults, and the sizes would then agree by themselves.
    EXPECT_EQ(InGameStoreConfigs::Default().items.size(),
              InGameStoreConfigs::LoadFromAssetDir(TWOFOLD_ASSET_DIR).items.size());
    PlayerStatistics builtIn, shipped;
    ASSERT_TRUE(Kelvor::Data::LoadStoreAsset(BuiltInProfileAsset(), builtIn));
    ASSERT_TRUE(Kelvor::Data::LoadStoreAsset(Shipped("profile.json"), shipped));
    // Guards the loop, which indexes both lists with one counter. It compares ids position by
    // position, so the order of the fields has to agree as well.
    ASSERT_EQ(builtIn._data.size(), shipped._data.size());
    for (size_t i = 0; i < builtIn._data.size(); ++i)
        EXPECT_EQ(builtIn._data[i]->id(), shipped._data[i]->id());
}

}  // namespace
