#pragma once
// A small, stable scene for testing the script runner itself: the 5 x 7 grid, where a tap drops a
// tile into the tapped column ("Shoot", then "Placement" when it lands), and a "DemoClear" button
// that empties the grid ("break").
#include <array>
#include <cmath>
#include <vector>

#include "app/scene/playfield_view.h"
#include "audio/sound_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "gameplay/touch/input_controller.h"

namespace test_support {

class TileDropBoard : public engine::Component {
  public:
    static constexpr int kColumns = 5, kRows = 7;
    static constexpr engine::Vector2 kCentre{0, -0.2f};

    // A tap at a scene position: drops a tile into the column under it.
    void Drop(engine::Vector2 at) {
        const int column = static_cast<int>(std::lround(at.x - kCentre.x)) + 2;
        if (column < 0 || column >= kColumns) return;
        const float top = kCentre.y + kRows / 2.0f + 0.5f;
        if (at.y < kCentre.y - kRows / 2.0f - 0.5f || at.y > top + 0.5f) return;
        int& height = heights_[static_cast<size_t>(column)];
        if (height >= kRows) return;
        const int row = height++;
        engine::GameObject* tile = engine::GameObject::Create("Tile", transform());
        tile->transform()->SetLocalPosition({Slot(column, 0).x, top + 0.6f});
        tile->AddComponent<engine::SpriteRenderer>()->size = {0.9f, 0.9f};
        tiles_.emplace_back(tile);
        twofold::SoundManager::Play("Shoot");
        engine::tween::DOLocalMove(tile->transform(), Slot(column, row), 0.3f).OnComplete([] {
            twofold::SoundManager::Play("Placement");
        });
    }
    void Clear() {
        for (auto& t : tiles_)
            if (engine::GameObject* go = t.Get()) engine::Destroy(go);
        tiles_.clear();
        heights_ = {};
        twofold::SoundManager::Play("break");
    }
    int Height(int column) const { return heights_[static_cast<size_t>(column)]; }

  private:
    static engine::Vector2 Slot(int column, int row) {
        return {kCentre.x + static_cast<float>(column - 2), kCentre.y + static_cast<float>(row) - 3};
    }
    std::array<int, kColumns> heights_{};
    std::vector<engine::Ref<engine::GameObject>> tiles_;
};

// Builds the board, its tap input and the clear button into the active scene.
inline void BuildTileDropScene(engine::Scene& scene) {
    engine::Scene::ConstructionScope building(scene);
    engine::Camera* camera = twofold::app::BuildPlayfieldView({5.6f, 8});
    auto* board = engine::GameObject::Create("Board")->AddComponent<TileDropBoard>();
    auto* input = engine::GameObject::Create("Input")->AddComponent<twofold::InputController>();
    input->_camera = camera;
    engine::Ref<TileDropBoard> boardRef(board);
    input->OnTouchStart.Add([boardRef](engine::Vector2 p) {
        if (TileDropBoard* b = boardRef.Get()) b->Drop(p);
    });

    engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* clear = engine::GameObject::CreateUI("DemoClear", canvas->transform());
    clear->transform()->SetAnchors({0, 0}, {0, 0});
    clear->transform()->SetAnchoredPosition({540, 150});
    clear->transform()->SetSizeDelta({360, 110});
    clear->AddComponent<engine::Image>();
    clear->AddComponent<engine::Button>()->onClick.Add([boardRef] {
        if (TileDropBoard* b = boardRef.Get()) b->Clear();
    });
}

}  // namespace test_support
