#pragma once
// The device's haptics: the motors of connected game controllers and, where the platform has one,
// the device's own vibrator (a phone's, through the browser in the web edition). One impact is
// felt on every one of them that is there; none there, nothing happens.
#include <functional>

namespace engine {

class Haptics {
  public:
    // strength 0..1 (a vibrator without strengths runs for the time alone), seconds of the buzz.
    static void Impact(float strength, float seconds);
    // The platform's vibrator, given the buzz in milliseconds; none by default.
    static void SetVibrator(std::function<void(int)> vibrator);
    static void Reset();
};

}  // namespace engine
