#pragma once
// The backend without a window: the virtual clock, sound that is recorded instead of played, and a
// record of what each frame showed. Frames whose display list equals the previous one count as
// not drawn, exactly as in the window.
#include <vector>

#include "engine/render/display_list.h"
#include "engine/sound/audio_backend.h"
#include "engine/time/clock.h"

namespace platform {

class HeadlessBackend {
  public:
    engine::VirtualClock clock;
    engine::RecordingAudioBackend audio;

    // Takes the display list of a finished frame; true when it differs from the previous one.
    bool RecordFrame(engine::DisplayList list);
    const engine::DisplayList& lastFrame() const { return last_; }
    int framesDrawn() const { return frames_drawn_; }
    int framesRun() const { return frames_run_; }

  private:
    engine::DisplayList last_;
    bool has_last_ = false;
    int frames_drawn_ = 0;
    int frames_run_ = 0;
};

}  // namespace platform
