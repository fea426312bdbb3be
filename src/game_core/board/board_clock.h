#pragma once
// How the board model waits between the steps of a process. The running game waits on its timers
// (the board's view implements this); a ResolvingClock runs every step at once, in time order, so
// a process can be resolved without a scene, for tests, a simulator, hints and replays.
#include <cstdint>
#include <functional>
#include <vector>

namespace twofold {

class BoardClock {
  public:
    virtual ~BoardClock() = default;
    // Runs `step` once `seconds` have passed (seconds > 0; the model runs zero waits itself).
    virtual void After(float seconds, std::function<void()> step) = 0;
};

class ResolvingClock : public BoardClock {
  public:
    void After(float seconds, std::function<void()> step) override;
    // Runs the waiting steps, the earliest first (equal times in the order they were asked for),
    // including the steps they ask for; returns the time the last one ran at.
    double RunAll();
    // Runs the steps due up to `time` (the same way), then stands at `time`.
    void RunUntil(double time);
    // Forgets every waiting step (a cleared board).
    void Clear() { steps_.clear(); }
    double now() const { return now_; }
    bool empty() const { return steps_.empty(); }

  private:
    bool RunNext(double limit);  // the earliest step due by `limit`, if any
    struct Step {
        double at;
        uint64_t order;
        std::function<void()> run;
    };
    std::vector<Step> steps_;
    double now_ = 0;
    uint64_t nextOrder_ = 0;
};

}  // namespace twofold
