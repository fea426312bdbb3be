// The start-up data step of DataManager, kept with the start-up flow it belongs to.
#include "data/data_manager.h"
#include "engine/log/log.h"
#include "flow/startup/damaged_progress.h"
#include "flow/startup/loading.h"

namespace twofold {

namespace {

engine::Coroutine<ProcessResult> LoadGameDataRoutine(PlayerStatistics* profile,
                                                     std::function<void(float)> progress) {
    ProcessResult result(ProcessResult::Status::Success, "");
    if (profile) {
        const engine::Task<ProcessResult> read = profile->Load();
        result = co_await read;
        if (!result.IsSuccess()) DataManager::NoteProfileDamaged();
    }
    TellAboutDamagedProgress();
    if (progress) progress(0.5f);
    auto fake = Loading::FakeLoading(0.5f, 1.0f, 500, progress);
    co_await std::move(fake);
    // Remote settings are not connected in this build: their defaults name no other application,
    // so no forced update is asked for and the start-up goes on.
    result.status = ProcessResult::Status::Success;
    co_return result;
}

}  // namespace

engine::Task<ProcessResult> DataManager::LoadGameData(std::function<void(float)> progress) {
    DataManager* self = Instance();
    if (!self) {
        engine::Debug::LogError("DataManager: none in the scene; the profile stays at its defaults");
        return engine::Task<ProcessResult>::FromResult(ProcessResult(ProcessResult::Status::Success, ""));
    }
    return self->StartTask(LoadGameDataRoutine(self->_playerStatistics.get(), std::move(progress)));
}

}  // namespace twofold
