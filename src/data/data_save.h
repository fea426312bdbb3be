#pragma once
// A store that writes its set fields to <data folder>/<fileName>.db (MS-NRBF) and merges them back.
// Saves replace the file atomically; a file that fails to load is moved aside before anything can
// overwrite it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/results/process_result.h"
#include "data/game_data.h"
#include "engine/io/atomic_file.h"
#include "engine/routine/coroutine.h"

namespace twofold {

namespace Kelvor::Data {

// The record a save file holds: the fields to write, or those read back.
class DataWapper {
  public:
    std::vector<std::unique_ptr<IFieldData>> datas;

    engine::Task<ProcessResult> Save(const std::string& fileName);
    // The save file these fields make in the data folder, or nothing (and why in `error`).
    std::optional<engine::FileToWrite> ToFile(const std::string& fileName, ProcessResult& error) const;
    engine::Task<ProcessResult> Load(const std::string& fileName, const std::string& filePath);
    ProcessResult Delete(const std::string& fileName);

    static std::string PathOf(const std::string& folder, const std::string& fileName);
    static constexpr size_t kMaxFileBytes = 4u << 20;  // far above any profile; more is not ours
};

class DataSave : public GameData {
  public:
    std::string fileName = "db1";

    virtual void Save();
    // A save at the end of the frame, in one batch with the other files of that frame, when a
    // frame-end writer takes this store (WriteAtFrameEnd); at once otherwise.
    void RequestSave();
    // Hands the end-of-frame writer the changed fields as a file while a save is requested.
    void WriteAtFrameEnd(bool on);
    std::optional<engine::FileToWrite> TakeRequestedSave();
    void SaveWritten(const engine::FileWriteResult& result);
    bool saveRequested() const { return saveRequested_; }
    template <class T>
    bool SetAndSave(const std::string& fieldId, T value) {
        if (!Set<T>(fieldId, std::move(value))) return false;
        SetChange(fieldId, true);
        Save();
        return true;
    }
    void SetChangeAllAndSave();
    virtual void DeleteFile();
    engine::Task<ProcessResult> Load(const std::function<void(float)>& progess = {});
    virtual void MergeData(std::vector<std::unique_ptr<IFieldData>>& datas);
    // Why a value read from the file cannot be taken (the field then keeps its default), or "".
    virtual std::string DamageOf(IFieldData& loaded) const;

    // After a failed save the store saves again by itself, waiting 0.5 s, then twice as long after
    // every further failure, up to 30 s. Called every frame with the real time in seconds.
    void RetryIfDue(double now);
    bool retryPending() const { return retryPending_; }
    // Seconds from `now` until RetryIfDue saves again; infinity when no retry waits.
    double RetryDueIn(double now) const;

  private:
    // The changed fields as a save file, or an error.
    std::optional<engine::FileToWrite> Encode(ProcessResult& error) const;
    void Report(const ProcessResult& result);
    // A save whose bytes the file already holds, durably, from this store's last save is not
    // written again (a shot that changes nothing in the profile costs no flush).
    bool AlreadyOnDisk(const engine::FileToWrite& file) const;
    void Keep(const engine::FileToWrite& file, bool written);
    std::optional<engine::FileToWrite> kept_;       // what the last save that succeeded wrote
    std::optional<engine::FileToWrite> in_flight_;  // handed to the frame-end writer, not yet reported
    bool atFrameEnd_ = false, saveRequested_ = false;
    bool retryPending_ = false;
    double backoff_ = 0, retryAt_ = -1;
};

}  // namespace Kelvor::Data

}  // namespace twofold
