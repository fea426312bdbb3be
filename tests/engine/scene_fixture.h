#pragma once
// A scene on a virtual clock for engine tests: Step() advances one 60 fps frame.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/time/clock.h"

namespace engine_test {

class SceneTest : public ::testing::Test {
  protected:
    engine::VirtualClock clock;
    engine::Scene scene{clock};

    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            clock.Advance(dt);
            scene.RunFrame();
        }
    }
    // Runs frames until `seconds` of virtual time have passed.
    void RunFor(double seconds, double dt = 1.0 / 60.0) {
        const int frames = static_cast<int>(seconds / dt + 0.5);
        Step(frames, dt);
    }
};

}  // namespace engine_test
