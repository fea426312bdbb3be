/*
 * Runs tweens kept in a table of reusable slots. Create fills a slot and hands back its index and
 * generation, through which handle calls reach the tween until it ends. Update walks the tweens in
 * creation order and takes them through delay, start, steps and completion, while Finish ends one
 * early. Callbacks may kill or create tweens, so a tween is looked up again after a callback
 * before more is done with it. Ending one merely marks it dead; the end of Update returns its slot
 * to use.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/reduced_motion.h"

namespace engine {

TweenData* TweenHandle::Data() const {
    return manager_ ? manager_->Get(index_, generation_) : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* t = Data()) t->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* t = Data()) {
        // Zero plays becomes one, which keeps the last loop index, loops - 1, from going negative.
        // Any negative count means endless.
        t->loops = loops == 0 ? 1 : loops;
        t->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto* t = Data()) t->delay = std::max(0.0f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetId(std::string id) {
    if (auto* t = Data()) t->id = std::move(id);
    return *this;
}
TweenHandle& TweenHandle::SetTarget(const Object* target) {
    return SetTarget(target ? target->GetId() : ObjectId{});
}
TweenHandle& TweenHandle::SetTarget(ObjectId target) {
    if (auto* t = Data()) t->target = target;
    return *this;
}
TweenHandle& TweenHandle::SetUpdate(bool unscaled) {
    if (auto* t = Data()) t->unscaled = unscaled;
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (auto* t = Data()) t->onUpdate = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (auto* t = Data()) t->onComplete = std::move(callback);
    return *this;
}
TweenHandle& TweenHandle::SetDecorative() {
    if (auto* t = Data()) t->decorative = true;
    return *this;
}
void TweenHandle::Kill(bool complete) {
    if (Data()) manager_->Finish(index_, complete);
}
bool TweenHandle::IsActive() const {
    return Data() != nullptr;
}
float TweenHandle::Duration() const {
    auto* t = Data();
    return t ? t->duration : 0;
}
float TweenHandle::Elapsed() const {
    auto* t = Data();
    return t ? t->elapsed : 0;
}

TweenData* TweenManager::Get(uint32_t index, uint32_t generation) {
    // Index 0 belongs to default-made handles. The generation tells apart tweens that used the
    // same slot: once slot 3 goes from generation 1 to 2, a handle holding 1 gets null.
    if (index == 0 || index >= slots_.size()) return nullptr;
    TweenData& t = *slots_[index];
    return (t.alive && t.generation == generation) ? &t : nullptr;
}

TweenHandle TweenManager::Create(float duration, std::function<void()> onStart,
                                 std::function<void(float, int)> apply) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (slots_.empty()) slots_.push_back(std::make_unique<TweenData>());  // slot 0 stays unused
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back(std::make_unique<TweenData>());
    }
    TweenData& t = *slots_[index];
    // Read before the reset below, which would put the generation back to 0 and let old handles
    // match again.
    const uint32_t generation = t.generation + 1;
    t = TweenData{};
    t.generation = generation;
    t.alive = true;
    t.duration = std::max(0.0f, duration);
    t.onStart = std::move(onStart);
    t.apply = std::move(apply);
    order_.push_back(index);
    return {this, index, generation};
}

TweenHandle TweenManager::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    // The wait is stored as the duration, not as the tween's delay. Having no onStart, apply or
    // onUpdate is what marks it as a timer for NextDueIn.
    TweenHandle h = Create(delay, nullptr, nullptr);
    h.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
    return h;
}

void TweenManager::ApplyEnd(uint32_t index) {
    TweenData& t = *slots_[index];
    const uint32_t generation = t.generation;
    // A tween completed before its first step still has to capture its start value, or apply would
    // work from an unset one.
    if (!t.started) {
        t.started = true;
        if (t.onStart) t.onStart();
        if (!Get(index, generation)) return;
    }
    if (!t.apply) return;
    // An endless tween ends with the loop it is in. With two Yoyo loops the last index is 1, which
    // runs backwards, so the tween ends on 0, its start value; with three it ends on 1. The ease
    // is bypassed, so the end is exact.
    const int lastLoop = t.loops < 0 ? t.completedLoops : t.loops - 1;
    const bool backwards = t.loopType == LoopType::Yoyo && lastLoop % 2 == 1;
    t.apply(backwards ? 0.0f : 1.0f, lastLoop);
}

// Gives a finite tween the same value as ApplyEnd, so a held tween does not jump when it
// completes. The caller must have checked that apply is set.
void TweenManager::ApplyRest(TweenData& t) {
    if (t.loops < 0) {
        t.apply(0.0f, 0);  // an endless loop rests where it starts
        return;
    }
    const int lastLoop = t.loops - 1;
    const bool backwards = t.loopType == LoopType::Yoyo && lastLoop % 2 == 1;
    t.apply(backwards ? 0.0f : 1.0f, lastLoop);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    const bool reduced = tween::ReducedMotion();
    // Fixed before the loop so that tweens appended by callbacks wait for the next call. The loop
    // goes by position because such an append may reallocate order_.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t index = order_[i];
        if (!slots_[index]->alive) continue;
        TweenData& t = *slots_[index];  // stays in place while callbacks create tweens
        if (!t.target.IsNone() && !Object::IsAlive(t.target)) {
            Release(index);  // the target is gone: end quietly
            continue;
        }
        float dt = t.unscaled ? unscaledDeltaTime : deltaTime;
        if (t.delayElapsed < t.delay) {
            const float need = t.delay - t.delayElapsed;
            t.delayElapsed += dt;
            if (t.delayElapsed < t.delay) continue;
            // Time left over from the delay goes to the tween. With a delay of 0.5, 0.4 already
            // waited and a step of 0.25, 0.1 is used up and 0.15 moves the tween.
            dt -= need;
        }
        const uint32_t generation = t.generation;
        if (!t.started) {
            t.started = true;
            if (t.onStart) t.onStart();
            if (!Get(index, generation)) continue;
        }
        t.elapsed += dt;
        bool finished = false;
        // Loop boundaries crossed this frame.
        while (t.duration > 0 && t.elapsed >= t.duration) {
            // A long step can cross several loops. With duration 1, three loops and elapsed 2.5,
            // two passes leave elapsed 0.5 and completedLoops 2; the tween finishes once elapsed
            // reaches 1 again.
            if (t.loops >= 0 && t.completedLoops + 1 >= t.loops) {
                finished = true;
                break;
            }
            t.elapsed -= t.duration;
            t.completedLoops += 1;
        }
        // The loop above skips a zero duration, which it could never use up, so this ends the
        // tween whatever its loop count, endless included.
        if (t.duration <= 0) finished = true;  // zero-length tweens (and timers) end at once
        if (finished) {
            ApplyEnd(index);
            if (!Get(index, generation)) continue;
            if (t.onUpdate) t.onUpdate();
            if (!Get(index, generation)) continue;
            // Taken out first so that the tween is already dead when its completion runs: IsActive
            // is false by then, and killing it from there does nothing.
            auto onComplete = std::move(t.onComplete);
            Release(index);
            if (onComplete) onComplete();
            continue;
        }
        const int loop = t.completedLoops;
        float progress = t.duration > 0 ? t.elapsed / t.duration : 1.0f;
        // Mirrored before easing, so the way back retraces the same curve: a quarter into a
        // backward loop is eased as 0.75.
        if (t.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
        if (t.apply) {
            if (reduced && t.decorative)
                ApplyRest(t);
            else
                t.apply(Evaluate(t.ease, progress), loop);
        }
        if (!Get(index, generation)) continue;
        if (t.onUpdate) t.onUpdate();
    }
    // Drop ended tweens from the order, keeping creation order; only now may their slots be reused,
    // so an index never stands twice in the order.
    std::erase_if(order_, [&](uint32_t index) { return !slots_[index]->alive; });
    for (uint32_t index : released_) {
        TweenData& t = *slots_[index];
        // Frees what the callbacks captured now, instead of when Create next takes the slot.
        t.onStart = nullptr;
        t.apply = nullptr;
        t.onUpdate = nullptr;
        t.onComplete = nullptr;
    }
    free_.insert(free_.end(), released_.begin(), released_.end());
    released_.clear();
}

// Ends a tween ahead of time. Completing skips any remaining delay and loops, and calls onComplete
// but not onUpdate.
void TweenManager::Finish(uint32_t index, bool complete) {
    TweenData& t = *slots_[index];
    if (!t.alive) return;
    if (!complete) {
        Release(index);
        return;
    }
    // A target destroyed this frame has not been swept by Update yet: its tween ends quietly.
    if (!t.target.IsNone() && !Object::IsAlive(t.target)) {
        Release(index);
        return;
    }
    const uint32_t generation = t.generation;
    ApplyEnd(index);
    // Applying the end value may itself have killed the tween; its completion is then dropped.
    if (!Get(index, generation)) return;
    auto onComplete = std::move(slots_[index]->onComplete);
    Release(index);
    if (onComplete) onComplete();
}

void TweenManager::Release(uint32_t index) {
    TweenData& t = *slots_[index];
    // Without this check a second release would list the slot twice, and two new tweens could
    // later share it.
    if (!t.alive) return;
    t.alive = false;  // its callbacks go when the slot is recycled (it may be running one now)
    released_.push_back(index);
}

double TweenManager::NextDueIn(float timeScale) const {
    const bool reduced = tween::ReducedMotion();
    double next = std::numeric_limits<double>::infinity();
    for (uint32_t index : order_) {
        const TweenData& t = *slots_[index];
        if (!t.alive) continue;
        if (!t.target.IsNone() && !Object::IsAlive(t.target)) return 0;  // to be swept next frame
        // A timer changes nothing until it completes; a tween animates from the end of its delay,
        // but a held decorative one only at its start and end.
        const bool held = reduced && t.decorative && t.started && !t.onUpdate;
        const bool timer = (!t.onStart && !t.apply && !t.onUpdate) || held;
        double left = std::max(0.0f, t.delay - t.delayElapsed);
        if (timer)
            left += std::max(0.0f, t.duration - t.elapsed);
        else if (left <= 0)
            return 0;
        // Turns the tween's own time into unscaled seconds: 2 seconds left at time scale 0.5 are
        // 4. At scale 0 a scaled tween is passed over and does not shorten the wait.
        const double scale = t.unscaled ? 1.0 : timeScale;
        if (scale > 0) next = std::min(next, left / scale);
    }
    return next;
}

int TweenManager::KillByTarget(ObjectId target, bool complete) {
    // None is what an untargeted tween carries, so it is refused here instead of being matched.
    if (target.IsNone()) return 0;
    int n = 0;
    // Completion callbacks may create tweens and so change order_. The copy keeps the walk valid
    // and leaves those new tweens running.
    const std::vector<uint32_t> snapshot = order_;
    for (uint32_t index : snapshot) {
        TweenData& t = *slots_[index];
        if (t.alive && t.target == target) {
            Finish(index, complete);
            ++n;
        }
    }
    return n;
}

int TweenManager::KillById(const std::string& id, bool complete) {
    int n = 0;
    const std::vector<uint32_t> snapshot = order_;
    for (uint32_t index : snapshot) {
        TweenData& t = *slots_[index];
        // The alive check passes over tweens that an earlier callback in this walk has already
        // ended, so they are not counted.
        if (t.alive && t.id == id) {
            Finish(index, complete);
            ++n;
        }
    }
    return n;
}

void TweenManager::KillAll(bool complete) {
    const std::vector<uint32_t> snapshot = order_;
    // Finish itself ignores tweens that are already dead.
    for (uint32_t index : snapshot) Finish(index, complete);
}

int TweenManager::CountByTarget(ObjectId target) const {
    int n = 0;
    // Ended tweens stay listed until Update removes them, hence the alive check.
    for (uint32_t index : order_) n += (slots_[index]->alive && slots_[index]->target == target) ? 1 : 0;
    return n;
}

int TweenManager::CountById(const std::string& id) const {
    int n = 0;
    for (uint32_t index : order_) n += (slots_[index]->alive && slots_[index]->id == id) ? 1 : 0;
    return n;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (uint32_t index : order_) n += slots_[index]->alive ? 1 : 0;
    return n;
}

}  // namespace engine
