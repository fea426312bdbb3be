#include "engine/io/save_writer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/main_thread_queue.h"
#include "engine/io/folder_lock.h"
#include "engine/io/joint_replace.h"
#include "engine/io/save_health.h"
#include "engine/log/expect.h"
#include "engine/log/log.h"

namespace engine {
namespace {

using ClientList = std::vector<SaveWriter::Client>;

// What one commit took from its clients, for telling them how it went.
struct Handed {
    std::shared_ptr<const ClientList> clients;    // as they were when it took their files
    std::vector<std::vector<FileToWrite>> taken;  // per client
};

// A file of no store's (SaveWriter::ReplaceFile), and the warning its failure logs.
struct LooseFile {
    FileToWrite file;
    std::string failure;
};

// One commit from the moment its content was taken to the delivery of its results. A commit that
// was still waiting for the worker when a newer one was written is taken over by it: its files
// are in the newer record, its first half is dropped and its clients hear the newer one's result.
struct Commit {
    uint64_t id = 0;
    std::vector<uint64_t> ids;   // its own and those of the commits it took over
    std::vector<Handed> handed;  // those of the commits it took over (oldest first), then its own
    std::vector<LooseFile> loose;
    std::map<std::string, FileWriteResult> results;                   // per folder
    std::vector<std::pair<std::string, UnflushedReplace>> unflushed;  // folder -> its second half
    bool lost = false;
};

// The worker that runs the second halves, one commit at a time, oldest first.
struct FlushThread {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Commit> queued, finished;
    bool running = false, quit = false;
    std::thread thread;

    ~FlushThread() {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();  // the flushes handed over end first
    }
    bool busy() const { return !queued.empty() || running; }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return quit || !queued.empty(); });
            if (queued.empty()) return;
            Commit c = std::move(queued.front());
            queued.pop_front();
            running = true;
            lock.unlock();
            for (auto& [folder, replace] : c.unflushed) c.results[folder] = replace.Finish();
            lock.lock();
            running = false;
            finished.push_back(std::move(c));
            changed.notify_all();
            // The main thread takes the results at its next frame (waking a window that sleeps).
            if (!quit) MainThreadQueue::Enqueue(DeliverFinishedCommits);
        }
    }
    static void DeliverFinishedCommits();
};

// A file's content handed to a commit whose second half has not ended: every later commit of its
// folder carries it too, so that a later record is a whole state even where a power cut keeps it
// without the one before.
struct Unsettled {
    std::string content;
    uint64_t commit = 0;  // the commit that took this content
};

struct WriterState {
    std::mutex mutex;
    std::map<uint64_t, SaveWriter::Client> clients;
    // The clients as one list, made again when one comes or goes: every frame reads it twice, so
    // reading must not copy them.
    std::shared_ptr<const ClientList> list = std::make_shared<const ClientList>();
    std::map<std::string, LooseFile> loose;  // by path: only the newest content of each
    uint64_t nextToken = 1;
    int depth = 0;  // open transactions
    bool wanted = false;
    bool stopped = false;
    bool background = false;
    double backoff = 0;  // seconds to wait after the last failed commit; 0 while commits work
    double retryAt = 0;
    std::function<double()> clock;
    std::mutex commit;  // one commit (and one delivery) at a time; guards what follows
    uint64_t lastCommit = 0;
    std::map<std::string, Unsettled> unsettled;  // by path
    FlushThread flusher;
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

// Tells every client how its files went and sets the back-off; with `commit` held. A client whose
// files span folders (not a case the game has) is told the worst of its folders' results.
bool Deliver(WriterState& s, Commit& c) {
    bool ok = true;
    for (const Handed& h : c.handed) {
        const ClientList& clients = *h.clients;
        for (size_t i = 0; i < clients.size(); ++i) {
            if (h.taken[i].empty()) continue;
            FileWriteResult r{true, {}};
            for (const FileToWrite& f : h.taken[i])
                if (const FileWriteResult& folder = c.results[FolderOf(f.path)]; !folder.ok) r = folder;
            ok = ok && r.ok;
            if (clients[i].done) clients[i].done(r);
        }
    }
    for (const LooseFile& l : c.loose)
        if (const FileWriteResult& r = c.results[FolderOf(l.file.path)]; !r.ok)
            Debug::LogWarning(l.failure + ": " + r.error);
    // Settled: on the disk (this commit wrote everything taken up to it), or taken by this commit
    // and failed, so pending again with its store (a loose file is given up). What an earlier
    // commit still flushing took stays.
    for (auto it = s.unsettled.begin(); it != s.unsettled.end();) {
        const auto r = c.results.find(FolderOf(it->first));
        const bool settled = r != c.results.end() &&
                             (r->second.ok ? it->second.commit <= c.id
                                           : std::count(c.ids.begin(), c.ids.end(), it->second.commit) > 0);
        it = settled ? s.unsettled.erase(it) : std::next(it);
    }
    std::lock_guard lock(s.mutex);
    if (c.lost) s.stopped = true;
    if (ok) {
        s.backoff = 0;
    } else {
        s.backoff =
            s.backoff == 0 ? SaveWriter::kFirstBackoff : std::min(s.backoff * 2, SaveWriter::kLongestBackoff);
        s.retryAt = WriterNow(s) + s.backoff;
    }
    return ok;
}

void DeliverAll(WriterState& s, std::deque<Commit> done) {
    for (Commit& c : done) Deliver(s, c);
}

// With `commit` held: waits for the worker's commits, if any, and delivers their results.
void WaitAndDeliver(WriterState& s) {
    std::deque<Commit> done;
    {
        std::unique_lock lock(s.flusher.mutex);
        s.flusher.changed.wait(lock, [&] { return !s.flusher.busy(); });
        done.swap(s.flusher.finished);
    }
    DeliverAll(s, std::move(done));
}

// With `commit` held: delivers the results of the commits the worker has finished, without waiting.
void DeliverFinished(WriterState& s) {
    std::deque<Commit> done;
    {
        std::lock_guard lock(s.flusher.mutex);
        done.swap(s.flusher.finished);
    }
    DeliverAll(s, std::move(done));
}

// With `commit` held: hands `c` to the worker. The commits still waiting there whose every folder
// `c` has written are taken over by it (its records hold their files): their first halves are
// dropped, so the worker flushes only the newest state and at most two records wait in a folder.
void HandToWorker(WriterState& s, Commit c) {
    std::vector<Commit> overtaken;
    {
        std::lock_guard lock(s.flusher.mutex);
        const auto covered = [&](const Commit& q) {
            return std::all_of(q.unflushed.begin(), q.unflushed.end(), [&](const auto& u) {
                return std::any_of(c.unflushed.begin(), c.unflushed.end(),
                                   [&](const auto& mine) { return mine.first == u.first; });
            });
        };
        for (auto it = s.flusher.queued.begin(); it != s.flusher.queued.end();) {
            if (!covered(*it)) {
                ++it;
                continue;
            }
            overtaken.push_back(std::move(*it));
            it = s.flusher.queued.erase(it);
        }
    }
    // Their clients hear first, as they took first.
    std::vector<Handed> handed;
    for (Commit& q : overtaken) {
        for (auto& [folder, replace] : q.unflushed) replace.Discard();
        for (Handed& h : q.handed) handed.push_back(std::move(h));
        for (LooseFile& l : q.loose) c.loose.push_back(std::move(l));
        c.ids.insert(c.ids.end(), q.ids.begin(), q.ids.end());
        for (auto& [folder, r] : q.results) c.results.emplace(folder, std::move(r));
    }
    for (Handed& h : c.handed) handed.push_back(std::move(h));
    c.handed = std::move(handed);
    std::lock_guard lock(s.flusher.mutex);
    if (!s.flusher.thread.joinable()) s.flusher.thread = std::thread([&f = s.flusher] { f.Run(); });
    s.flusher.queued.push_back(std::move(c));
    s.flusher.changed.notify_all();
}

void FlushThread::DeliverFinishedCommits() {
    WriterState& s = Writer();
    std::lock_guard one(s.commit);
    DeliverFinished(s);
}

// The clients' files of one folder go as one joint replacement.
bool RunCommit(bool force) {
    WriterState& s = Writer();
    std::shared_ptr<const ClientList> list;
    bool loose = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.depth > 0) {
            s.wanted = true;
            return true;
        }
        list = s.list;
        loose = !s.loose.empty();
    }
    // The clients' own locks are never taken under the writer's.
    const ClientList& clients = *list;
    const bool pending = loose || AnyPending(clients);
    std::lock_guard one(s.commit);
    // The results of the commits before come first (they may start a back-off). Nothing waits for
    // the disk here: a commit writes its first half while earlier ones still flush.
    DeliverFinished(s);
    bool background = false;
    Commit c;
    {
        std::lock_guard lock(s.mutex);
        if (s.stopped || (!force && s.backoff > 0 && WriterNow(s) < s.retryAt)) return !pending;
        background = s.background;
        for (auto& [path, l] : s.loose) c.loose.push_back(std::move(l));
        s.loose.clear();
    }
    if (!pending) return true;  // most frames
    c.id = ++s.lastCommit;
    c.ids.push_back(c.id);
    Handed own{list, {}};
    std::map<std::string, std::vector<FileToWrite>> byFolder;
    for (const SaveWriter::Client& client : clients) {
        own.taken.push_back(client.take ? client.take() : std::vector<FileToWrite>{});
        for (const FileToWrite& f : own.taken.back()) byFolder[FolderOf(f.path)].push_back(f);
    }
    for (const LooseFile& l : c.loose) byFolder[FolderOf(l.file.path)].push_back(l.file);
    c.handed.push_back(std::move(own));
    if (byFolder.empty()) return true;
    // What earlier commits of these folders handed over and the disk does not hold for sure yet.
    for (auto& [folder, files] : byFolder) {
        for (const auto& unsettled : s.unsettled) {
            const std::string& path = unsettled.first;
            const bool taken =
                std::any_of(files.begin(), files.end(), [&](const FileToWrite& f) { return f.path == path; });
            if (!taken && FolderOf(path) == folder) files.push_back({path, unsettled.second.content});
        }
    }
    for (const Handed& h : c.handed)
        for (const auto& taken : h.taken)
            for (const FileToWrite& f : taken) s.unsettled[f.path] = {f.content, c.id};
    for (const LooseFile& l : c.loose) s.unsettled[l.file.path] = {l.file.content, c.id};

    for (const auto& [folder, files] : byFolder) {
        if (CheckFolderLock(folder) == FolderLockState::Lost) {
            c.lost = true;
            const std::string why =
                "the lock file " + folder + "/" + FolderLock::kFileName +
                " is not the one this game holds (the folder was replaced); saving stopped";
            SaveHealth::Report(folder + "/" + FolderLock::kFileName, false, "Save stopped: " + why,
                               SaveWriter::kLockLostText);
            c.results[folder] = {false, why};
            continue;
        }
        if (!background) {
            c.results[folder] = ReplaceFilesTogether(files);
            continue;
        }
        UnflushedReplace replace = WriteUnflushed(files);
        if (replace.written().ok)
            c.unflushed.emplace_back(folder, std::move(replace));
        else
            c.results[folder] = replace.written();
    }
    if (c.unflushed.empty()) return Deliver(s, c);
    const bool ok =
        std::all_of(c.results.begin(), c.results.end(), [](const auto& r) { return r.second.ok; });
    HandToWorker(s, std::move(c));
    return ok;
}

}  // namespace

uint64_t SaveWriter::AddClient(Client client) {
    // A store that cannot hand over its files would never be saved.
    if (!TWOFOLD_EXPECT(static_cast<bool>(client.take), "SaveWriter: a client without a take")) return 0;
    WriterState& s = Writer();
    std::lock_guard lock(s.mutex);
    const uint64_t token = s.nextToken++;
    s.clients[token] = std::move(client);
    RebuildList(s);
    return token;
}

void SaveWriter::RemoveClient(uint64_t token) {
    // A commit under way still tells this client how it went.
    WaitForFlushes();
    WriterState& s = Writer();
    std::lock_guard lock(s.mutex);
    if (!TWOFOLD_EXPECT(s.clients.erase(token) == 1, "SaveWriter: removing a client it does not hold"))
        return;
    RebuildList(s);
}

bool SaveWriter::CommitNow() {
    return RunCommit(true);
}

bool SaveWriter::CommitAtFrameEnd() {
    return RunCommit(false);
}

bool SaveWriter::ReplaceFile(FileToWrite file, std::string failure) {
    WriterState& s = Writer();
    {
        std::lock_guard lock(s.mutex);
        std::string path = file.path;
        s.loose[path] = {std::move(file), std::move(failure)};
    }
    return CommitNow();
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

void SaveWriter::FlushInBackground(bool on) {
    if (!on) WaitForFlushes();
    WriterState& s = Writer();
    std::lock_guard lock(s.mutex);
    s.background = on;
}

void SaveWriter::WaitForFlushes() {
    WriterState& s = Writer();
    std::lock_guard one(s.commit);
    WaitAndDeliver(s);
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
    FlushInBackground(false);
    WriterState& s = Writer();
    std::lock_guard one(s.commit);
    s.unsettled.clear();
    std::lock_guard lock(s.mutex);
    s.stopped = false;
    s.backoff = s.retryAt = 0;
    s.depth = 0;
    s.wanted = false;
    s.loose.clear();
}

}  // namespace engine
