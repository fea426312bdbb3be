// Life cycle order, activation and deferred destruction of game objects and components.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/scene_fixture.h"

namespace {

using namespace engine;
using engine_test::SceneTest;

// Shared by the hooks of the components below and the tests that read it. Tests clear it between
// phases, so that a comparison shows just the calls made since then, in order.
std::vector<std::string> g_log;

// Writes one "tag:hook" entry per call. The tag is read when the hook runs, so a tag assigned
// after AddComponent on an active object comes too late for Awake and OnEnable, which are logged
// under the default "r".
class Recorder : public Component {
  public:
    std::string tag = "r";
    void Awake() override { g_log.push_back(tag + ":Awake"); }
    void OnEnable() override { g_log.push_back(tag + ":OnEnable"); }
    void Start() override { g_log.push_back(tag + ":Start"); }
    void Update() override { g_log.push_back(tag + ":Update"); }
    void LateUpdate() override { g_log.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { g_log.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag + ":OnDestroy"); }
    void OnApplicationFocus(bool f) override { g_log.push_back(tag + (f ? ":Focus" : ":Unfocus")); }
    void OnApplicationPause(bool p) override { g_log.push_back(tag + (p ? ":Pause" : ":Resume")); }
    void OnApplicationQuit() override { g_log.push_back(tag + ":Quit"); }
};

class LifecycleTest : public SceneTest {
  protected:
    // The log is a global and outlives a test, so entries left by an earlier test in the same
    // process would otherwise lead the next comparison.
    void SetUp() override { g_log.clear(); }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // No frame has run yet: AddComponent on an active object calls Awake and OnEnable before it
    // returns. Start waits for the first frame and comes ahead of that frame's Update.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Step();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(g_log.empty());
    // The two flags differ here: the child's own flag is still on, but its inactive parent makes
    // it inactive in the hierarchy, and that holds back even Awake.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    // Waking happens inside SetActive, without a frame. The parent goes off again before a Step,
    // so Start is still owed, and it runs in the first frame after the second activation, while
    // Awake is not repeated.
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    g_log.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:OnDisable"}));
    g_log.clear();
    Step();
    EXPECT_TRUE(g_log.empty()) << "an inactive component is not updated";
    parent->SetActive(true);
    Step();
    // Awake and Start happen once only.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButItsObjectStaysActive) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Step();
    g_log.clear();
    r->SetEnabled(false);
    Step();
    // The log is read after a whole frame, so a single entry shows both that OnDisable ran and
    // that Update and LateUpdate were skipped.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:OnDisable"}));
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefsReadNull) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("child", go->transform());
    // The handles are taken while the objects live. After the destruction the test asks them and
    // not the raw pointers, which may no longer be dereferenced.
    Ref<GameObject> goRef(go), childRef(child);
    Ref<Recorder> rRef(r);
    Step();
    g_log.clear();

    Destroy(go);
    Destroy(go);  // twice is harmless
    EXPECT_TRUE(goRef) << "still alive until the end of the frame";
    Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(rRef);
    // Destroy marks the object, and its last frame still runs in full before OnDisable and
    // OnDestroy. The second Destroy call adds no second pair of entries.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(scene.FindByName("a"), nullptr);
}

// Asks for its own destruction in the middle of Update and then goes on using its transform, which
// works because the removal waits for the end of the frame.
class SelfDestroyer : public Component {
  public:
    int updates = 0;
    void Update() override {
        ++updates;
        Destroy(gameObject());
        // Still usable for the rest of the frame.
        transform()->SetLocalPosition({1, 2, 0});
    }
};

TEST_F(LifecycleTest, ObjectMayDestroyItselfInItsOwnUpdate) {
    GameObject* go = GameObject::Create("self");
    auto* s = go->AddComponent<SelfDestroyer>();
    Ref<SelfDestroyer> ref(s);
    Step();
    EXPECT_FALSE(ref);
    Step();  // nothing left to update, nothing crashes
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    Step();
    g_log.clear();
    // Given a component, Destroy removes just that one, with the same delay: Update and LateUpdate
    // still run once before OnDisable and OnDestroy. The object stays, so go can be used
    // afterwards.
    Destroy(r);
    Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
}

// Looks for a Recorder once, in Awake. The template adds this component before the Recorder, so if
// it woke inside its own AddComponent, as it would outside a template, sawSibling would stay
// false.
class NeedsSibling : public Component {
  public:
    bool sawSibling = false;
    void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
};

TEST_F(LifecycleTest, TemplateTreeWakesOnlyOnceComplete) {
    ObjectTemplate tpl = [](Transform* parent) {
        // The size is compared with its value on entry, not with zero, because the second copy
        // starts building when the log already holds the two entries of the first.
        const size_t logged = g_log.size();
        GameObject* go = GameObject::Create("tpl", parent);
        go->AddComponent<NeedsSibling>();
        go->AddComponent<Recorder>();
        EXPECT_EQ(g_log.size(), logged) << "nothing wakes while the template builds";
        return go;
    };
    GameObject* a = Instantiate(tpl);
    GameObject* b = Instantiate(tpl);
    EXPECT_NE(a, b) << "every copy is a fresh tree";
    EXPECT_TRUE(a->GetComponent<NeedsSibling>()->sawSibling);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, ApplicationEventsReachActiveComponentsOnly) {
    auto* on = GameObject::Create("on")->AddComponent<Recorder>();
    on->tag = "on";
    GameObject* offGo = GameObject::Create("off");
    offGo->AddComponent<Recorder>()->tag = "off";
    // This component was awake and enabled before it was switched off, so its silence below comes
    // from being inactive, not from never having woken.
    offGo->SetActive(false);
    Step();
    g_log.clear();
    scene.SendApplicationFocus(false);
    scene.SendApplicationPause(true);
    scene.SendApplicationQuit();
    EXPECT_EQ(g_log, (std::vector<std::string>{"on:Unfocus", "on:Pause", "on:Quit"}));
}

// Components with one frame hook, one inherited from a class between, or none: a frame calls the
// hooks each class has, in the order they were enabled, and skips one disabled earlier in the same
// pass; application events still reach a component without frame hooks.
class UpdateOnly : public Component {
  public:
    std::string tag;
    // Switched off during this component's Update when set. A target later in the order then loses
    // its Update in that same frame.
    Component* disables = nullptr;
    void Update() override {
        g_log.push_back(tag + ":Update");
        if (disables) disables->SetEnabled(false);
    }
};
class LateOnly : public Component {
  public:
    void LateUpdate() override { g_log.push_back("late:LateUpdate"); }
};
// Declares no hook of its own. Its Update comes from the base class, so a frame must find hooks
// that are inherited as well as those a class overrides itself.
class InheritsUpdate : public UpdateOnly {};
class NoFrameHooks : public Component {
  public:
    void OnApplicationPause(bool) override { g_log.push_back("none:Pause"); }
};

TEST_F(LifecycleTest, AFrameCallsTheHooksEachClassHasInEnableOrder) {
    GameObject* go = GameObject::Create("mixed");
    go->AddComponent<NoFrameHooks>();
    auto* first = go->AddComponent<UpdateOnly>();
    first->tag = "first";
    go->AddComponent<LateOnly>();
    auto* inherited = go->AddComponent<InheritsUpdate>();
    inherited->tag = "inherited";
    auto* last = go->AddComponent<UpdateOnly>();
    last->tag = "last";
    Step();
    // The Update pass finishes for all components before LateUpdate begins, so the LateOnly added
    // second is logged last.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:Update", "inherited:Update", "last:Update",
                                               "late:LateUpdate"}));
    g_log.clear();
    first->disables = inherited;
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:Update", "last:Update", "late:LateUpdate"}));
    g_log.clear();
    // Enabling it again does not bring its Update back: first has stayed enabled, still runs ahead
    // of it and disables it before its turn.
    inherited->SetEnabled(true);
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"first:Update", "last:Update", "late:LateUpdate"}))
        << "disabled again by the first in the same pass";
    g_log.clear();
    scene.SendApplicationPause(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"none:Pause"}));
}

class Spawner : public Component {
  public:
    void Update() override {
        // Without this guard a new Recorder would appear every frame and add its Awake and
        // OnEnable to the second frame's log.
        if (spawned) return;
        spawned = true;
        GameObject::Create("late")->AddComponent<Recorder>();
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    GameObject::Create("s")->AddComponent<Spawner>();
    Step();
    // The new component wakes at once, inside the running Update, but gets neither Start nor
    // LateUpdate in that frame. Its full set of frame hooks begins with the next one.
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    g_log.clear();
    Step();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
}

// Hooks that change the hierarchy while it is destroyed: a component made under the dying object
// in OnDestroy goes with it (no update after), and a child handed elsewhere in its parent's
// OnDisable (back to a pool) lives on whole, enabled in its new place.
class MakesChildOnDestroy : public Component {
  public:
    void OnDestroy() override {
        GameObject::Create("late", transform())->AddComponent<Recorder>()->tag = "late";
    }
};
// Both pointers must be set before the parent is disabled, since OnDisable uses keep without a
// null check.
class HandsChildAway : public Component {
  public:
    Transform* keep = nullptr;
    Transform* pool = nullptr;
    void OnDisable() override { keep->SetParent(pool, false); }
};

TEST_F(LifecycleTest, HooksThatChangeADyingHierarchy) {
    GameObject* dying = GameObject::Create("dying");
    dying->AddComponent<MakesChildOnDestroy>();
    Destroy(dying);
    Step();
    // (the tag is set after AddComponent has woken it)
    EXPECT_EQ(g_log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "late:OnDisable", "late:OnDestroy"}));
    g_log.clear();
    // The late child was woken but had not started. Had it survived its parent, these frames would
    // log its Start and Update.
    Step(2);
    EXPECT_TRUE(g_log.empty()) << "nothing of the destroyed object runs";

    GameObject* pool = GameObject::Create("pool");
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>()->tag = "child";
    auto* hands = parent->AddComponent<HandsChildAway>();
    hands->keep = child->transform();
    hands->pool = pool->transform();
    Step();
    g_log.clear();
    Destroy(parent);
    Step();
    // Just OnDestroy is ruled out, because the move may log other hooks on the way. The asserts
    // that follow stop the test before it uses a component that is gone.
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "child:OnDestroy"), 0);
    ASSERT_TRUE(Object::IsAlive(child->GetId()));
    ASSERT_NE(child->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(child->GetComponent<Recorder>()->isActiveAndEnabled());
    g_log.clear();
    Step();
    // There is no Start here: the child had its Start before the move, and changing parents does
    // not begin its life again.
    EXPECT_EQ(g_log, (std::vector<std::string>{"child:Update", "child:LateUpdate"}));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Recorder>();
    go->SetActive(false);
    // The component has already woken, so it is the inactive object alone that hides it from the
    // default search. Passing true includes it.
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(scene.FindObjectOfType<Recorder>(true), nullptr);
}

}  // namespace
