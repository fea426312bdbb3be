#pragma once
// A stand-in for the board: the 5 x 7 grid, where a tap drops a coloured tile into the tapped
// column with a tween and a sound. The "DemoClear" button empties the grid.
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace twofold::app {

class DemoBoard : public engine::Component {
  public:
    static constexpr int kColumns = 5, kRows = 7;
    uint64_t seed = 1;

    void Awake() override;
    void Start() override;
    // A tap at a scene position: drops a tile into the column under it.
    void Drop(engine::Vector2 scenePosition);
    void Clear();
    int Height(int column) const { return heights_[static_cast<size_t>(column)]; }

  private:
    std::array<int, kColumns> heights_{};
    std::vector<engine::Ref<engine::GameObject>> tiles_;
    std::mt19937_64 rng_;
};

}  // namespace twofold::app
