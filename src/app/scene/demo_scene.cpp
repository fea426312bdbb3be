/*
 * Builds a small board where a tap on a column drops a numbered tile onto its stack; tiles never
 * merge. BuildDemoScene creates the view, the slots, the touch input and a canvas, then ties
 * touches to DemoBoard::Drop and the clear button to DemoBoard::Clear. The board keeps a height
 * per column, which decides where the next tile goes, and references to its tiles; the two must be
 * changed together.
 */
#include "app/scene/demo_scene.h"

#include <cmath>
#include <string>

#include "app/scene/game_scene.h"
#include "app/scene/playfield_view.h"
#include "audio/sound_manager.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "gameplay/playfield/camera_size_controller.h"
#include "gameplay/touch/input_controller.h"

namespace twofold::app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// The panel, the slots and the tap test are all placed from this point, so moving it moves them
// together.
constexpr Vector2 kBoardCentre{0, -0.2f};

// One vivid colour per doubling, repeating after the last.
const Color kPalette[] = {Color::FromHex("#4FC3F7"), Color::FromHex("#29B6F6"), Color::FromHex("#66BB6A"),
                          Color::FromHex("#9CCC65"), Color::FromHex("#FFCA28"), Color::FromHex("#FFA726"),
                          Color::FromHex("#FF7043"), Color::FromHex("#EC407A"), Color::FromHex("#AB47BC"),
                          Color::FromHex("#7E57C2"), Color::FromHex("#5C6BC0")};

// Slots are one unit apart, and column 2, row 3 sits on the centre, the middle of a five by seven
// grid. Column 0, row 0 is therefore at {-2, -3.2}.
Vector2 SlotPosition(int column, int row) {
    return {kBoardCentre.x + static_cast<float>(column - 2), kBoardCentre.y + static_cast<float>(row) - 3};
}

engine::SpriteRenderer* AddRect(GameObject* go, Vector2 size, Color color, float radius, int order) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->shape = engine::ImageShape::RoundedRectangle;
    r->size = size;
    r->color = color;
    r->cornerRadius = radius;
    // Orders in use are 0 for the panel, 1 for the empty slots, 10 for tiles and 11 for their
    // numbers.
    r->sortingOrder = order;
    return r;
}

engine::Text* AddLabel(GameObject* parent, const char* name, const std::string& text, Vector2 pos,
                       Vector2 size, float fontSize, Color color) {
    GameObject* go = GameObject::CreateUI(name, parent->transform());
    go->transform()->SetAnchoredPosition(pos);
    go->transform()->SetSizeDelta(size);
    auto* t = go->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    return t;
}

}  // namespace

void DemoBoard::Awake() {
    // The seed field must be set before this runs, which BuildDemoScene does inside its
    // construction scope. The same seed and the same order of accepted taps then give the same
    // tile numbers.
    rng_.seed(seed);
}

void DemoBoard::Start() {
    SoundManager::PlayMusic("music_bg");
}

void DemoBoard::Drop(Vector2 scenePosition) {
    // Rounding gives each column half a unit to either side of its centre: x = 0.6 rounds to 1 and
    // picks column 3, while x = -2.6 rounds to -3, gives -1 and is ignored.
    const int column = static_cast<int>(std::lround(scenePosition.x - kBoardCentre.x)) + 2;
    if (column < 0 || column >= kColumns) return;
    const float top = kBoardCentre.y + kRows / 2.0f + 0.5f;
    // With seven rows top is 3.8, so taps count from y = -4.2 up to 4.3, a little beyond the slots
    // at both ends.
    if (scenePosition.y < kBoardCentre.y - kRows / 2.0f - 0.5f || scenePosition.y > top + 0.5f) return;
    int& height = heights_[static_cast<size_t>(column)];
    if (height >= kRows) {
        SoundManager::Play("break");
        return;
    }
    // The tile takes the old height as its row and is counted at once, not on landing, so a second
    // tap during the fall gets the row above.
    const int row = height++;
    const int power = std::uniform_int_distribution<int>(1, 6)(rng_);
    // Powers run from 1 to 6, so the labels are 2 to 64: power 3 shows "8" in the third colour.
    // The 11 must match the length of kPalette.
    const Color color = kPalette[(power - 1) % 11];

    GameObject* tile = GameObject::Create("Tile", transform());
    const Vector2 start{SlotPosition(column, 0).x, top + 0.6f};
    tile->transform()->SetLocalPosition(start);
    tile->transform()->SetLocalScale({0.6f, 0.6f, 1});
    auto* body = AddRect(tile, {0.9f, 0.9f}, color, 0.16f, 10);
    body->hasShadow = true;
    body->shadowColor = Color(color.r * 0.8f, color.g * 0.8f, color.b * 0.8f, 1);
    body->shadowOffset = {0, -0.07f};
    auto* label = tile->AddComponent<engine::TextRenderer>();
    label->text = std::to_string(1 << power);
    label->fontSize = 0.42f;
    label->maxSize = {0.78f, 0.5f};
    label->sortingOrder = 11;
    tiles_.emplace_back(tile);

    SoundManager::Play("Shoot");
    // Growing to full size takes 0.15 s, less than the shortest fall (0.176 s to the top of seven
    // rows), so the bounce on landing starts from scale 1.
    engine::tween::DOScale(tile->transform(), 1.0f, 0.15f);
    const float distance = start.y - SlotPosition(column, row).y;
    // Time grows with distance, so low rows take longer: with seven rows, a fall to row 0 covers
    // 7.6 units in about 0.39 s.
    engine::tween::DOLocalMove(tile->transform(), SlotPosition(column, row), 0.12f + distance * 0.035f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([tile, color] {
            SoundManager::Play("Placement");
            // Two yoyo loops go up to 1.08 and back, which leaves the tile at its normal size.
            engine::tween::DOScale(tile->transform(), 1.08f, 0.08f).SetLoops(2, engine::LoopType::Yoyo);
            auto* burst = tile->AddComponent<engine::ParticleSystem>();
            burst->startColor = color;
            burst->endColor = color.WithAlpha(0);
            burst->startSize = 0.16f;
            burst->endSize = 0.04f;
            // The seed depends only on the tile's object index, so no random number is drawn from
            // rng_ and the sequence of tile numbers is undisturbed. The unsigned product may wrap.
            burst->seed = static_cast<uint32_t>(tile->GetId().index) * 2654435761u;
            burst->Emit(14);
        });
}

void DemoBoard::Clear() {
    for (auto& t : tiles_)
        if (GameObject* go = t.Get()) engine::Destroy(go);
    tiles_.clear();
    // Heights go back to zero along with the tiles, or new tiles would land above empty slots. The
    // generator is not seeded again, so the numbers carry on.
    heights_ = {};
    SoundManager::Play("break");
}

void BuildDemoScene(engine::Scene& scene, const SceneSettings& settings) {
    // Settings are filled in before anything wakes, as a scene file would have them.
    engine::Scene::ConstructionScope building(scene);
    engine::Camera* camera = BuildPlayfieldView({5.6f, 8});

    GameObject* boardObject = GameObject::Create("Board");
    // The slots cover five by seven units, so this size leaves a margin of 0.15 around them.
    AddRect(GameObject::Create("panel", boardObject->transform()), {5.3f, 7.3f}, Color(1, 1, 1, 0.07f), 0.3f,
            0)
        ->transform()
        ->SetLocalPosition(kBoardCentre);
    GameObject* lines = GameObject::Create("lines", boardObject->transform());
    for (int c = 0; c < DemoBoard::kColumns; ++c)
        for (int r = 0; r < DemoBoard::kRows; ++r) {
            GameObject* slot = GameObject::Create("slot", lines->transform());
            slot->transform()->SetLocalPosition(SlotPosition(c, r));
            AddRect(slot, {0.9f, 0.9f}, Color(1, 1, 1, 0.05f), 0.16f, 1);
        }
    auto* board = boardObject->AddComponent<DemoBoard>();
    board->seed = settings.seed;

    GameObject* input = GameObject::Create("Input");
    auto* controller = input->AddComponent<InputController>();
    controller->_camera = camera;
    // The handlers hold a Ref and look the board up at each event, so a tap or click after the
    // board is gone does nothing.
    engine::Ref<DemoBoard> boardRef(board);
    controller->OnTouchStart.Add([boardRef](Vector2 p) {
        if (DemoBoard* b = boardRef.Get()) b->Drop(p);
    });

    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    engine::Text* title =
        AddLabel(canvasObject, "Title", "TWOFOLD", {540, 1760}, {900, 140}, 110, Color::White());
    title->transform()->SetAnchors({0, 0}, {0, 0});
    engine::Text* hint = AddLabel(canvasObject, "Hint", "Tap a column to drop a tile", {540, 1640}, {900, 60},
                                  40, Color(1, 1, 1, 0.6f));
    hint->transform()->SetAnchors({0, 0}, {0, 0});

    GameObject* clear = GameObject::CreateUI("DemoClear", canvasObject->transform());
    clear->transform()->SetAnchors({0, 0}, {0, 0});
    clear->transform()->SetAnchoredPosition({540, 150});
    clear->transform()->SetSizeDelta({360, 110});
    auto* clearImage = clear->AddComponent<engine::Image>();
    clearImage->shape = engine::ImageShape::RoundedRectangle;
    // Half of the button's height of 110, which makes its ends fully round.
    clearImage->cornerRadius = 55;
    clearImage->color = Color::FromHex("#FF8F3A");
    clearImage->hasShadow = true;
    clearImage->shadowColor = Color::FromHex("#C0602099");
    clearImage->shadowOffset = {0, -10};
    auto* clearButton = clear->AddComponent<engine::Button>();
    clearButton->onClick.Add([boardRef] {
        if (DemoBoard* b = boardRef.Get()) b->Clear();
    });
    AddLabel(clear, "Label", "CLEAR", {0, 0}, {320, 90}, 52, Color::White())->bestFit = true;
}

}  // namespace twofold::app
