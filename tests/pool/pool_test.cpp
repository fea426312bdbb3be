// Object pools: reuse, disposal, giving back and removing pools; the shared toolbox.
#include <gtest/gtest.h>

#include "base/extensions/text_tools.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_fixture.h"
#include "pool/pool_extension.h"
#include "pool/pool_manager.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using namespace Kelvor::Extensions;
using engine::GameObject;

// Each copy the template builds takes the next number as its name, so a name tells which build
// made an object and built tells how many times the builder ran. PoolExtension is never handed the
// manager that SetUp creates; tests reach it through pools to check the state behind those calls.
class PoolTest : public engine_test::SceneTest {
  protected:
    PoolManager* pools = nullptr;
    int built = 0;
    // The builder captures this fixture, so the template must not be used after the test ends.
    PoolTemplate tile = MakePoolTemplate("tile", [this](engine::Transform* parent) {
        return GameObject::Create("tile" + std::to_string(built++), parent);
    });
    void SetUp() override { pools = GameObject::Create("PoolManager")->AddComponent<PoolManager>(); }
};

// With three parked, the first three calls hand out tile0 to tile2 and the fourth finds none left
// and builds tile3.
TEST_F(PoolTest, ParkedObjectsComeOutInTheOrderMadeThenNewCopies) {
    ASSERT_TRUE(PoolExtension::AddPool(tile, 3));
    EXPECT_EQ(built, 3);
    for (const auto& p : pools->FindPool(tile)->parked) {
        EXPECT_FALSE(p->activeSelf());
        EXPECT_EQ(p->transform()->parent(), pools->transform());
    }
    auto* parent = GameObject::Create("parent");
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i)
        names.push_back(PoolExtension::Create(tile, parent->transform(), true)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"tile0", "tile1", "tile2", "tile3"}));
    EXPECT_EQ(pools->CreatedCount(), 4);
    // Parked objects were children of the manager, so four children here means the reused ones
    // were moved to the new parent too.
    EXPECT_EQ(parent->transform()->childCount(), 4);
}

TEST_F(PoolTest, GivingBackParksAndTheNextCreateReusesIt) {
    PoolExtension::AddPool(tile, 0);
    GameObject* a = PoolExtension::Create(tile, true);
    PoolExtension::GCObject(a);
    // The object is inactive and off the count at once, before any frame has run.
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pools->CreatedCount(), 0);
    Step();
    EXPECT_EQ(PoolExtension::Create(tile, true), a);
    EXPECT_EQ(built, 1);
}

TEST_F(PoolTest, GivingBackAnObjectFromNoPoolDestroysIt) {
    auto* stray = GameObject::Create("stray");
    auto* component = GameObject::Create("with component")->AddComponent<engine::SpriteRenderer>();
    // These references are taken while both objects live, because the raw pointers can't be used
    // to ask about them once they are destroyed.
    engine::Ref<GameObject> s(stray), c(component->gameObject());
    PoolExtension::GCObject(stray);
    PoolExtension::GCObject(component);  // a component stands for its object
    Step();
    EXPECT_FALSE(s);
    EXPECT_FALSE(c);
}

TEST_F(PoolTest, GCAllObjectParksEveryLiveInstanceOfThePool) {
    PoolExtension::AddPool(tile, 1);
    // The first call takes the one parked object and the second builds another, so two end up
    // parked though the pool began with one.
    GameObject* a = PoolExtension::Create(tile, true);
    GameObject* b = PoolExtension::Create(tile, true);
    EXPECT_EQ(pools->CreatedCount(), 2);
    PoolExtension::GCAllObject(tile);
    EXPECT_EQ(pools->CreatedCount(), 0);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pools->FindPool(tile)->parked.size(), 2u);
    // Through a live instance too.
    GameObject* c = PoolExtension::Create(tile, true);
    PoolExtension::GCAllObject(static_cast<engine::Object*>(c));
    EXPECT_EQ(pools->CreatedCount(), 0);
}

TEST_F(PoolTest, RemovePoolThroughALiveInstanceDestroysTheParkedOnesOnly) {
    PoolExtension::AddPool(tile, 3);
    GameObject* live = PoolExtension::Create(tile, true);
    // Copied before the removal, since the pool's own list can't be read afterwards. It holds two
    // of the three, as one is live.
    std::vector<engine::Ref<GameObject>> parked(pools->FindPool(tile)->parked);
    PoolExtension::RemovePool(static_cast<engine::Object*>(live), 0);
    Step();
    EXPECT_EQ(pools->FindPool(tile), nullptr);
    for (const auto& p : parked) EXPECT_FALSE(p);
    EXPECT_TRUE(engine::Object::IsAlive(live->GetId()));
}

TEST_F(PoolTest, MissingTemplatesAndSecondPoolsAreRefused) {
    pools->AddPool(nullptr, 3, false);
    EXPECT_EQ(pools->Create(nullptr, nullptr, true), nullptr);
    pools->AddPool(tile, 2, false);
    // The second call for the same template changes nothing: two stay parked, not five or seven.
    pools->AddPool(tile, 5, false);
    EXPECT_EQ(pools->FindPool(tile)->parked.size(), 2u);
}

TEST_F(PoolTest, ADestroyedParkedObjectIsSkipped) {
    PoolExtension::AddPool(tile, 2);
    // After the step the front entry, tile0, refers to a dead object, so Create must pass over it
    // and hand out tile1.
    engine::Destroy(pools->FindPool(tile)->parked.front().Get());
    Step();
    EXPECT_EQ(PoolExtension::Create(tile, true)->name(), "tile1");
}

TEST_F(PoolTest, ClearPoolsForgetsEveryPoolAndKeepsLiveInstances) {
    PoolExtension::AddPool(tile, 2);
    GameObject* live = PoolExtension::Create(tile, true);
    PoolManager::ClearPools(false);
    Step();
    EXPECT_EQ(pools->FindPool(tile), nullptr);
    EXPECT_TRUE(engine::Object::IsAlive(live->GetId()));
    // The live instance still counts as created although its pool is gone.
    EXPECT_EQ(pools->CreatedCount(), 1);
}

// This test has no fixture and makes its own scene, so no manager exists and Create falls back to
// the template's builder.
TEST(PoolWithoutManager, CreateMakesAPlainCopyAndAddPoolSaysNo) {
    engine::VirtualClock clock;
    engine::Scene scene(clock);
    auto t = MakePoolTemplate("x", [](engine::Transform* p) { return GameObject::Create("x", p); });
    EXPECT_FALSE(PoolExtension::AddPool(t, 1));
    GameObject* x = PoolExtension::Create(t, false);
    ASSERT_NE(x, nullptr);
    EXPECT_FALSE(x->activeSelf());
}

TEST(TextToolsTest, GetBetweenAndSubstringLocations) {
    struct Between {
        const char *source, *start, *end, *expected;
    };
    // The end mark counts only after the start mark, so "a]b[" gives nothing, as does a missing
    // mark on either side.
    for (const Between& c : {Between{"[x]", "[", "]", "x"}, Between{"a]b[", "[", "]", ""},
                             Between{"key=value;", "key=", ";", "value"}, Between{"no start", "[", "]", ""},
                             Between{"[no end", "[", "]", ""}})
        EXPECT_EQ(GetBetween(c.source, c.start, c.end), c.expected) << c.source;
    // Matches may overlap: "aa" is found at 0 and again at 1, which a search that skipped past
    // each match would miss.
    EXPECT_EQ(GetSubstringLocations("aaa", "aa"), (std::vector<int>{0, 1}));
    EXPECT_EQ(GetSubstringLocations("abcabc", "bc"), (std::vector<int>{1, 4}));
    EXPECT_TRUE(GetSubstringLocations("abc", "").empty());
    EXPECT_TRUE(GetSubstringLocations("abc", "x").empty());
}

}  // namespace
