#include "data/data_save.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>

#include "base/numbers/number_checks.h"
#include "data/save_file_format.h"
#include "engine/app/application.h"
#include "engine/io/atomic_file.h"
#include "engine/io/save_health.h"
#include "engine/log/log.h"

namespace twofold {

namespace Kelvor::Data {
namespace {

SavedBigNumber ToSaved(const BigNumber& b) {
    return {b.Value, b.exponent};
}
BigNumber FromSaved(const SavedBigNumber& b) {
    return BigNumber(b.Value, b.exponent);
}

template <class T, class S = T>
bool TryConvert(IFieldData& field, SavedField& out) {
    auto* f = dynamic_cast<FieldData<T>*>(&field);
    if (!f) return false;
    out.id = f->id();
    if constexpr (std::is_same_v<T, BigNumber>) {
        out.data = ToSaved(f->data());
        out.last = ToSaved(f->last);
    } else {
        out.data = f->data();
        out.last = f->last;
    }
    return true;
}

bool ToSavedField(IFieldData& field, SavedField& out) {
    return TryConvert<int32_t>(field, out) || TryConvert<float>(field, out) ||
           TryConvert<std::string>(field, out) || TryConvert<bool>(field, out) ||
           TryConvert<BigNumber>(field, out);
}

template <class T>
std::unique_ptr<IFieldData> Plain(const std::string& id, T data, T last) {
    auto f = std::make_unique<FieldData<T>>();
    f->_id = id;
    f->_data = std::move(data);
    f->last = std::move(last);
    return f;
}

std::unique_ptr<IFieldData> FromSavedField(const SavedField& s) {
    switch (s.data.index()) {
        case 0:
            return Plain(s.id, std::get<int32_t>(s.data), std::get<int32_t>(s.last));
        case 1:
            return Plain(s.id, std::get<float>(s.data), std::get<float>(s.last));
        case 2:
            return Plain(s.id, std::get<std::string>(s.data), std::get<std::string>(s.last));
        case 3:
            return Plain(s.id, std::get<bool>(s.data), std::get<bool>(s.last));
        default:
            return Plain(s.id, FromSaved(std::get<SavedBigNumber>(s.data)),
                         FromSaved(std::get<SavedBigNumber>(s.last)));
    }
}

ProcessResult Failed(std::string message) {
    return {ProcessResult::Status::Error, std::move(message)};
}

// Keeps a file that failed to load, under a name that says so, and tells where it went.
std::string MoveAside(const std::string& path) {
    std::string aside = engine::MoveAsideCorrupt(path);
    return aside.empty() ? " (could not move the file aside)" : " (kept as " + aside + ")";
}

}  // namespace

std::string DataWapper::PathOf(const std::string& folder, const std::string& fileName) {
    return folder + "/" + fileName + ".db";
}

std::optional<engine::FileToWrite> DataWapper::ToFile(const std::string& fileName,
                                                      ProcessResult& error) const {
    std::vector<SavedField> fields;
    fields.reserve(datas.size());
    for (const auto& f : datas) {
        SavedField s;
        if (!ToSavedField(*f, s)) {
            error = Failed("field " + f->id() + " holds a value the save file cannot carry");
            return std::nullopt;
        }
        fields.push_back(std::move(s));
    }
    EncodeResult encoded = EncodeSaveFile(fields);
    if (!encoded.ok) {
        error = Failed(encoded.error);
        return std::nullopt;
    }
    return engine::FileToWrite{
        PathOf(engine::Application::persistentDataPath(), fileName),
        std::string(reinterpret_cast<const char*>(encoded.bytes.data()), encoded.bytes.size())};
}

engine::Task<ProcessResult> DataWapper::Save(const std::string& fileName) {
    ProcessResult error;
    const std::optional<engine::FileToWrite> file = ToFile(fileName, error);
    if (!file) return engine::Task<ProcessResult>::FromResult(error);
    engine::FileWriteResult written = engine::WriteFileAtomically(file->path, file->content);
    if (!written.ok) return engine::Task<ProcessResult>::FromResult(Failed(written.error));
    return engine::Task<ProcessResult>::FromResult({ProcessResult::Status::Success, file->path});
}

engine::Task<ProcessResult> DataWapper::Load(const std::string& fileName, const std::string& filePath) {
    std::string path = PathOf(filePath, fileName);
    // Temporary files of saves cut short; loading runs at start-up, before this program saves.
    engine::RemoveStaleTemporaries(path);
    if (!engine::FileExists(path))
        return engine::Task<ProcessResult>::FromResult({ProcessResult::Status::Success, "Nothing to load"});
    std::optional<std::string> content = engine::ReadWholeFile(path, kMaxFileBytes);
    if (!content) {
        std::string why = "cannot read " + path + " (unreadable, or larger than " +
                          std::to_string(kMaxFileBytes) + " bytes)";
        return engine::Task<ProcessResult>::FromResult(Failed(why + MoveAside(path)));
    }
    DecodeResult decoded =
        DecodeSaveFile(std::span(reinterpret_cast<const uint8_t*>(content->data()), content->size()));
    if (!decoded.ok)
        return engine::Task<ProcessResult>::FromResult(
            Failed("damaged file " + path + ": " + decoded.error + MoveAside(path)));
    datas.clear();
    for (const SavedField& s : decoded.fields) datas.push_back(FromSavedField(s));
    return engine::Task<ProcessResult>::FromResult({ProcessResult::Status::Success, path});
}

ProcessResult DataWapper::Delete(const std::string& fileName) {
    std::string path = PathOf(engine::Application::persistentDataPath(), fileName);
    if (!engine::FileExists(path)) return {ProcessResult::Status::Success, "Nothing to delete"};
    if (std::remove(path.c_str()) != 0)
        // The file is still there: saying "Nothing to delete" would report a failure as success.
        return {ProcessResult::Status::Error,
                "Delete Data Error: " + fileName + " : " + std::strerror(errno)};
    return {ProcessResult::Status::Success, "Delete Success: " + fileName + " | At: " + path};
}

std::optional<engine::FileToWrite> DataSave::Encode(ProcessResult& error) const {
    DataWapper wrapper;
    for (const auto& f : _data) {
        if (!f || f->id().empty() || !f->isChanged()) continue;
        wrapper.datas.push_back(f->Clone());
    }
    return wrapper.ToFile(fileName, error);
}

void DataSave::Report(const ProcessResult& result) {
    // Logged once per change of the failure; the player hears of it through the save health.
    engine::SaveHealth::Report(DataWapper::PathOf(engine::Application::persistentDataPath(), fileName),
                               result.IsSuccess(), "Save Data Error: " + fileName + " : " + result.message);
    retryPending_ = !result.IsSuccess();
    backoff_ = retryPending_ ? std::clamp(backoff_ * 2, 0.5, 30.0) : 0;
    retryAt_ = -1;  // counted from the next look at the clock
}

bool DataSave::AlreadyOnDisk(const engine::FileToWrite& file) const {
    return kept_ && kept_->path == file.path && kept_->content == file.content;
}

void DataSave::Keep(const engine::FileToWrite& file, bool written) {
    if (written)
        kept_ = file;
    else
        kept_.reset();  // the old file may be there, or half a new one's temporary: unknown
}

void DataSave::Save() {
    saveRequested_ = false;
    ProcessResult result;
    if (const std::optional<engine::FileToWrite> file = Encode(result)) {
        if (AlreadyOnDisk(*file)) {
            Report({ProcessResult::Status::Success, file->path});
            return;
        }
        const engine::FileWriteResult written = engine::WriteFileAtomically(file->path, file->content);
        Keep(*file, written.ok);
        result =
            written.ok ? ProcessResult{ProcessResult::Status::Success, file->path} : Failed(written.error);
    }
    Report(result);
}

void DataSave::RequestSave() {
    if (atFrameEnd_)
        saveRequested_ = true;
    else
        Save();
}

void DataSave::WriteAtFrameEnd(bool on) {
    atFrameEnd_ = on;
    // A request still waiting when the writer lets go is written now, not dropped.
    if (!on && saveRequested_) Save();
}

std::optional<engine::FileToWrite> DataSave::TakeRequestedSave() {
    if (!saveRequested_) return std::nullopt;
    saveRequested_ = false;
    ProcessResult error;
    std::optional<engine::FileToWrite> file = Encode(error);
    if (!file) {
        Report(error);
    } else if (AlreadyOnDisk(*file)) {
        Report({ProcessResult::Status::Success, file->path});
        return std::nullopt;
    } else {
        in_flight_ = *file;
    }
    return file;
}

void DataSave::SaveWritten(const engine::FileWriteResult& result) {
    if (in_flight_) Keep(*in_flight_, result.ok);
    in_flight_.reset();
    Report(result.ok ? ProcessResult{ProcessResult::Status::Success, "saved"} : Failed(result.error));
}

void DataSave::RetryIfDue(double now) {
    if (!retryPending_) return;
    if (retryAt_ < 0) retryAt_ = now + backoff_;
    if (now >= retryAt_) Save();
}

double DataSave::RetryDueIn(double now) const {
    if (!retryPending_) return std::numeric_limits<double>::infinity();
    return retryAt_ < 0 ? backoff_ : std::max(0.0, retryAt_ - now);
}

void DataSave::SetChangeAllAndSave() {
    for (auto& f : _data)
        if (f) f->setIsChanged(true);
    Save();
}

void DataSave::DeleteFile() {
    for (auto& f : _data)
        if (f) f->Reset();
    kept_.reset();
    DataWapper().Delete(fileName);
}

engine::Task<ProcessResult> DataSave::Load(const std::function<void(float)>& progess) {
    auto started = std::chrono::steady_clock::now();
    kept_.reset();  // a file that fails to load is moved aside
    DataWapper loader;
    ProcessResult result = loader.Load(fileName, engine::Application::persistentDataPath()).Result();
    if (!result.IsSuccess()) {
        result.message = "Load Data Error: " + fileName + " : " + result.message;
        engine::Debug::LogError(result.message);
    }
    if (progess) progess(1.0f);
    MergeData(loader.datas);
    result.time =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    return engine::Task<ProcessResult>::FromResult(result);
}

std::string DataSave::DamageOf(IFieldData& loaded) const {
    if (auto* big = dynamic_cast<FieldData<BigNumber>*>(&loaded)) {
        const BigNumber n = big->data();
        if (!IsWithinUnitTable(n))
            return "holds " + std::to_string(n.Value) + "e" + std::to_string(n.exponent) +
                   ", not a finite number within the unit table";
    }
    return {};
}

void DataSave::MergeData(std::vector<std::unique_ptr<IFieldData>>& datas) {
    // A field the file holds twice: neither record can be told to be the right one.
    std::map<std::string, int, std::less<>> records;
    for (const auto& loaded : datas)
        if (loaded) ++records[loaded->id()];
    for (auto& loaded : datas) {
        if (!loaded) continue;
        int& n = records[loaded->id()];
        if (n == 0) continue;  // a duplicate, told about at its first record
        if (n > 1) {
            engine::Debug::LogWarning("Load Data Warning: " + fileName + " : field " + loaded->id() +
                                      " is held " + std::to_string(n) + " times; using its default");
            n = 0;
            continue;
        }
        // One damaged value costs that field only; the rest of the file is still the player's.
        if (std::string why = DamageOf(*loaded); !why.empty()) {
            engine::Debug::LogWarning("Load Data Warning: " + fileName + " : field " + loaded->id() + " " +
                                      why + "; using its default");
            continue;
        }
        if (IFieldData* existing = Find(loaded->id())) {
            // A stored value of another type than the store declares is left out (Copy logs it).
            existing->Copy(*loaded);
        } else {
            _data.push_back(std::move(loaded));
        }
    }
    datas.clear();
}

}  // namespace Kelvor::Data

}  // namespace twofold
