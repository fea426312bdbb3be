/*
 * Checks that lists of items survive the way to JSON and back inside an object with an "Items"
 * array, that a bare array can be read too, and that unusable text gives an empty list.
 */
#include "data/json_helper.h"

#include <gtest/gtest.h>

using namespace twofold;  // NOLINT(google-build-using-namespace)

using namespace Kelvor::Data;

TEST(JsonHelper, WrapsArraysInItems) {
    EXPECT_EQ(JsonHelper::ToJson(std::vector<DBItem>{}), "{\"Items\":[]}");
    EXPECT_TRUE(JsonHelper::FromUnFixJson<DBItem>("[]").empty());
    // The quotes in the second name have to be escaped on writing and restored on reading.
    std::vector<DBItem> items = {{"bg1", "Night"}, {"bg2", "Dawn \"quoted\""}};
    std::string text = JsonHelper::ToJson(items);
    EXPECT_EQ(text.rfind("{\"Items\":[{", 0), 0u);
    auto back = JsonHelper::FromJson<DBItem>(text);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].name, "Dawn \"quoted\"");
    EXPECT_EQ(JsonHelper::FromUnFixJson<DBItem>(R"([{"id":"x","name":"y"}])")[0].id, "x");
    EXPECT_TRUE(JsonHelper::FromJson<DBItem>("not json").empty());
    EXPECT_TRUE(JsonHelper::FromJson<DBItem>(R"({"Items":5})").empty());
}
