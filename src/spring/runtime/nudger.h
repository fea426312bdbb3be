#pragma once
// Kicks a nudgeable spring component at random intervals of game time: each pause is drawn
// between NudgeFrequency.x and .y seconds (both included).
#include <algorithm>
#include <cmath>
#include <random>
#include <type_traits>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/time/time.h"
#include "spring/runtime/spring_interfaces.h"

namespace twofold::Kelvor::Spring::Runtime {

template <class V>
class Nudger : public engine::Component {
  public:
    // A component of the scene that is INudgeable<V>; read through a reference so a destroyed
    // target is simply skipped.
    engine::Ref<engine::Component> Nudgeable;
    engine::Vector3 NudgeAmount{0, 500, 0};
    engine::Vector2 NudgeFrequency{2, 10};
    bool AutoNudge = true;
    float LastNudgeTime = 0;
    float NextNudgeFrequency = 0;

    void SetNudgeable(engine::Component* target) { Nudgeable = target; }
    void Seed(unsigned seed) { random_.seed(seed); }

    void Awake() override { NextNudgeFrequency = DrawPause(); }

    void Update() override {
        if (AutoNudge && engine::Time::time() > LastNudgeTime + NextNudgeFrequency) Nudge();
    }

    void Nudge() {
        if (auto* target = dynamic_cast<INudgeable<V>*>(Nudgeable.Get())) target->Nudge(Amount());
        LastNudgeTime = engine::Time::time();
        NextNudgeFrequency = DrawPause();
    }

  private:
    V Amount() const {
        if constexpr (std::is_same_v<V, engine::Vector2>)
            return NudgeAmount.xy();
        else
            return NudgeAmount;
    }
    float DrawPause() {
        float lo = NudgeFrequency.x, hi = NudgeFrequency.y;
        if (hi < lo) std::swap(lo, hi);
        std::uniform_real_distribution<float> pause(lo, std::nextafter(hi, hi + 1));
        return std::min(pause(random_), hi);
    }

    std::mt19937 random_{std::random_device{}()};
};

class Vector2Nudger final : public Nudger<engine::Vector2> {};
class Vector3Nudger final : public Nudger<engine::Vector3> {};

}  // namespace twofold::Kelvor::Spring::Runtime
