#pragma once
// The one writer of the data folder's saves. Stores (the stored preferences, the profile) are its
// clients: each hands over the files it wants written, and a commit writes the files of every
// client that has changes as ONE joint replacement (ReplaceFilesTogether), so what was changed
// together reaches the disk together: never the new board beside the old score, nor paid coins
// beside an unclaimed reward. A commit runs at the end of every frame and when a store asks for
// one (a coin payment is kept at once); inside a Transaction it waits for the transaction's end.
// After a failed commit the frame-end commits wait, longer each time (0.5 s doubling to 30 s), so
// a full disk is not hit every frame. When the data folder's lock is no longer this process's
// (the folder was deleted and made again, and another game may be saving there), saving stops for
// the rest of the run and the player is told through SaveHealth.
//
// Commits run on the main thread, which takes the clients' content and writes the temporaries and
// the commit record (so a kill after the commit loses nothing: the next start finishes the
// record). The flushes, renames and folder flushes then run on the calling thread, or with
// FlushInBackground on a worker of their own; the results reach the clients, the SaveHealth and
// the back-off on the main thread, when the next commit starts or at the next frame. A commit
// never waits for the flushes of the ones before: it writes a record of its own, holding every
// file of the commits still flushing as well as its own (a record alone is then a whole state),
// and takes over a commit still waiting for the worker. A power cut leaves the last or an earlier
// whole commit.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/atomic_file.h"
#include "locale/message.h"

namespace engine {

class SaveWriter {
  public:
    struct Client {
        // True while the store holds changes no commit has written yet: a commit asks the stores
        // only then, and an idle frame wakes for them (none: always asked).
        std::function<bool()> pending;
        // The files to write now (nothing when nothing changed). The store counts them as written
        // from here on, until `done` says otherwise.
        std::function<std::vector<FileToWrite>()> take;
        // How the commit that took them went; a failed one leaves the store's changes pending.
        std::function<void(const FileWriteResult&)> done;
    };
    static uint64_t AddClient(Client client);
    static void RemoveClient(uint64_t token);

    // Writes every client's changes together now, whatever back-off waits; inside a transaction it
    // only marks a commit as wanted. False when a commit failed.
    static bool CommitNow();
    // The end-of-frame commit: like CommitNow (what the frame settled is in the page cache when it
    // returns, so it survives a kill), unless the back-off after a failure still runs.
    static bool CommitAtFrameEnd();
    // A file of no store's (the window's place, a recent game's replay, a service's state)
    // replaced whole in a commit that runs now (at a transaction's end inside one), with the
    // stores' changes and their guarantees: in a window its flushes run on the worker too. Not
    // retried: a failure logs `failure` with the error. False when the commit failed (in a window:
    // its first half).
    static bool ReplaceFile(FileToWrite file, std::string failure);
    // Seconds until a frame-end commit is due (0: now); infinity while nothing waits.
    static double RetryDueIn();
    // True once saving stopped for good (the folder's lock was lost).
    static bool stopped();

    // Whether the flushes of a commit run on the writer's worker thread (a window, where they would
    // hold frames back) or on the committing thread (headless runs, whose results stay the same
    // from run to run). Turning it off waits for the flushes under way.
    static void FlushInBackground(bool on);
    // Waits for the flushes under way and hands their results to the clients (main thread). The end
    // of a run and a store closing its file call it.
    static void WaitForFlushes();

    // Writes of several stores that belong together, e.g. a claim's coins and its claim record:
    // commits asked for inside wait for the end of the outermost transaction, which commits once.
    class Transaction {
      public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    // Seconds on a monotonic clock, for the back-off (tests step it by hand); empty: the real one.
    static void SetClockForTests(std::function<double()> clock);
    // Waits for the flushes under way, flushes on the committing thread again, forgets a lost lock
    // and the back-off (clients stay).
    static void ResetForTests();

    static constexpr double kFirstBackoff = 0.5, kLongestBackoff = 30;
    // What the player is told (looked up where it is shown).
    static inline const std::string kLockLostText =
        locale::Mark("Saving stopped: the data folder was replaced");
};

}  // namespace engine
