/*
 * Checks how a number in a store is shown as text that rolls up to its new value. The binding
 * registers with the field when its object becomes active, and the texts it sends out are turned
 * back into numbers and collected. Time passes only through RunFor, so a change can be placed in
 * the middle of a roll.
 */
#include "data/game_data_binding.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/scene_fixture.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

using namespace Kelvor::Data;

namespace {
class RollingText : public engine_test::SceneTest {
  protected:
    std::shared_ptr<GameData> store = std::make_shared<GameData>();
    std::vector<int> shown;
    GameDataBindingIntToString* Make(float duration) {
        store->Add(std::make_unique<SaveInt>("Coin", 100));
        auto* go = engine::GameObject::Create("coins");
        // Kept inactive until store, id and duration are filled in, because activation registers
        // the listener and delivers the current value at once.
        go->SetActive(false);
        auto* b = go->AddComponent<GameDataBindingIntToString>();
        b->gameData = store;
        b->id = "Coin";
        b->duration = duration;
        b->data.Add(engine::Delegate<void(std::string)>::FromCallable(
            [this](std::string t) { shown.push_back(std::stoi(t)); }));
        go->SetActive(true);
        return b;
    }
};
}  // namespace

TEST_F(RollingText, AChangeMidRollRestartsFromWhereTheLastRollEnded) {
    Make(0.5f);
    // Registration delivers 100 at once: the roll starts from 0.
    RunFor(0.25);
    ASSERT_FALSE(shown.empty());
    EXPECT_GT(shown.back(), 0);
    EXPECT_LT(shown.back(), 100);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    shown.clear();
    store->Set<int32_t>("Coin", 200);
    // Longer than the 0.5 s roll, so it finishes and the last text is exactly 200.
    RunFor(0.6);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_LT(shown.front(), 100);  // from 0 again, not from the number on screen
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 200);
}

TEST_F(RollingText, NegativeDurationShowsEachValueAtOnceAndZeroInTheFirstStep) {
    auto* b = Make(-1.f);
    store->Set<int32_t>("Coin", 7);
    EXPECT_EQ(shown, (std::vector<int>{100, 7}));
    // Values shown directly do not move the starting point of a later roll.
    EXPECT_EQ(b->lastValue, 0);
    shown.clear();
    b->duration = 0;
    store->Set<int32_t>("Coin", 9);
    // No frame has run since the change: with no time to roll, the final value is sent within the
    // call itself.
    EXPECT_EQ(shown, (std::vector<int>{9}));
    b->gameObject()->SetActive(false);  // disabled: no longer follows the field
    store->Set<int32_t>("Coin", 11);
    EXPECT_EQ(shown, (std::vector<int>{9}));
}
