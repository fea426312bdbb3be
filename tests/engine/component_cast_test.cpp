// Looking components up by type: the remembered cast answers as dynamic_cast does, for bases,
// interfaces reached through a second base (a pointer that moves), types an object lacks, and
// many concrete types at once (the remembered answers grow past their first table).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/scene_fixture.h"

namespace {

using namespace engine;
using engine_test::SceneTest;

struct Clickable {
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};

struct Panel : Component {
    int width = 3;
};
// Clickable is the second base: the cast moves the pointer.
struct ClickPanel : Panel, Clickable {
    int Clicks() const override { return 7; }
};
template <int N>
struct Numbered : Component, Clickable {
    int Clicks() const override { return N; }
};

using ComponentCastTest = SceneTest;

TEST_F(ComponentCastTest, AnswersAsDynamicCastDoes) {
    GameObject* go = GameObject::Create("a");
    auto* plain = go->AddComponent<Panel>();
    auto* click = go->AddComponent<ClickPanel>();
    for (int round = 0; round < 2; ++round) {  // the first asks dynamic_cast, the second remembers
        SCOPED_TRACE(round);
        EXPECT_EQ(ComponentCast<Panel>(static_cast<Component*>(plain)), plain);
        EXPECT_EQ(ComponentCast<Clickable>(static_cast<Component*>(plain)), nullptr);
        Clickable* c = ComponentCast<Clickable>(static_cast<Component*>(click));
        ASSERT_EQ(c, dynamic_cast<Clickable*>(click));
        EXPECT_NE(static_cast<void*>(c), static_cast<void*>(click));
        EXPECT_EQ(c->Clicks(), 7);
        EXPECT_EQ(ComponentCast<ClickPanel>(static_cast<Component*>(plain)), nullptr);
        EXPECT_EQ(ComponentCast<Panel>(static_cast<Component*>(nullptr)), nullptr);
        EXPECT_EQ(go->GetComponents<Panel>(), (std::vector<Panel*>{plain, click}));
        EXPECT_EQ(go->GetComponent<Clickable>(), c);
    }
}

template <int... N>
void AddNumbered(GameObject* go, std::integer_sequence<int, N...>) {
    (go->AddComponent<Numbered<N>>(), ...);
}

TEST_F(ComponentCastTest, ManyConcreteTypesEachKeepTheirAnswer) {
    GameObject* go = GameObject::Create("many");
    AddNumbered(go, std::make_integer_sequence<int, 80>{});
    go->AddComponent<Panel>();
    for (int round = 0; round < 3; ++round) {
        const std::vector<Clickable*> all = go->GetComponents<Clickable>();
        ASSERT_EQ(all.size(), 80u);
        for (int i = 0; i < 80; ++i) EXPECT_EQ(all[static_cast<size_t>(i)]->Clicks(), i) << round;
        EXPECT_EQ(go->GetComponents<Panel>().size(), 1u);
    }
}

}  // namespace
