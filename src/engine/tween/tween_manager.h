#pragma once
// Tweens: a value moved from where it is to a target over a duration, with an ease, loops, a delay,
// an id and a target object, in scaled or unscaled time, with update and completion callbacks.
// A tween whose target object has been destroyed ends quietly: nothing of it runs again.
//
//   auto t = engine::tween::DOScale(transform, 1.15f, 0.1f).SetLoops(2, LoopType::Yoyo);
//   engine::tween::DelayedCall(0.35f, [this] { ... }).SetTarget(this);
//   engine::tween::Kill(target, /*complete=*/false);
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/ease.h"

namespace engine {

// Restart: every loop runs from the start value again; Yoyo: every other loop runs backwards.
enum class LoopType { Restart, Yoyo };

class TweenManager;

// A weak handle; every call on a tween that has ended does nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, uint32_t index, uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    TweenHandle& SetEase(Ease ease);
    // loops: total number of plays, -1 for endless.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetId(std::string id);
    TweenHandle& SetTarget(const Object* target);
    TweenHandle& SetTarget(ObjectId target);
    // true: advances in unscaled time (runs while the game is paused).
    TweenHandle& SetUpdate(bool unscaled);
    // Called after every step with the tween's eased progress (0..1 of the current loop).
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);
    // Marks a movement that is only the look (a bounce, a slide, a pop): under reduced motion it
    // shows its resting value from its first step (the end of its last loop; an endless one its
    // start) and keeps its timing and callbacks.
    TweenHandle& SetDecorative();
    // Ends the tween; with complete it first jumps to the end and calls its completion.
    void Kill(bool complete = false);
    bool IsActive() const;
    float Duration() const;
    float Elapsed() const;

  private:
    struct TweenData* Data() const;
    TweenManager* manager_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// The tween state. Applying works on eased progress; the typed helpers capture the start value
// when the tween starts (after its delay).
struct TweenData {
    uint32_t generation = 0;
    bool alive = false;
    bool started = false;
    float duration = 0;
    float delay = 0;
    float delayElapsed = 0;
    float elapsed = 0;  // within the current loop
    int loops = 1;
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    bool unscaled = false;
    bool decorative = false;
    ObjectId target;
    std::string id;
    std::function<void()> onStart;          // captures the start value
    std::function<void(float, int)> apply;  // (eased progress, loop index)
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

class TweenManager {
  public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween of `duration` seconds; apply(progress, loop) sets the value, onStart captures "from".
    TweenHandle Create(float duration, std::function<void()> onStart, std::function<void(float, int)> apply);
    // A timer that calls `callback` after `delay` seconds.
    TweenHandle DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = false);

    // Advances every tween that existed when the call began; tweens made meanwhile start next frame.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Return how many tweens were ended.
    int KillByTarget(ObjectId target, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    void KillAll(bool complete = false);
    int CountByTarget(ObjectId target) const;
    int CountById(const std::string& id) const;
    size_t ActiveCount() const;
    // Unscaled seconds until some tween needs a frame: 0 while one animates, the time left for
    // timers and delays, infinity when there is none. Scaled tweens wait for ever at time scale 0.
    double NextDueIn(float timeScale) const;

    TweenData* Get(uint32_t index, uint32_t generation);

  private:
    friend class TweenHandle;
    void Finish(uint32_t index, bool complete);
    void Release(uint32_t index);
    // Jumps a tween to its final value (last loop's end).
    void ApplyEnd(uint32_t index);
    // What a decorative tween shows under reduced motion.
    static void ApplyRest(TweenData& t);

    // Slot 0 unused. Each tween has a place of its own, so a callback that creates tweens does not
    // move the tween whose callback is running; and an ended tween keeps its callbacks until its
    // slot is recycled at the end of the next Update, so one that kills itself does not free
    // what is running.
    std::vector<std::unique_ptr<TweenData>> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> released_;  // ended since the last Update, still listed in order_
    std::vector<uint32_t> order_;     // active tweens in creation order
};

}  // namespace engine
