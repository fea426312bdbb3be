#pragma once
// Frame time. TimeState belongs to the scene; the static Time facade reads the active scene's.
#include <cstdint>

namespace engine {

struct TimeState {
    double start = -1;    // clock reading at the first frame
    double last = 0;      // clock reading at the previous frame
    float deltaTime = 0;  // scaled, clamped to maximumDeltaTime
    float unscaledDeltaTime = 0;
    double time = 0;          // scaled seconds since the first frame
    double unscaledTime = 0;  // unscaled seconds since the first frame
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a long stall does not teleport animations
    // Set by a host that slept while nothing moved: the next advance counts the whole gap, so
    // timers due after a long sleep fire on time (with nothing moving nothing can teleport).
    bool countNextGapWhole = false;

    // Advances from a new clock reading.
    void Advance(double now);
};

class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
};

}  // namespace engine
