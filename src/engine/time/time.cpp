/*
 * Turns clock readings into frame times and exposes the active scene's through static accessors.
 * Each accessor looks the scene up again, so its answer follows a change of active scene.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

void TimeState::Advance(double now) {
    // A negative start marks the first call, whose delta is therefore 0.
    if (start < 0) {
        start = now;
        last = now;
    }
    const double raw = std::max(0.0, now - last);
    last = now;
    // By default a 2 s gap counts as 1/3 s; with the flag up it counts as 2 s, for this call only.
    // realtimeSinceStartup takes the gap whole either way.
    unscaledDeltaTime = static_cast<float>(countNextGapWhole ? raw : std::min<double>(raw, maximumDeltaTime));
    countNextGapWhole = false;
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    realtimeSinceStartup = now - start;
    ++frameCount;
}

namespace {
TimeState& state() {
    return Scene::RequireActive().time();
}
}  // namespace

float Time::deltaTime() {
    return state().deltaTime;
}
float Time::unscaledDeltaTime() {
    return state().unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(state().time);
}
float Time::unscaledTime() {
    return static_cast<float>(state().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(state().realtimeSinceStartup);
}
float Time::timeScale() {
    return state().timeScale;
}
void Time::SetTimeScale(float scale) {
    state().timeScale = std::max(0.0f, scale);
}
int64_t Time::frameCount() {
    return state().frameCount;
}
float Time::fixedDeltaTime() {
    return state().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float step) {
    state().fixedDeltaTime = step;
}

}  // namespace engine
