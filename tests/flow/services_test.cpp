// Scene services, state controllers, the main-thread queue and the game's result types.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "base/results/process_result.h"
#include "base/services/base_controller.h"
#include "base/services/base_singleton.h"
#include "base/services/main_thread_dispatcher.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/scene_fixture.h"

using namespace twofold;  // NOLINT(google-build-using-namespace)

namespace {

using namespace engine;
using engine_test::SceneTest;

// These two differ only in their base class, which decides when Instance() can first find them.
// Each passes itself as the template argument, so the two lookups stay separate.
class LateService : public Singleton<LateService> {};
class EarlyService : public BaseSingleton<EarlyService> {};

enum class Light { Off, Red, Green };
// Keeps every state it is told about, in order, so a repeated or missing notification shows up in
// the list.
class LightController : public BaseController<LightController, Light> {
  public:
    std::vector<Light> told;
    void OnStateChanged(Light s) override { told.push_back(s); }
};

using ServicesTest = SceneTest;

TEST_F(ServicesTest, SingletonIsFoundBeforeItsCreationStepButBaseSingletonIsNot) {
    GameObject* late = nullptr;
    GameObject* early = nullptr;
    {
        Scene::ConstructionScope scope(scene);  // components exist, nothing has woken yet
        late = GameObject::Create("late");
        late->AddComponent<LateService>();
        early = GameObject::Create("early");
        early->AddComponent<EarlyService>();
        EXPECT_EQ(LateService::Instance(), late->GetComponent<LateService>());
        EXPECT_EQ(EarlyService::Instance(), nullptr);
    }
    // Leaving the scope lets the components wake, and from here on both lookups succeed.
    EXPECT_EQ(LateService::Instance(), late->GetComponent<LateService>());
    EXPECT_EQ(EarlyService::Instance(), early->GetComponent<EarlyService>());

    // A second instance stays unregistered; a destroyed one reads as null.
    GameObject::Create("early2")->AddComponent<EarlyService>();
    EXPECT_EQ(EarlyService::Instance(), early->GetComponent<EarlyService>());
    Destroy(early);
    // Destroy() takes effect at the end of a frame, so one has to run before the lookup reads
    // null.
    Step();
    EXPECT_EQ(EarlyService::Instance(), nullptr);
}

TEST_F(ServicesTest, ControllerTellsOnlyRealChanges) {
    auto* c = GameObject::Create("lights")->AddComponent<LightController>();
    std::vector<Light> listened;
    // The event is static and outlives this test, while the callback holds a reference to a local
    // vector. It has to be removed before the test returns, or a later state change would write to
    // a dead vector.
    auto cb = LightController::OnStateChangedEvent.Add([&](Light l) { listened.push_back(l); });
    LightController::SetCurrentState(Light::Red);
    // Setting the state it already has notifies nobody: three calls give two notifications, Red
    // and Green, both to the controller's own override and to the listener.
    LightController::SetCurrentState(Light::Red);
    LightController::SetCurrentState(Light::Green);
    EXPECT_EQ(c->told, (std::vector<Light>{Light::Red, Light::Green}));
    EXPECT_EQ(listened, c->told);
    EXPECT_EQ(LightController::currentState(), Light::Green);
    // Once a change has finished, lastState() equals the current state, not the one before it.
    // Here it reads Green, not Red.
    EXPECT_EQ(LightController::lastState(), Light::Green);
    LightController::OnStateChangedEvent.Remove(cb);
}

TEST_F(ServicesTest, DispatcherRunsWorkFromManyThreadsOnTheMainThreadInOrder) {
    // Created before the threads start, because they call through Instance(), which is null while
    // the scene has no dispatcher.
    GameObject::Create("dispatcher")->AddComponent<MainThreadDispatcher>();
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    // One list per producing thread, filled only by the queued work. That work runs on the main
    // thread, so the lists need no lock.
    std::vector<int> perThreadOrder[4];
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i)
                MainThreadDispatcher::Instance()->Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    perThreadOrder[t].push_back(i);
                });
        });
    // Joining first guarantees that all 800 items are queued before the frame runs, so a single
    // Step() can drain them.
    for (auto& th : threads) th.join();
    EXPECT_TRUE(perThreadOrder[0].empty()) << "nothing runs before the next frame";
    Step();
    EXPECT_EQ(offMain.load(), 0);
    for (auto& order : perThreadOrder) {
        ASSERT_EQ(order.size(), 200u);
        // Order is checked within each producer only; how the four threads' items interleave is
        // left open.
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    }
    EXPECT_EQ(MainThreadQueue::PendingCount(), 0u);
}

TEST_F(ServicesTest, DispatcherMissingIsAClearError) {
    // This scene was given no dispatcher, so Post() has to report the failure through its return
    // value.
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_FALSE(MainThreadDispatcher::Post([] {}));
}

TEST(ProcessResultTest, StartsDoingAndFixedTextsReadAsWritten) {
    ProcessResult r;
    EXPECT_EQ(r.status, ProcessResult::Status::Doing);
    EXPECT_FALSE(r.IsDone());
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.time, 0);
    // The unit is inserted as passed, with no plural handling, so the caller picks "hour" or
    // "days" to suit the count.
    EXPECT_EQ(StaticMessage::TimeToUnlock(1, "hour"), "1 hour left to unlock!");
    EXPECT_EQ(StaticMessage::TimeToUnlock(5, "days"), "5 days left to unlock!");
    EXPECT_EQ(StaticMessage::UNLOCK_GOLD_FAILED, "Not enough gold!");
    EXPECT_EQ(StaticKey::LEVEL, "Current-Level");
    // Pins the numeric value, so adding or reordering states ahead of Cancel fails here.
    EXPECT_EQ(static_cast<int>(ProcessResult::Status::Cancel), 3);
}

}  // namespace
