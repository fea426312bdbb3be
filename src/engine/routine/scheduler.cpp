/*
 * Keeps the list of waiting routines and resumes those whose wait is over. Start runs a routine up
 * to its first wait and lists it only if it neither finished nor had its owner stopped meanwhile.
 * Tick hands the listed entries to Step, which walks down the chain of awaited inner routines and
 * tests the wait of the innermost one; RunSlice then resumes it and follows newly awaited
 * routines. Deadlines are stamped from the active scene's clock but compared with the times passed
 * to Tick, so both must come from the same clock.
 */
#include "engine/routine/scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/scene.h"

namespace engine {

double RoutineScaledNow() {
    return Scene::RequireActive().time().time;
}
double RoutineRealNow() {
    return Scene::RequireActive().time().unscaledTime;
}
int64_t RoutineFrame() {
    return Scene::RequireActive().time().frameCount;
}

namespace {

bool WaitIsOver(const RoutineWait& w, double scaledNow, double realNow, int64_t frame) {
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            // Strictly later: a routine that starts waiting in frame 10 stays suspended through a
            // tick of frame 10 and resumes in frame 11.
            return frame > w.afterFrame;
        case RoutineWait::Kind::ScaledUntil:
            // The tolerance absorbs rounding in the clock sums, which could otherwise cost a whole
            // extra frame.
            return scaledNow >= w.until - 1e-9;
        case RoutineWait::Kind::RealUntil:
            return realNow >= w.until - 1e-9;
        case RoutineWait::Kind::Predicate:
            return w.predicate();
        case RoutineWait::Kind::Child:
            return false;  // stepped through the child
    }
    return true;
}

}  // namespace

RoutineHandle RoutineScheduler::Start(ObjectId owner, Routine routine) {
    if (!routine) return {};
    Entry e;
    e.id = next_id_++;
    e.owner = owner;
    e.routine = std::move(routine);
    const uint64_t id = e.id;
    // The first slice runs at once, like a plain call up to the first wait.
    ++starting_;
    const bool done = RunSlice(e.routine.promise(), e.routine.handle());
    --starting_;
    const bool stopped = std::find(stoppedWhileStarting_.begin(), stoppedWhileStarting_.end(), owner) !=
                         stoppedWhileStarting_.end();
    // Starts nest when a first slice starts another routine, so the list is kept until the
    // outermost one has checked it.
    if (starting_ == 0) stoppedWhileStarting_.clear();
    // Leaving here destroys the local entry and with it the frame. The returned id then matches no
    // entry, so stopping it does nothing.
    if (done || stopped) return {id};
    entries_.push_back(std::move(e));
    return {id};
}

bool RoutineScheduler::RunSlice(detail::PromiseBase& p, std::coroutine_handle<> h) {
    h.resume();
    while (!h.done() && p.child) {
        // A routine that has just been awaited runs its first slice at once.
        if (!RunSlice(*p.childPromise, p.child)) return false;
        p.child = {};  // finished: the awaiter frees the inner frame
        p.childPromise = nullptr;
        // The handle has to be cleared before this resume: the awaiter destroys the inner frame,
        // and the promise's destructor would destroy it a second time.
        h.resume();
    }
    return h.done();
}

bool RoutineScheduler::Step(detail::PromiseBase& p, std::coroutine_handle<> h, double scaledNow,
                            double realNow, int64_t frame) {
    if (h.done()) return true;
    if (p.child) {
        if (!Step(*p.childPromise, p.child, scaledNow, realNow, frame)) return false;
        p.child = {};
        p.childPromise = nullptr;
        // The awaiting routine goes on in the same tick in which its inner routine ended.
        return RunSlice(p, h);
    }
    if (!WaitIsOver(p.wait, scaledNow, realNow, frame)) return false;
    return RunSlice(p, h);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    // Entries are flagged, not erased, because the caller may be the routine itself and a running
    // coroutine's frame must not be destroyed.
    for (auto& e : entries_)
        if (e.id == handle.id) e.stopped = true;
}

void RoutineScheduler::StopAllOf(ObjectId owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.stopped = true;
    if (starting_ > 0) stoppedWhileStarting_.push_back(owner);
}

void RoutineScheduler::Tick(double scaledNow, double realNow, int64_t frame) {
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        if (!Object::IsAlive(e.owner)) {
            e.stopped = true;
            continue;
        }
        // Step may start routines (push_back), so keep the frame's handle rather than the entry.
        auto handle = e.routine.handle();
        auto* promise = &e.routine.promise();
        const uint64_t id = e.id;
        const bool finished = Step(*promise, handle, scaledNow, realNow, frame);
        // entries_ may have grown meanwhile; indices stay valid because a tick only appends.
        if (finished && entries_[i].id == id) entries_[i].stopped = true;
    }
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

double RoutineScheduler::NextDueIn(double scaledNow, double realNow, float timeScale) const {
    double next = std::numeric_limits<double>::infinity();
    for (const Entry& e : entries_) {
        if (e.stopped) continue;
        // Due at once, so that the next tick can drop the entry.
        if (!Object::IsAlive(e.owner) || e.routine.handle().done()) return 0;
        // What the innermost awaited routine waits for is what this one waits for.
        const detail::PromiseBase* p = &e.routine.promise();
        while (p->child && p->childPromise) {
            if (p->child.done()) return 0;
            p = p->childPromise;
        }
        switch (p->wait.kind) {
            case RoutineWait::Kind::ScaledUntil:
                // Converts scaled time left into unscaled: 1 second at time scale 0.5 is due in 2.
                if (timeScale > 0)
                    next = std::min(next, std::max(0.0, p->wait.until - scaledNow) / timeScale);
                break;
            case RoutineWait::Kind::RealUntil:
                next = std::min(next, std::max(0.0, p->wait.until - realNow));
                break;
            default:
                return 0;
        }
    }
    return next;
}

size_t RoutineScheduler::Count() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace engine
