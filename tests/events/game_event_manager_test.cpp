#include "events/game_event_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene_fixture.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {
// The bus lives for the whole run; every test uses ids of its own.
int32_t Id(const char* name) {
    // The prefix keeps these ids apart from the plain names: Id("UseBooster") hashes
    // "test.UseBooster", not "UseBooster".
    return GameEventID::Hash(std::string("test.") + name);
}

// Registers through the bus and takes every listener off again when the test ends: a listener left
// behind would call into a finished test's stack when the test runs again in the same process.
class GameEventBus : public ::testing::Test {
  protected:
    // The cleanup lambda copies the id and the action, because the caller may pass a temporary.
    // Registering the same action twice stores two removals, one for each occurrence.
    template <class T>
    void Listen(int32_t id, const GameEvent<T>& action) {
        GameEventManager::Family<T>::Register(id, action);
        cleanup_.push_back([id, action] { GameEventManager::Family<T>::Remove(id, action); });
    }
    // Goes from the newest registration to the oldest. This runs after the test body, so an action
    // must not need the body's locals just to be removed.
    void TearDown() override {
        // Removing what is gone already (a listener that took itself off) does nothing.
        for (auto it = cleanup_.rbegin(); it != cleanup_.rend(); ++it) (*it)();
    }

  private:
    std::vector<std::function<void()>> cleanup_;
};
}  // namespace

TEST_F(GameEventBus, NamedIdsDifferFromEachOtherAndTheFixedOnes) {
    std::vector<int32_t> ids;
    for (const char* n : {"MergedCell", "BlockCreate", "UseBooster", "WatchVideoAds", "cameraSizeChange"})
        ids.push_back(GameEventID::Hash(n));
    ids.push_back(GameEventID::LEVEL);
    ids.push_back(GameEventID::SCORE);
    std::sort(ids.begin(), ids.end());
    // Sorting puts equal ids side by side, so finding no equal neighbours proves that all the ids
    // differ.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST_F(GameEventBus, DuplicatesAndRemovalDuringARaise) {
    int32_t id = Id("dup");
    std::vector<std::string> calls;
    auto a = GameEvent<int32_t>::FromCallable([&](int32_t) { calls.push_back("a"); }, 1001);
    // Declared before it is assigned so that the lambda can refer to it. The lambda reads it only
    // when raised, and by then it holds the finished action.
    GameEvent<int32_t> self;
    self = GameEvent<int32_t>::FromCallable(
        [&](int32_t) {
            calls.push_back("self");
            GameEventManager::RemoveInt(id, self);
        },
        1002);
    auto b = GameEvent<int32_t>::FromCallable([&](int32_t) { calls.push_back("b"); }, 1003);
    Listen(id, a);
    Listen(id, self);
    Listen(id, b);
    Listen(id, a);
    GameEventManager::Raise(id, 1, false);
    // The listener that removes itself during the raise must not make the bus skip b or the second
    // a. Afterwards the list is a, b, a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "self", "b", "a"}));
    calls.clear();
    GameEventManager::RemoveInt(id, a);  // the later occurrence
    GameEventManager::Raise(id, 1, false);
    // Dropping the last a leaves a, b; dropping the first one would have given b, a.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(GameEventBus, FamiliesAreIndependentAndAutoRegisterOnlyLeavesAnEntry) {
    int32_t id = Id("families");
    int ints = 0, floats = 0;
    Listen(id, GameEvent<int32_t>::FromCallable([&](int32_t) { ++ints; }));
    Listen(id, GameEvent<float>::FromCallable([&](float) { ++floats; }));
    // The argument's type selects the family, so the float listener under the same id hears
    // nothing.
    GameEventManager::Raise(id, int32_t{3}, false);
    EXPECT_EQ(ints, 1);
    EXPECT_EQ(floats, 0);

    int32_t useBooster = Id("UseBooster"), merged = Id("MergedCell");
    GameEventManager::Raise(useBooster, int32_t{1}, false);
    // Neither id has a listener. Only the raise with true leaves an entry behind, and only in the
    // int family.
    GameEventManager::Raise(merged, int32_t{1}, true);
    EXPECT_FALSE(GameEventManager::HasIntEntry(useBooster));
    EXPECT_TRUE(GameEventManager::HasIntEntry(merged));
    EXPECT_FALSE(GameEventManager::HasFloatEntry(merged));
}
