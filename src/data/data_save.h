#pragma once
// A store that writes its set fields to <data folder>/<fileName>.db (MS-NRBF) and merges them back.
// Saves replace the file atomically, together with the other stores' changes (SaveWriter); a file
// that fails to load is moved aside before anything can overwrite it.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/results/process_result.h"
#include "data/game_data.h"
#include "engine/io/atomic_file.h"
#include "engine/routine/coroutine.h"

namespace twofold {

namespace Kelvor::Data {

// The record a save file holds: the fields to write, or those read back. Beside the file lies a
// checksum of it ("<file>.sum", written in the same joint commit), so a file changed on the disk
// is told apart from the one the game wrote; a file without one (an older game's) loads unchecked.
class DataWrapper {
  public:
    std::vector<std::unique_ptr<IFieldData>> datas;

    engine::Task<ProcessResult> Save(const std::string& fileName);
    // The save file these fields make in the data folder, then its checksum file; nothing (and
    // why in `error`) when a field cannot be stored.
    std::vector<engine::FileToWrite> ToFiles(const std::string& fileName, ProcessResult& error) const;
    engine::Task<ProcessResult> Load(const std::string& fileName, const std::string& filePath);
    ProcessResult Delete(const std::string& fileName);

    static std::string PathOf(const std::string& folder, const std::string& fileName);
    static std::string ChecksumPathOf(const std::string& savePath);
    // The checksum file's content for a save file's bytes.
    static std::string ChecksumOf(std::string_view content);
    static constexpr size_t kMaxFileBytes = 4u << 20;  // far above any profile; more is not ours
};

// A client of the save writer: its requested saves go in the writer's joint commits.
class DataSave : public GameData {
  public:
    DataSave() = default;
    ~DataSave() override;
    DataSave(const DataSave&) = delete;
    DataSave& operator=(const DataSave&) = delete;

    std::string fileName = "db1";

    // Writes the changed fields now, in one commit with every other store's changes.
    virtual void Save();
    // The same at the end of this frame (once however often it is asked).
    void RequestSave();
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
    engine::Task<ProcessResult> Load(const std::function<void(float)>& progress = {});
    virtual void MergeData(std::vector<std::unique_ptr<IFieldData>>& datas);
    // Why a value read from the file cannot be taken (the field then keeps its default), or "".
    virtual std::string DamageOf(IFieldData& loaded) const;

  private:
    void JoinWriter();
    // The writer's side: the files of a requested save, and how their commit went.
    std::vector<engine::FileToWrite> Take();
    void Written(const engine::FileWriteResult& result);
    // The changed fields as save files, or an error.
    std::vector<engine::FileToWrite> Encode(ProcessResult& error) const;
    void Report(const ProcessResult& result);
    // A save whose bytes the file already holds, durably, from this store's last save is not
    // written again (a shot that changes nothing in the profile costs no flush).
    bool AlreadyOnDisk(const std::vector<engine::FileToWrite>& files) const;
    std::vector<engine::FileToWrite> kept_;  // what the last save that succeeded wrote
    // Taken by commits not yet reported, oldest first (a commit may take the next before the last
    // one's flushes end; the writer reports them in that order).
    std::deque<std::vector<engine::FileToWrite>> in_flight_;
    bool saveRequested_ = false;
    uint64_t writerToken_ = 0;
};

}  // namespace Kelvor::Data

}  // namespace twofold
