#pragma once
// Runs the scene's routines once per frame, after Update. Each routine belongs to a component and
// is dropped (its frame freed, nothing more of it runs) when that component stops.
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/coroutine.h"

namespace engine {

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts the routine now: it runs until its first wait before this returns.
    RoutineHandle Start(ObjectId owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(ObjectId owner);
    // Resumes every routine whose wait is over. Routines started meanwhile wait for the next call.
    void Tick(double scaledNow, double realNow, int64_t frame);
    size_t Count() const;
    // Unscaled seconds until some routine needs a frame: 0 for one that waits a frame or polls a
    // predicate, the time left for timed waits (scaled ones never come at time scale 0),
    // infinity when none waits.
    double NextDueIn(double scaledNow, double realNow, float timeScale) const;
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        uint64_t id = 0;
        ObjectId owner;
        Routine routine;
        bool stopped = false;
    };
    // Resumes a routine now and follows it into inner routines; true when it has finished.
    static bool RunSlice(detail::PromiseBase& promise, std::coroutine_handle<> handle);
    // Resumes a routine if its wait is over; true when it has finished.
    static bool Step(detail::PromiseBase& promise, std::coroutine_handle<> handle, double scaledNow,
                     double realNow, int64_t frame);

    std::vector<Entry> entries_;
    uint64_t next_id_ = 1;
    // Owners stopped while a routine ran its first slice (which happens before the routine is
    // listed): such a routine, and any it started, must not be listed afterwards.
    int starting_ = 0;
    std::vector<ObjectId> stoppedWhileStarting_;
};

}  // namespace engine
