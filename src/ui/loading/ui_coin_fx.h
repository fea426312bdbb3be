#pragma once
// The coin burst played whenever coins are granted. The last one created is the one Emit uses.
#include <random>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace twofold {

namespace Kelvor::UI {

// A small burst emitter: coins fly out of its centre, arc, and fade (unscaled time, so it plays
// over a paused game too).
class CoinBurst : public engine::Component {
  public:
    float speed = 900;      // canvas units per second at launch
    float gravity = 1800;   // canvas units per second squared
    float lifetime = 0.9f;  // seconds
    float coinSize = 64;
    void Emit(int amount);
    int liveCoins() const;

  private:
    // Its own fixed sequence from the start of each game scene: the bursts look the same in a
    // replay, and never draw from the rules' generator.
    std::mt19937 rng_{12345};
};

class UICoinFx : public engine::Component {
  public:
    engine::Ref<CoinBurst> coinFx;

    static void Emit(int amount);
    static UICoinFx* Instance() { return instance_.Get(); }

    void Awake() override;

  private:
    static inline engine::Ref<UICoinFx> instance_;
};

}  // namespace Kelvor::UI

}  // namespace twofold
