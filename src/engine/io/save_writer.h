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
// Commits run on the calling thread (the main one). A commit's content is taken in one step and
// written in another, so the writing can move to a worker later without changing the clients.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/io/atomic_file.h"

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
    // The end-of-frame commit: like CommitNow, unless the back-off after a failure still runs.
    static bool CommitAtFrameEnd();
    // Seconds until a frame-end commit is due (0: now); infinity while nothing waits.
    static double RetryDueIn();
    // True once saving stopped for good (the folder's lock was lost).
    static bool stopped();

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
    // Forgets a lost lock and the back-off (clients stay).
    static void ResetForTests();

    static constexpr double kFirstBackoff = 0.5, kLongestBackoff = 30;
    static inline const std::string kLockLostText = "Saving stopped: the data folder was replaced";
};

}  // namespace engine
