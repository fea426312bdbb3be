#include "engine/io/save_writer.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <map>
#include <memory>
#include <mutex>

#include "engine/io/folder_lock.h"
#include "engine/io/joint_replace.h"
#include "engine/io/save_health.h"

namespace engine {
namespace {

using ClientList = std::vector<SaveWriter::Client>;

struct WriterState {
    std::mutex mutex;
    std::map<uint64_t, SaveWriter::Client> clients;
    // The clients as one list, made again when one comes or goes: every frame reads it twice, so
    // reading must not copy them.
    std::shared_ptr<const ClientList> list = std::make_shared<const ClientList>();
    uint64_t nextToken = 1;
    int depth = 0;  // open transactions
    bool wanted = false;
    bool stopped = false;
    double backoff = 0;  // seconds to wait after the last failed commit; 0 while commits work
    double retryAt = 0;
    std::function<double()> clock;
    std::mutex commit;  // one commit at a time
};

WriterState& Writer() {
    static WriterState s;
    return s;
}

double WriterNow(const WriterState& s) {
    if (s.clock) return s.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RebuildList(WriterState& s) {
    auto list = std::make_shared<ClientList>();
    for (const auto& [token, c] : s.clients) list->push_back(c);
    s.list = std::move(list);
}

bool AnyPending(const ClientList& clients) {
    return std::any_of(clients.begin(), clients.end(),
                       [](const SaveWriter::Client& c) { return !c.pending || c.pending(); });
}

// The clients' files of one folder go as one joint replacement; a client whose files span
// folders (not a case the game has) is told the worst of its folders' results.
bool Commit(bool force) {
    WriterState& s = Writer();
    std::shared_ptr<const ClientList> list;
    bool waiting = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.depth > 0) {
            s.wanted = true;
            return true;
        }
        list = s.list;
        waiting = s.stopped || (!force && s.backoff > 0 && WriterNow(s) < s.retryAt);
    }
    // The clients' own locks are never taken under the writer's.
    if (waiting) return !AnyPending(*list);
    const ClientList& clients = *list;
    if (!AnyPending(clients)) return true;  // most frames
    std::lock_guard one(s.commit);
    std::vector<std::vector<FileToWrite>> taken;
    std::map<std::string, std::vector<FileToWrite>> byFolder;
    for (const SaveWriter::Client& c : clients) {
        taken.push_back(c.take ? c.take() : std::vector<FileToWrite>{});
        for (const FileToWrite& f : taken.back()) byFolder[FolderOf(f.path)].push_back(f);
    }
    if (byFolder.empty()) return true;

    std::map<std::string, FileWriteResult> results;
    bool lost = false;
    for (const auto& [folder, files] : byFolder) {
        if (CheckFolderLock(folder) == FolderLockState::Lost) {
            lost = true;
            const std::string why =
                "the lock file " + folder + "/" + FolderLock::kFileName +
                " is not the one this game holds (the folder was replaced); saving stopped";
            SaveHealth::Report(folder + "/" + FolderLock::kFileName, false, "Save stopped: " + why,
                               SaveWriter::kLockLostText);
            results[folder] = {false, why};
            continue;
        }
        results[folder] = ReplaceFilesTogether(files);
    }
    bool ok = true;
    for (size_t i = 0; i < clients.size(); ++i) {
        if (taken[i].empty()) continue;
        FileWriteResult r{true, {}};
        for (const FileToWrite& f : taken[i])
            if (const FileWriteResult& folder = results[FolderOf(f.path)]; !folder.ok) r = folder;
        ok = ok && r.ok;
        if (clients[i].done) clients[i].done(r);
    }
    std::lock_guard lock(s.mutex);
    if (lost) s.stopped = true;
    if (ok) {
        s.backoff = 0;
    } else {
        s.backoff =
            s.backoff == 0 ? SaveWriter::kFirstBackoff : std::min(s.backoff * 2, SaveWriter::kLongestBackoff);
        s.retryAt = WriterNow(s) + s.backoff;
    }
    return ok;
}

}  // namespace

uint64_t SaveWriter::AddClient(Client client) {
    WriterState& s = Writer();
    std::lock_guard lock(s.mutex);
    const uint64_t token = s.nextToken++;
    s.clients[token] = std::move(client);
    RebuildList(s);
    return token;
}

void SaveWriter::RemoveClient(uint64_t token) {
    WriterState& s = Writer();
    std::lock_guard lock(s.mutex);
    s.clients.erase(token);
    RebuildList(s);
}

bool SaveWriter::CommitNow() {
    return Commit(true);
}

bool SaveWriter::CommitAtFrameEnd() {
    return Commit(false);
}

double SaveWriter::RetryDueIn() {
    WriterState& s = Writer();
    std::shared_ptr<const ClientList> clients;
    {
        std::lock_guard lock(s.mutex);
        if (s.stopped) return std::numeric_limits<double>::infinity();
        clients = s.list;
    }
    if (!AnyPending(*clients)) return std::numeric_limits<double>::infinity();
    std::lock_guard lock(s.mutex);
    return s.backoff > 0 ? std::max(0.0, s.retryAt - WriterNow(s)) : 0;
}

bool SaveWriter::stopped() {
    WriterState& s = Writer();
    std::lock_guard lock(s.mutex);
    return s.stopped;
}

SaveWriter::Transaction::Transaction() {
    WriterState& s = Writer();
    std::lock_guard lock(s.mutex);
    ++s.depth;
}

SaveWriter::Transaction::~Transaction() {
    WriterState& s = Writer();
    {
        std::lock_guard lock(s.mutex);
        if (--s.depth > 0 || !s.wanted) return;
        s.wanted = false;
    }
    CommitNow();
}

void SaveWriter::SetClockForTests(std::function<double()> clock) {
    WriterState& s = Writer();
    std::lock_guard lock(s.mutex);
    s.clock = std::move(clock);
}

void SaveWriter::ResetForTests() {
    WriterState& s = Writer();
    std::lock_guard lock(s.mutex);
    s.stopped = false;
    s.backoff = s.retryAt = 0;
    s.depth = 0;
    s.wanted = false;
}

}  // namespace engine
