/*
 * Creates two objects: a camera whose size controller receives the caller's two sizes, and a
 * background sprite with its stretching and changing components. Only the camera is handed back to
 * the caller.
 */
#include "app/scene/playfield_view.h"

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/playfield/background_changed.h"
#include "gameplay/playfield/camera_size_controller.h"

namespace twofold::app {

engine::Camera* BuildPlayfieldView(engine::Vector2 controlSize, float bottomReserve) {
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    auto* sizer = cameraObject->AddComponent<CameraSizeController>();
    sizer->controlSize = controlSize;
    sizer->bottomReserve = bottomReserve;

    engine::GameObject* background = engine::GameObject::Create("Background");
    auto* bg = background->AddComponent<engine::SpriteRenderer>();
    bg->shape = engine::ImageShape::Sprite;
    bg->sprite = "background/default";
    // Lower orders draw first, so any sprite left at a higher order, such as 0, lands on top of
    // the background.
    bg->sortingOrder = -100;
    background->AddComponent<SpriteStretch>()->stretchType = SpriteStretch::Type::FillBoth;
    background->AddComponent<BackgroundChanged>();
    return camera;
}

}  // namespace twofold::app
