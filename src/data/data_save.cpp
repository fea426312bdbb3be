#include "data/data_save.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>

#include "base/numbers/number_checks.h"
#include "data/save_file_format.h"
#include "engine/app/application.h"
#include "engine/io/atomic_file.h"
#include "engine/io/content_hash.h"
#include "engine/io/joint_replace.h"
#include "engine/io/moved_aside.h"
#include "engine/io/save_health.h"
#include "engine/io/save_writer.h"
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

// The cast also accepts a SaveField<T>, which derives from FieldData<T>. The value is read through
// data(), so an unset SaveField yields its default. On a type mismatch `out` stays untouched, and
// ToSavedField can try the next type on it.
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

// The chain stops at the first type that fits. A field of another type, such as an ObjectRef,
// gives false, and ToFile then refuses the whole file.
bool ToSavedField(IFieldData& field, SavedField& out) {
    return TryConvert<int32_t>(field, out) || TryConvert<float>(field, out) ||
           TryConvert<std::string>(field, out) || TryConvert<bool>(field, out) ||
           TryConvert<BigNumber>(field, out);
}

// Fills the members directly instead of calling setData, which would overwrite `last` and could
// raise the changed flag.
template <class T>
std::unique_ptr<IFieldData> Plain(const std::string& id, T data, T last) {
    auto f = std::make_unique<FieldData<T>>();
    f->_id = id;
    f->_data = std::move(data);
    f->last = std::move(last);
    return f;
}

// The case numbers are the positions of the alternatives in the stored variant, so they must
// follow its declared order. `data` and `last` must hold the same alternative, because std::get
// throws on a mismatch.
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

// Keeps a file that failed to load, under a name that says so, with its checksum beside it (out of
// the way of the next save), and says why and where it went.
ProcessResult Refuse(const std::string& path, const std::string& checksumPath, const std::string& why) {
    const std::string aside = engine::MoveAsideCorrupt(path);
    if (engine::FileExists(checksumPath)) {
        if (aside.empty() ||
            std::rename(checksumPath.c_str(), DataWrapper::ChecksumPathOf(aside).c_str()) != 0)
            std::remove(checksumPath.c_str());
    }
    return Failed(why + (aside.empty() ? " (could not move the file aside)" : " (kept as " + aside + ")"));
}

constexpr std::string_view kChecksumHeader = "twofold-checksum 1 fnv1a64 ";

// Why `content` is not what its checksum file says, or "" (also for no checksum file: a folder of
// an older game). A checksum file that cannot be read is no reason to refuse a file that decodes:
// it may be the one damaged.
std::string ChecksumMismatch(std::string_view content, const std::string& checksumPath) {
    if (!engine::FileExists(checksumPath)) return {};
    const std::optional<std::string> stored = engine::ReadWholeFile(checksumPath, 256);
    const std::string expected(DataWrapper::ChecksumOf(content));
    if (stored && *stored == expected) return {};
    // Well formed but different: the save file changed. Anything else: the checksum file did.
    const bool wellFormed =
        stored && stored->size() > kChecksumHeader.size() + 17 && stored->rfind(kChecksumHeader, 0) == 0 &&
        stored->back() == '\n' &&
        stored->find_first_not_of("0123456789abcdef", kChecksumHeader.size()) ==
            kChecksumHeader.size() + 16 &&
        (*stored)[kChecksumHeader.size() + 16] == ' ' &&
        stored->find_first_not_of("0123456789", kChecksumHeader.size() + 17) == stored->size() - 1;
    if (!wellFormed) {
        engine::Debug::LogWarning("Load Data Warning: the checksum file " + checksumPath +
                                  " cannot be read; the save file is loaded without it");
        return {};
    }
    return "its content does not match its checksum in " + checksumPath + " (changed or damaged on the disk)";
}

}  // namespace

std::string DataWrapper::PathOf(const std::string& folder, const std::string& fileName) {
    return folder + "/" + fileName + ".db";
}

std::string DataWrapper::ChecksumPathOf(const std::string& savePath) {
    return savePath + ".sum";
}

std::string DataWrapper::ChecksumOf(std::string_view content) {
    return std::string(kChecksumHeader) + engine::Fnv1a64Hex(content) + " " + std::to_string(content.size()) +
           "\n";
}

std::vector<engine::FileToWrite> DataWrapper::ToFiles(const std::string& fileName,
                                                      ProcessResult& error) const {
    std::vector<SavedField> fields;
    fields.reserve(datas.size());
    for (const auto& f : datas) {
        SavedField s;
        if (!ToSavedField(*f, s)) {
            error = Failed("field " + f->id() + " holds a value the save file cannot carry");
            return {};
        }
        fields.push_back(std::move(s));
    }
    EncodeResult encoded = EncodeSaveFile(fields);
    if (!encoded.ok) {
        error = Failed(encoded.error);
        return {};
    }
    const std::string path = PathOf(engine::Application::persistentDataPath(), fileName);
    std::string content(reinterpret_cast<const char*>(encoded.bytes.data()), encoded.bytes.size());
    std::string checksum = ChecksumOf(content);
    return {{path, std::move(content)}, {ChecksumPathOf(path), std::move(checksum)}};
}

engine::Task<ProcessResult> DataWrapper::Save(const std::string& fileName) {
    ProcessResult error;
    const std::vector<engine::FileToWrite> files = ToFiles(fileName, error);
    if (files.empty()) return engine::Task<ProcessResult>::FromResult(error);
    engine::FileWriteResult written = engine::ReplaceFilesTogether(files);
    if (!written.ok) return engine::Task<ProcessResult>::FromResult(Failed(written.error));
    return engine::Task<ProcessResult>::FromResult({ProcessResult::Status::Success, files[0].path});
}

engine::Task<ProcessResult> DataWrapper::Load(const std::string& fileName, const std::string& filePath) {
    const std::string path = PathOf(filePath, fileName), checksumPath = ChecksumPathOf(path);
    // A commit cut short finishes first; then the temporaries of saves cut short go. Loading runs
    // at start-up, before this program saves.
    engine::FinishInterruptedCommit(filePath);
    engine::RemoveStaleTemporaries(path);
    engine::RemoveStaleTemporaries(checksumPath);
    const std::string read = engine::CommittedPathOf(path);
    if (!engine::FileExists(read))
        return engine::Task<ProcessResult>::FromResult({ProcessResult::Status::Success, "Nothing to load"});
    std::optional<std::string> content = engine::ReadWholeFile(read, kMaxFileBytes);
    if (!content) {
        std::string why = "cannot read " + path + " (unreadable, or larger than " +
                          std::to_string(kMaxFileBytes) + " bytes)";
        return engine::Task<ProcessResult>::FromResult(Refuse(path, checksumPath, why));
    }
    if (const std::string why = ChecksumMismatch(*content, engine::CommittedPathOf(checksumPath));
        !why.empty())
        return engine::Task<ProcessResult>::FromResult(
            Refuse(path, checksumPath, "damaged file " + path + ": " + why));
    DecodeResult decoded =
        DecodeSaveFile(std::span(reinterpret_cast<const uint8_t*>(content->data()), content->size()));
    if (!decoded.ok)
        return engine::Task<ProcessResult>::FromResult(
            Refuse(path, checksumPath, "damaged file " + path + ": " + decoded.error));
    datas.clear();
    for (const SavedField& s : decoded.fields) datas.push_back(FromSavedField(s));
    return engine::Task<ProcessResult>::FromResult({ProcessResult::Status::Success, path});
}

ProcessResult DataWrapper::Delete(const std::string& fileName) {
    std::string path = PathOf(engine::Application::persistentDataPath(), fileName);
    if (!engine::FileExists(path)) return {ProcessResult::Status::Success, "Nothing to delete"};
    if (std::remove(path.c_str()) != 0)
        // The file is still there: saying "Nothing to delete" would report a failure as success.
        return {ProcessResult::Status::Error,
                "Delete Data Error: " + fileName + " : " + std::strerror(errno)};
    // Without its file a checksum means nothing; one left behind is not read.
    std::remove(ChecksumPathOf(path).c_str());
    return {ProcessResult::Status::Success, "Delete Success: " + fileName + " | At: " + path};
}

DataSave::~DataSave() {
    // A requested save still waiting is written now: leaving must lose nothing.
    if (!writerToken_) return;
    if (saveRequested_) engine::SaveWriter::CommitNow();
    engine::SaveWriter::RemoveClient(writerToken_);
}

void DataSave::JoinWriter() {
    if (writerToken_) return;
    writerToken_ = engine::SaveWriter::AddClient({
        [this] { return saveRequested_; },
        [this] { return Take(); },
        [this](const engine::FileWriteResult& r) { Written(r); },
    });
}

std::vector<engine::FileToWrite> DataSave::Encode(ProcessResult& error) const {
    DataWrapper wrapper;
    for (const auto& f : _data) {
        if (!f || f->id().empty() || !f->isChanged()) continue;
        wrapper.datas.push_back(f->Clone());
    }
    return wrapper.ToFiles(fileName, error);
}

void DataSave::Report(const ProcessResult& result) {
    // Logged once per change of the failure; the player hears of it through the save health.
    engine::SaveHealth::Report(DataWrapper::PathOf(engine::Application::persistentDataPath(), fileName),
                               result.IsSuccess(), "Save Data Error: " + fileName + " : " + result.message);
}

bool DataSave::AlreadyOnDisk(const std::vector<engine::FileToWrite>& files) const {
    // While a commit is still on its way, the disk may end up holding its files instead.
    return in_flight_.empty() && !kept_.empty() && kept_ == files;
}

void DataSave::Save() {
    JoinWriter();
    saveRequested_ = true;
    engine::SaveWriter::CommitNow();
}

void DataSave::RequestSave() {
    JoinWriter();
    saveRequested_ = true;
}

std::vector<engine::FileToWrite> DataSave::Take() {
    if (!saveRequested_) return {};
    saveRequested_ = false;
    ProcessResult error;
    std::vector<engine::FileToWrite> files = Encode(error);
    if (files.empty()) {
        Report(error);
    } else if (AlreadyOnDisk(files)) {
        Report({ProcessResult::Status::Success, files[0].path});
        return {};
    } else {
        in_flight_.push_back(files);
    }
    return files;
}

void DataSave::Written(const engine::FileWriteResult& result) {
    std::vector<engine::FileToWrite> written;
    if (!in_flight_.empty()) {
        written = std::move(in_flight_.front());
        in_flight_.pop_front();
    }
    if (result.ok) {
        kept_ = std::move(written);
    } else {
        kept_.clear();          // the old file may be there, or the new one: unknown
        saveRequested_ = true;  // the writer's next commit tries again
    }
    Report(result.ok ? ProcessResult{ProcessResult::Status::Success, "saved"} : Failed(result.error));
}

// Raising the flags makes fields still at their default pass the check in Encode, so they are
// written too. It also calls each field's listeners with its current value.
void DataSave::SetChangeAllAndSave() {
    for (auto& f : _data)
        if (f) f->setIsChanged(true);
    Save();
}

void DataSave::DeleteFile() {
    // A commit still flushing would put the file back, and tell this store it is kept.
    engine::SaveWriter::WaitForFlushes();
    for (auto& f : _data)
        if (f) f->Reset();
    kept_.clear();
    DataWrapper().Delete(fileName);
}

engine::Task<ProcessResult> DataSave::Load(const std::function<void(float)>& progress) {
    auto started = std::chrono::steady_clock::now();
    kept_.clear();  // a file that fails to load is moved aside
    DataWrapper loader;
    ProcessResult result = loader.Load(fileName, engine::Application::persistentDataPath()).Result();
    if (!result.IsSuccess()) {
        result.message = "Load Data Error: " + fileName + " : " + result.message;
        engine::Debug::LogError(result.message);
    }
    if (progress) progress(1.0f);
    MergeData(loader.datas);
    result.time =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started).count();
    return engine::Task<ProcessResult>::FromResult(result);
}

std::string DataSave::DamageOf(IFieldData& loaded) const {
    // Only big numbers are checked here; a field of another type yields an empty text and is
    // accepted.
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
