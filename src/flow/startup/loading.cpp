#include "flow/startup/loading.h"

#include <algorithm>
#include <thread>

#include "binding/data_binding.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/time/clock.h"
#include "ui/loading/ui_loading.h"
#include "ui/manager/ui_manager.h"

namespace twofold {

using Kelvor::UI::UILoading;
using Kelvor::UI::UIManager;
using Kelvor::UI::UIName;

namespace {

// Null when there is no screen or it holds no UILoading; callers then carry on without a panel.
UILoading* LoadingPanel(Kelvor::UI::UIObject* screen) {
    return screen ? screen->gameObject()->GetComponentInChildren<UILoading>(true) : nullptr;
}

}  // namespace

// Searches the active scene when no loader has registered yet, for instance before Awake, and
// keeps what it finds. Still null if the scene has none.
Loading* Loading::Instance() {
    if (!_instance)
        if (engine::Scene* scene = engine::Scene::Active()) _instance = scene->FindObjectOfType<Loading>();
    return _instance.Get();
}

void Loading::Awake() {
    // The first loader wins; a later one does not replace it.
    if (!_instance) _instance = this;
}

// Without a loader the step is never run and onDone is never called; the log entry is the only
// sign.
void Loading::Load(LoadDelegateData data, std::function<void(ProcessResult)> onDone, int delayComplete) {
    if (Loading* l = Instance())
        l->DoLoad(std::move(data), std::move(onDone), delayComplete);
    else
        engine::Debug::LogError("Loading: no loader in the scene");
}

const Kelvor::MVVM::Binding::PropertyTable& Loading::Properties() const {
    // Built on first use and shared by all loaders. The name has to match the one in BindPanel and
    // Publish.
    static const Kelvor::MVVM::Binding::PropertyTable table =
        Kelvor::MVVM::Binding::PropertyTable::Of<Loading>().Property("process", &Loading::process,
                                                                     &Loading::set_process);
    return table;
}

std::string Loading::BindingName() const {
    return gameObject()->name();
}

namespace {
// The panel's bar follows "process" by name, as a scene would bind it.
void BindPanel(Loading* loading, UILoading* panel) {
    // A panel that is shown again keeps its binding; without this check each load would add
    // another.
    if (panel->GetComponent<Kelvor::MVVM::Binding::DataBinding>()) return;
    engine::Scene::ConstructionScope scope(engine::Scene::RequireActive());
    auto* binding = panel->gameObject()->AddComponent<Kelvor::MVVM::Binding::DataBinding>();
    binding->componentViewModel = loading;
    binding->srcName = "process";
    binding->targetView = panel;
    binding->dstName = "process";
}
}  // namespace

void Loading::DoLoad(LoadDelegateData data, std::function<void(ProcessResult)> onDone, int delayComplete) {
    if (UILoading* panel = LoadingPanel(UIManager::Show(UIName::Loading))) {
        BindPanel(this, panel);
        panel->ShowProcess();
    }
    // Set before the routine starts, because the routine is what clears it.
    isUpdate = true;
    StartCoroutine(LoadRoutine(std::move(data), std::move(onDone), delayComplete));
}

void Loading::set_process(float value) {
    _process = value;
    // Stored here too, or the next Publish would overwrite the value with the old progress.
    progress_->store(value);
}

engine::Routine Loading::LoadRoutine(LoadDelegateData data, std::function<void(ProcessResult)> onDone,
                                     int delayComplete) {
    // The callback holds its own share of the atomic, so a worker can still report after this
    // component is destroyed.
    auto progress = progress_;
    engine::Task<ProcessResult> task = data([progress](float p) { progress->store(p); });
    const engine::WaitUntil loaded([task] { return task.IsCompleted(); });
    co_await loaded;
    ProcessResult result = task.Result();
    // A completed task may still carry Doing, so its result is read again every 0.05 s until it
    // changes.
    while (result.status == ProcessResult::Status::Doing) {
        co_await engine::SecondsRealtime(0.05f);
        result = task.Result();
    }
    // 1000 gives a hold of one second; zero or less skips it.
    if (delayComplete > 0) co_await engine::SecondsRealtime(static_cast<float>(delayComplete) / 1000.0f);
    isUpdate = false;
    // LateUpdate has stopped publishing, so this sends out whatever was stored since its last run.
    Publish();
    // onDone is not called on this path.
    if (result.status != ProcessResult::Status::Success) co_return;
    UIManager::Hide(UIName::Loading);
    if (onDone) onDone(result);
}

void Loading::LateUpdate() {
    if (isUpdate) Publish();
}

void Loading::Publish() {
    // Copied before the announcement, because the binding reads process() in response.
    _process = progress_->load();
    NotifyPropertyChanged("process");  // the loading bar is bound to it
}

namespace {

// The worker of a fake progress. It lives in the routine's frame: when the routine ends or is
// dropped (its component destroyed), the worker is told to stop, woken and joined, so it never
// outlives the clock it sleeps on.
struct FakeProgressWorker {
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};
    engine::Clock* clock = nullptr;
    std::thread thread;
    ~FakeProgressWorker() {
        // The flag goes up before the wake-up: a worker woken without it could sleep again and
        // delay the join.
        cancel = true;
        if (clock) clock->WakeSleepers();
        if (thread.joinable()) thread.join();
    }
};

}  // namespace

engine::Coroutine<bool> Loading::FakeLoading(float startProgress, float endProgress, int miliSecond,
                                             std::function<void(float)> progress) {
    const int stepCount = miliSecond / 50;
    if (stepCount > 0) {
        const float processStep = (endProgress - startProgress) / static_cast<float>(stepCount);
#ifdef __EMSCRIPTEN__
        // A page has one thread: the steps wait on the scene's clock instead of a worker's. Each
        // wait ends at a frame, after its time; measured from the start, those late ends do not
        // add up over the steps as they would wait by wait.
        const double start = engine::RoutineRealNow();
        for (int i = 0; i < stepCount; ++i) {
            if (progress) progress(startProgress + processStep * static_cast<float>(i));
            const double left = start + 0.05 * (i + 1) - engine::RoutineRealNow();
            co_await engine::SecondsRealtime(static_cast<float>(std::max(left, 0.0)));
        }
#else
        FakeProgressWorker worker;
        worker.clock = &engine::Scene::RequireActive().clock();
        worker.clock->BeginWork();
        worker.thread = std::thread([&worker, stepCount, startProgress, processStep, progress] {
            for (int i = 0; i < stepCount && !worker.cancel; ++i) {
                if (progress) progress(startProgress + processStep * static_cast<float>(i));
                worker.clock->SleepFor(0.05, &worker.cancel);
            }
            worker.done = true;
            worker.clock->EndWork();
        });
        const engine::WaitUntil finished([&worker] { return worker.done.load(); });
        co_await finished;
#endif
    }
    if (progress) progress(endProgress);
    co_return true;
}

void Loading::HandleShow() {
    if (UILoading* panel = LoadingPanel(UIManager::Show(UIName::Loading))) panel->ShowWaiting();
}

void Loading::HandleComplete() {
    UIManager::Hide(UIName::Loading);
}

}  // namespace twofold
