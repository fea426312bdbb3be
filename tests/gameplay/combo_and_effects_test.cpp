// Combo sounds and toasts, and the pooled merge and break effects.
#include <gmock/gmock.h>

#include "board_fixture.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace board_test {
namespace {

using ::testing::ElementsAre;

// Checks the feedback around merges: the combo count selects sounds and raises toasts, and pooled
// effects play, park themselves and are used again. AddCombo advances the count that GetSoundCombo
// reads; text toasts appear at once, pictures only after simulated time has passed. The effect
// tests compare createdCount before and after a replay, and an effect must have played out before
// the next request can reuse it.
TEST_F(BoardTest, ComboSoundsByCountStopAtTheLast) {
    ComboController& combo = board->comboController;
    combo.comboMergeSounds = {"a", "b", "c"};
    // With no merge counted there is no sound, even though the list is filled.
    EXPECT_EQ(combo.GetSoundCombo(), std::nullopt);
    std::vector<std::string> picked;
    for (int i = 0; i < 5; ++i) {
        combo.AddCombo();
        // Count n picks entry n - 1, held at the last one: the third, fourth and fifth merges all
        // give "c". The dereference relies on a count of at least one and a list that is not
        // empty.
        picked.push_back(*combo.GetSoundCombo());
    }
    EXPECT_THAT(picked, ElementsAre("a", "b", "c", "c", "c"));
    combo.comboMergeSounds.clear();
    EXPECT_EQ(combo.GetSoundCombo(), std::nullopt);
}

TEST_F(BoardTest, ComboToastsFromTheSecondMergeAndPicturesFromTheFourth) {
    ComboController& combo = board->comboController;
    combo.wowComboSprites = {"wow", "great"};
    // All six merges fall in one frame. Merges 2 to 6 give five text toasts at once, and merges 4
    // to 6 queue three pictures for later.
    for (int i = 0; i < 6; ++i) combo.AddCombo();
    EXPECT_THAT(toasts, ElementsAre("COMBO x2", "COMBO x3", "COMBO x4", "COMBO x5", "COMBO x6"));
    RunFor(0.45);
    EXPECT_EQ(toasts.size(), 5u);
    // Now 0.55 s after the merges, all three pictures are out. Merge 4 shows the first sprite,
    // merge 5 the second, and merge 6 stays on the second because the list has ended.
    RunFor(0.1);
    EXPECT_THAT(toasts, ElementsAre("COMBO x2", "COMBO x3", "COMBO x4", "COMBO x5", "COMBO x6", "picture:wow",
                                    "picture:great", "picture:great"));

    toasts.clear();
    combo.ResetCombo();
    // With no sprites the fourth merge and later ones must skip the picture; text toasts may still
    // appear, so only the prefix is tested.
    combo.wowComboSprites.clear();
    for (int i = 0; i < 6; ++i) combo.AddCombo();
    RunFor(1.0);
    for (const std::string& t : toasts) EXPECT_EQ(t.rfind("picture:", 0), std::string::npos);
}

TEST_F(BoardTest, MergeEffectIsReusedAfterItDisablesItself) {
    engine::SpriteRenderer* s =
        FxManager::EmitMergeFx({1, 2, -0.1f}, 90, engine::Color(1, 0, 0, 1), {}, 0.3f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(fx->createdCount(), 1);
    // The emitter returns the sprite, whose parent object carries the MergeFx.
    MergeFx* first = s->transform()->parent()->gameObject()->GetComponent<MergeFx>();
    // The effect's own length is 0.4 s and 0.3 s was requested, so it is sped up by about 1.33.
    EXPECT_FLOAT_EQ(first->speedMulti, 0.4f / 0.3f);
    EXPECT_FLOAT_EQ(first->transform()->localRotation(), 90);
    RunFor(0.3);
    EXPECT_TRUE(first->gameObject()->activeSelf());  // disables after its natural length, 0.4 s
    RunFor(0.15);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(pools->FindPoolOf(first), nullptr) << "parked: no longer out of its pool";
    FxManager::Recycle(first);  // given back twice: still parked, not destroyed
    Step();
    engine::SpriteRenderer* again = FxManager::EmitMergeFx({0, 0, 0}, 0, engine::Color(0, 1, 0, 1), {}, 0.3f);
    // The same sprite and an unchanged count show that the parked effect was taken, although
    // position and colour differ.
    EXPECT_EQ(again, s);
    EXPECT_EQ(fx->createdCount(), 1);
    EXPECT_EQ(first->transform()->parent(), fx->transform()) << "back in the board's space";
    EXPECT_TRUE(first->gameObject()->activeSelf());
}

// Blocks broken together each get a burst of their own; a burst that has played goes back to its
// pool and plays the next break.
TEST_F(BoardTest, BreakEffectsPlayOnePerBlockAndAreReused) {
    // Parked bursts still exist between plays, so only those active in the scene are counted.
    auto playing = [this] {
        std::vector<engine::Vector3> at;
        for (BreakFx* b : scene.FindObjectsOfType<BreakFx>())
            if (b->gameObject()->activeInHierarchy()) at.push_back(b->transform()->position());
        return at;
    };
    FxManager::EmitBreakFx({1, 0, 0}, engine::Color(1, 0, 0, 1));
    // Drawn as it starts even before its first update: small shards in the tint, not the
    // sprites' built size and colour.
    for (auto* shard : scene.FindObjectsOfType<engine::SpriteRenderer>()) {
        // The board has sprites of its own, which are passed over by name.
        if (shard->gameObject()->name() != "shard") continue;
        EXPECT_LE(shard->size.x, 0.25f);
        EXPECT_EQ(shard->color, engine::Color(1, 0, 0, 1));
    }
    // The first burst is still playing, so this one cannot borrow it and a second is created.
    FxManager::EmitBreakFx({-1, 2, 0}, engine::Color::White());
    Step();
    EXPECT_EQ(playing().size(), 2u);
    EXPECT_EQ(fx->createdCount(), 2);
    RunFor(0.6);
    EXPECT_TRUE(playing().empty());
    FxManager::EmitBreakFx({0, 1, 0}, engine::Color::White());
    Step();
    ASSERT_EQ(playing().size(), 1u);
    // A height of 1 belongs to the third request only; the earlier bursts were at 0 and 2.
    EXPECT_FLOAT_EQ(playing()[0].y, 1);
    EXPECT_EQ(fx->createdCount(), 2) << "a parked burst played it";
}

TEST_F(BoardTest, MergeEffectsTakeOnTheResultColour) {
    // The shot 4 stops in row 1 above the 4 in column 1, with a 4 on either side, so three blocks
    // merge into it.
    Place(1, 0, 4), Place(0, 1, 4), Place(0, 0, 8), Place(2, 0, 8), Place(2, 1, 4);
    CellPtr shot = Shoot(1, 4);
    while (board->currentProcess() == 0) Step();
    RunFor(0.2);
    // Read after the merge, when currentColor already belongs to the result and not to the 4 that
    // was shot.
    const engine::Color result = shot->view->currentColor;
    EXPECT_NEAR(shot->view->renderColor().g, result.g, 1e-5f);
    int followers = 0;
    for (MergeFx* m : scene.FindObjectsOfType<MergeFx>()) {
        if (!m->gameObject()->activeInHierarchy()) continue;
        ++followers;
        EXPECT_NEAR(m->effectSprite->color.r, result.r, 1e-5f);
        EXPECT_NEAR(m->effectSprite->color.g, result.g, 1e-5f);
    }
    // One effect for each of the three blocks merged into the shot one.
    EXPECT_EQ(followers, 3);
}

}  // namespace
}  // namespace board_test
