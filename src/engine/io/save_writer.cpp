#include "engine/io/save_writer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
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

namespace engine {
namespace {

using ClientList = std::vector<SaveWriter::Client>;

// One commit from the moment its content was taken to the delivery of its results.
struct Commit {
    std::shared_ptr<const ClientList> clients;    // as they were when it took their files
    std::vector<std::vector<FileToWrite>> taken;  // per client
    std::map<std::string, FileWriteResult> results;
    std::vector<std::pair<std::string, UnflushedReplace>> unflushed;  // folder -> its second half
    bool lost = false;
};

// The worker that runs the second halves: one commit at a time.
struct FlushThread {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Commit> queued, finished;
    bool running = false, quit = false;
    std::thread thread;

    ~FlushThread() {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        changed.notify_all();
        if (thread.joinable()) thread.join();  // a flush under way ends first
    }
    bool busy() const { return queued || running; }

    void Run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return quit || queued; });
            if (!queued) return;
            Commit c = std::move(*queued);
            queued.reset();
            running = true;
            lock.unlock();
            for (auto& [folder, replace] : c.unflushed) c.results[folder] = replace.Finish();
            lock.lock();
            running = false;
            finished = std::move(c);
            changed.notify_all();
            // The main thread takes the results at its next frame (waking a window that sleeps).
            if (!quit) MainThreadQueue::Enqueue(DeliverFinishedCommit);
        }
    }
    static void DeliverFinishedCommit();
};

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
    bool background = false;
    double backoff = 0;  // seconds to wait after the last failed commit; 0 while commits work
    double retryAt = 0;
    std::function<double()> clock;
    std::mutex commit;  // one commit (and one delivery) at a time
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
    const ClientList& clients = *c.clients;
    for (size_t i = 0; i < clients.size(); ++i) {
        if (c.taken[i].empty()) continue;
        FileWriteResult r{true, {}};
        for (const FileToWrite& f : c.taken[i])
            if (const FileWriteResult& folder = c.results[FolderOf(f.path)]; !folder.ok) r = folder;
        ok = ok && r.ok;
        if (clients[i].done) clients[i].done(r);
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

// With `commit` held: waits for the worker's commit, if any, and delivers its results.
void WaitAndDeliver(WriterState& s) {
    std::optional<Commit> done;
    {
        std::unique_lock lock(s.flusher.mutex);
        s.flusher.changed.wait(lock, [&] { return !s.flusher.busy(); });
        done = std::move(s.flusher.finished);
        s.flusher.finished.reset();
    }
    if (done) Deliver(s, *done);
}

// With `commit` held: delivers the results of a commit the worker has finished, without waiting.
void DeliverFinished(WriterState& s) {
    std::optional<Commit> done;
    {
        std::lock_guard lock(s.flusher.mutex);
        done = std::move(s.flusher.finished);
        s.flusher.finished.reset();
    }
    if (done) Deliver(s, *done);
}

bool FlushUnderWay(WriterState& s) {
    std::lock_guard lock(s.flusher.mutex);
    return s.flusher.busy();
}

void HandToWorker(WriterState& s, Commit c) {
    std::lock_guard lock(s.flusher.mutex);
    if (!s.flusher.thread.joinable()) s.flusher.thread = std::thread([&f = s.flusher] { f.Run(); });
    s.flusher.queued = std::move(c);
    s.flusher.changed.notify_all();
}

void FlushThread::DeliverFinishedCommit() {
    WriterState& s = Writer();
    std::lock_guard one(s.commit);
    DeliverFinished(s);
}

// The clients' files of one folder go as one joint replacement.
bool RunCommit(bool force) {
    WriterState& s = Writer();
    std::shared_ptr<const ClientList> list;
    {
        std::lock_guard lock(s.mutex);
        if (s.depth > 0) {
            s.wanted = true;
            return true;
        }
        list = s.list;
    }
    // The clients' own locks are never taken under the writer's.
    const ClientList& clients = *list;
    const bool pending = AnyPending(clients);
    std::lock_guard one(s.commit);
    // The results of the commit before come first (they may start a back-off), and a folder has
    // one record: a commit with something to write waits for that one's flushes, at a frame's end
    // too, so that what the frame settled is in the page cache (a kill keeps it) before the next
    // frame. On a disk whose flushes keep up with the commits this never waits.
    if (pending)
        WaitAndDeliver(s);
    else
        DeliverFinished(s);
    bool background = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.stopped || (!force && s.backoff > 0 && WriterNow(s) < s.retryAt)) return !pending;
        background = s.background;
    }
    if (!pending) return true;  // most frames
    Commit c;
    c.clients = list;
    std::map<std::string, std::vector<FileToWrite>> byFolder;
    for (const SaveWriter::Client& client : clients) {
        c.taken.push_back(client.take ? client.take() : std::vector<FileToWrite>{});
        for (const FileToWrite& f : c.taken.back()) byFolder[FolderOf(f.path)].push_back(f);
    }
    if (byFolder.empty()) return true;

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

double SaveWriter::RetryDueIn() {
    WriterState& s = Writer();
    std::shared_ptr<const ClientList> clients;
    {
        std::lock_guard lock(s.mutex);
        if (s.stopped) return std::numeric_limits<double>::infinity();
        clients = s.list;
    }
    // While a flush runs, the next frame end waits for it; its end wakes an idle scene.
    if (!AnyPending(*clients) || FlushUnderWay(s)) return std::numeric_limits<double>::infinity();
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
    std::lock_guard lock(s.mutex);
    s.stopped = false;
    s.backoff = s.retryAt = 0;
    s.depth = 0;
    s.wanted = false;
}

}  // namespace engine
