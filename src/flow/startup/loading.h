#pragma once
// Takes the game from launch to the main menu: shows the Loading screen in its progress form, runs a
// load step, publishes its progress once per frame, holds the screen a moment, and hands over on
// success. On any other result the loading screen stays (a forced update keeps the player there).
#include <atomic>
#include <functional>
#include <memory>

#include "base/results/process_result.h"
#include "binding/property_table.h"
#include "binding/view_model.h"
#include "engine/routine/coroutine.h"

namespace twofold {

// A load step: takes a progress callback (0..1, callable from any thread) and returns its result.
using LoadDelegateData = std::function<engine::Task<ProcessResult>(std::function<void(float)>)>;

class Loading : public Kelvor::MVVM::ViewModel::ComponentViewModel, public Kelvor::MVVM::Binding::IBindable {
  public:
    // "process": the published progress, announced every frame while loading.
    const Kelvor::MVVM::Binding::PropertyTable& Properties() const override;
    std::string BindingName() const override;

    static Loading* Instance();

    static void Load(LoadDelegateData data, std::function<void(ProcessResult)> onDone, int delayComplete);
    void DoLoad(LoadDelegateData data, std::function<void(ProcessResult)> onDone, int delayComplete);

    // Reports evenly spaced progress from a worker thread over `miliSecond` (one step per 50 ms), then
    // endProgress from the main thread. Run it as a routine of a component.
    static engine::Coroutine<bool> FakeLoading(float startProgress, float endProgress, int miliSecond,
                                               std::function<void(float)> progress);

    float process() const { return _process.load(); }
    void set_process(float value);
    bool isUpdate = false;

    // The waiting overlay for short waits (a rewarded video being fetched).
    static void HandleShow();
    static void HandleComplete();

    void Awake() override;
    void LateUpdate() override;

  private:
    engine::Routine LoadRoutine(LoadDelegateData data, std::function<void(ProcessResult)> onDone,
                                int delayComplete);
    void Publish();

    static inline engine::Ref<Loading> _instance;
    // Written by worker threads, read by the main thread once per frame.
    std::shared_ptr<std::atomic<float>> progress_ = std::make_shared<std::atomic<float>>(0.0f);
    std::atomic<float> _process{0};
};

}  // namespace twofold
