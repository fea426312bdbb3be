#pragma once
// Records a run as it plays: every input the event system dispatches (window and scripts alike),
// what reaches the game between frames (focus, pause, buttons pressed by name, test tools), the
// clock steps of each frame and the game state's digest after it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/delegate/delegate.h"
#include "engine/input/event_system.h"
#include "replay/replay_file.h"

namespace twofold::replay {

class ReplayRecorder {
  public:
    // `start` holds where the run starts (seed, data files, ...); recording begins with the next frame.
    ReplayRecorder(engine::Scene& scene, engine::EventSystem& events, ReplayFile start);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void NoteFocus(bool hasFocus) { NoteSwitch(ReplayEventKind::Focus, hasFocus); }
    void NotePause(bool paused) { NoteSwitch(ReplayEventKind::Pause, paused); }
    void NotePress(const std::string& buttonName) { NoteText(ReplayEventKind::Press, buttonName); }
    void NoteTool(const std::string& scriptLine) { NoteText(ReplayEventKind::Tool, scriptLine); }
    // Takes back the latest noted `scriptLine`: the edit failed, so a replay must not repeat it.
    void WithdrawTool(const std::string& scriptLine);
    void NoteLocalTime(const LocalTimeAnchor& anchor) {
        NoteText(ReplayEventKind::LocalTime, anchor.ToText());
    }

    uint32_t frames() const { return replay_.frames(); }
    // Every `frames` frames the recording so far is handed to `save`, so a run that dies still
    // leaves a replay up to its last checkpoint.
    void SetCheckpoints(uint32_t frames, std::function<void(const ReplayFile&)> save);
    // At the end of the frame that is running (or the next one, between frames) `take` gets the
    // recording up to and including it, with the state after it as its final state: a replay that
    // ends there.
    void AtFrameEnd(std::function<void(const ReplayFile&)> take);
    // The recording with the state after the last frame; stops listening.
    ReplayFile Finish();

  private:
    void NoteSwitch(ReplayEventKind kind, bool on);
    void NoteText(ReplayEventKind kind, const std::string& text);
    void Detach();

    engine::Scene& scene_;
    engine::EventSystem& events_;
    ReplayFile replay_;
    uint32_t checkpoint_frames_ = 0;
    std::function<void(const ReplayFile&)> checkpoint_;
    std::vector<std::function<void(const ReplayFile&)>> at_frame_end_;
    double last_clock_ = 0;
    bool attached_ = true;
    engine::Delegate<void()> frame_end_;
    engine::Delegate<void(const engine::InputEvent&)> input_;
};

// The engine's input event as the file keeps it, and back.
ReplayEvent ToReplayEvent(const engine::InputEvent& e, uint32_t frame);
engine::InputEvent ToInputEvent(const ReplayEvent& e);

}  // namespace twofold::replay
