#pragma once
// Plays a recording back into a freshly built game: before each frame it hands the game what
// reached it before that frame in the recording, tells the host how many clock steps the frame
// takes, and after it compares the game state's digest with the recorded one. The first frame
// whose state differs is kept, and at the end the final state is compared as a whole.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/scene.h"
#include "engine/input/event_system.h"
#include "replay/replay_file.h"

namespace twofold::replay {

// What the game's hosts do with the events that do not go through the event system.
struct ReplayActions {
    std::function<void(bool)> focus;
    std::function<void(bool)> pause;
    std::function<bool(const std::string&)> press;  // false: no such button can be pressed now
    std::function<bool(const std::string&)> tool;   // false: the line failed
    std::function<void(const LocalTimeAnchor&)> localTime;
};

struct ReplayVerdict {
    bool same = true;
    std::optional<uint32_t> firstDifferentFrame;
    std::string message;  // what differs, for the player
};

class ReplayPlayer {
  public:
    ReplayPlayer(const ReplayFile& replay, engine::Scene& scene, engine::EventSystem& events,
                 ReplayActions actions);

    bool HasFrame() const { return next_ < replay_.frames(); }
    uint32_t frame() const { return next_; }
    // Clock steps of the next frame, each of `frameSeconds()`.
    uint32_t NextSteps() const { return replay_.steps[next_]; }
    double frameSeconds() const { return replay_.frameSeconds; }
    // The frame a player watching wants to start at; the frames before it may run unseen.
    uint32_t watchFrom() const { return replay_.watchFrom; }
    // Before the next frame: what reached the game before it, and its input events, queued.
    void BeforeFrame();
    // After it: the state digest against the recording's.
    void AfterFrame();
    // After the last frame: what reached the game after it, and the final state's verdict.
    ReplayVerdict Finish();

  private:
    void Apply(const ReplayEvent& e);
    void Differs(uint32_t frame, const std::string& why);

    const ReplayFile& replay_;
    engine::Scene& scene_;
    engine::EventSystem& events_;
    ReplayActions actions_;
    uint32_t next_ = 0;
    size_t event_ = 0;
    size_t digest_ = 0;
    std::optional<uint32_t> first_difference_;
    std::string why_;
};

// The lines of `recorded` and `replayed` that differ, for a message ("- recorded / + replayed").
std::string StateDifference(const std::string& recorded, const std::string& replayed, size_t maxLines = 12);

}  // namespace twofold::replay
