/*
 * Fits the view to the playfield and lets other objects follow. Awake hashes the event id, then
 * Start works out the half-height, sets the camera, raises the event with the height of the view's
 * top edge, and finally restretches the backgrounds. That last step has to follow the camera
 * changes, because stretching reads the camera's size and centre. Anchored objects need only the
 * announced number.
 */
#include "gameplay/playfield/camera_size_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "events/game_event_manager.h"

namespace twofold {

void CameraSizeController::Awake() {
    hasCameraSizeChange = GameEventID::Hash("cameraSizeChange");
}

void CameraSizeController::Start() {
    CalculateMinSize();
}

void CameraSizeController::CalculateMinSize() {
    auto* camera = GetComponent<engine::Camera>();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return;
    // The screen is the letterboxed reference canvas the camera draws into.
    const float w = camera->pixelSize.x, h = camera->pixelSize.y;
    float s = camera->orthographicSize;
    // Widens only when the area does not fit. With controlSize.x 5.6, s 5 and a 1:2 screen, the
    // view is 5 wide, so s becomes (5.6 * 2 + 0.3) / 2 = 5.75 and the width 5.75, a margin of 0.15
    // in all.
    if (w > 0 && h > 0 && controlSize.x > 2 * s * w / h) s = (controlSize.x * h / w + 0.3f) * 0.5f;
    // The top edge stays at s, so objects anchored to it keep their place.
    const float reserve = std::clamp(bottomReserve, 0.0f, 0.5f);
    // With s 5.75 and reserve 0.1 the half-height becomes 6.39 and the centre drops to -0.64, so
    // the top edge is still at 5.75 and the lowest tenth of the view lies below -5.75. The clamp
    // to 0.5 keeps the divisor well away from zero.
    camera->orthographicSize = s / (1 - reserve);
    if (reserve > 0) {
        engine::Vector3 p = transform()->position();
        transform()->SetPosition({p.x, -camera->orthographicSize * reserve, p.z});
    }
    // Sends s rather than the enlarged orthographicSize, since s is where the top edge lies.
    GameEventManager::Raise(hasCameraSizeChange, s, true);
    // Backgrounds stretched when they were enabled follow the view's new size and place.
    if (engine::Scene* scene = engine::Scene::Active())
        for (SpriteStretch* stretch : scene->FindObjectsOfType<SpriteStretch>())
            stretch->DoStretch(stretch->stretchType);
}

void AnchorObjectPosition::UpdatePosition(float currentSize) {
    // For a top edge at 5.75 and top 1 the object lands at y 4.75.
    transform()->SetPosition({0, currentSize - top, 0});
}

void SpriteStretch::OnEnable() {
    DoStretch(stretchType);
}

void SpriteStretch::DoStretch(Type type) {
    engine::Camera* camera = m_Camera ? m_Camera.Get() : engine::Camera::main();
    if (!camera) {  // every camera of this engine is orthographic
        engine::Debug::LogError("Camera NULL or not ORTHOGRAPHIC");
        return;
    }
    const float H = 2 * camera->orthographicSize;
    const float A = camera->aspect();
    engine::Transform* t = transform();
    engine::Vector3 scale = t->localScale();
    engine::Vector3 pos = t->position();
    const engine::Vector3 centre =
        camera->ScreenToWorldPoint({camera->pixelSize.x / 2, camera->pixelSize.y / 2, 0});
    const bool fitHeight = type == Type::Horizontal || type == Type::FillBoth;
    const bool fitWidth = type == Type::Vertical || type == Type::FillBoth;
    if (fitHeight) {
        scale = {scale.x, H, 1};
        if (autoPosition) pos.y = centre.y;
    }
    if (fitWidth) {
        scale = {A * H, scale.y, 1};
        if (autoPosition) pos.x = centre.x;
    }
    if (type == Type::AspectRatio) {
        engine::Vector2 size{1, 1};
        if (auto* r = GetComponent<engine::SpriteRenderer>()) size = r->size;
        const engine::Vector3 lossy = t->lossyScale();
        const float bx = size.x * lossy.x, by = size.y * lossy.y;
        if (bx > 0 && by > 0) {
            const float b = std::max(A * H / bx, H / by);
            scale = {b, b, 1};
        }
        if (autoPosition) pos.x = centre.x, pos.y = centre.y;
    }
    // Leaves before anything is written, so sprites of type None keep their transform when the
    // controller restretches everything.
    if (type == Type::None) return;
    t->SetLocalScale(scale);
    t->SetPosition(pos);
}

}  // namespace twofold
