/*
 * Checks access to a store by id and value type, adding with limits, and listeners registered
 * through the store. Every test starts from the same four fields, two of which share an id on
 * purpose. Calls with an unknown id or the wrong type return false instead of converting.
 */
#include "data/game_data.h"

#include <gtest/gtest.h>

#include <limits>

using namespace twofold;  // NOLINT(google-build-using-namespace)

using namespace Kelvor::Data;

namespace {
struct Store : ::testing::Test {
    GameData store;
    void SetUp() override {
        store.Add(std::make_unique<SaveInt>("Coin", 10));
        store.Add(std::make_unique<SaveBigNumber>("Score", BigNumber()));
        store.Add(std::make_unique<SaveInt>("Coin", 99));  // a duplicate id: never reached
        store.Add(std::make_unique<SaveFloat>("vol", 0.5f));
    }
};
}  // namespace

TEST_F(Store, TypedAccessChecksIdAndValueType) {
    int32_t i = 7;
    EXPECT_FALSE(store.Get<int32_t>("Score", i));
    // A failed Get does not leave the variable alone: the 7 is replaced by zero.
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(store.Set<int32_t>("nope", 3));
    EXPECT_FALSE(store.Set<float>("Coin", 3.f));
    EXPECT_TRUE(store.Get<int32_t>("Coin", i));
    EXPECT_EQ(i, 10);
    EXPECT_TRUE(store.Set<int32_t>("Coin", 11));
    // Fields keep the order they were added in, so index 2 is the second Coin.
    IFieldData* second = store._data[2].get();
    EXPECT_FALSE(second->isChanged());  // the first of two equal ids takes every access
    EXPECT_TRUE(store.AddFloat("vol", 0.25f));
    float v;
    store.Get<float>("vol", v);
    EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(Store, AddIntSaturatesAtTheLimits) {
    EXPECT_FALSE(store.AddInt("missing", 1));
    const int32_t max = std::numeric_limits<int32_t>::max(), min = std::numeric_limits<int32_t>::min();
    const struct {
        // max - 1 plus 1 lands exactly on the limit, while min + 3 minus 10 would pass it by 7 and
        // stops at min. 30 - 50 gives -20, so there is no floor at zero.
        int32_t start, add, expected;
    } cases[] = {{max, 5, max}, {max - 1, 1, max}, {min, -1, min}, {min + 3, -10, min}, {30, -50, -20}};
    for (const auto& c : cases) {
        store.Set<int32_t>("Coin", c.start);
        EXPECT_TRUE(store.AddInt("Coin", c.add));
        int32_t i;
        store.Get<int32_t>("Coin", i);
        EXPECT_EQ(i, c.expected) << c.start << " + " << c.add;
    }
}

TEST_F(Store, ListenersRegisterWithOrWithoutTheCurrentValue) {
    std::vector<int32_t> now, later;
    auto a = engine::Delegate<void(int32_t)>::FromCallable([&](int32_t v) { now.push_back(v); });
    auto b = engine::Delegate<void(int32_t)>::FromCallable([&](int32_t v) { later.push_back(v); });
    // The true delivers the current 10 within this call; the other listener, registered with
    // false, has to wait for the next write.
    EXPECT_TRUE(store.RegisterListener<int32_t>("Coin", a, true));
    EXPECT_TRUE(store.RegisterListener<int32_t>("Coin", b, false));
    EXPECT_EQ(now, (std::vector<int32_t>{10}));
    EXPECT_TRUE(later.empty());
    EXPECT_FALSE(store.RegisterListener<int32_t>("missing", a, true));
    EXPECT_FALSE(store.RegisterListener<int32_t>("Score", a, true));  // type error of the caller
    // Both listeners hear this and the following SetChange. After the removal only the second one
    // hears the last, so each ends with three values: the first got its extra one on registering.
    store.SetDefault("Coin");
    store.SetChange("Coin", true);
    store.RemoveListener<int32_t>("Coin", a);
    store.SetChange("Coin", true);
    EXPECT_EQ(now, (std::vector<int32_t>{10, 10, 10}));
    EXPECT_EQ(later, (std::vector<int32_t>{10, 10, 10}));
    store.SetChange("Coin", false);  // unset without telling anyone
    EXPECT_EQ(later.size(), 3u);
}
