/*
 * Converts points between y-down screen pixels and y-up world units for an orthographic camera,
 * and keeps enabled cameras in a shared list whose front is the main one.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {
namespace {
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

// Pixels become 0..1 fractions, then offsets from the camera centre, with y flipped. At size 5 on
// 1080 x 1920, pixel (1080, 0) lands 2.8125 right of and 5 above the camera.
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    const Vector3 c = transform()->position();
    const float nx = pixelSize.x > 0 ? screen.x / pixelSize.x : 0.5f;
    const float ny = pixelSize.y > 0 ? screen.y / pixelSize.y : 0.5f;
    return {c.x + (nx * 2 - 1) * halfW, c.y + (1 - ny * 2) * halfH, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * aspect();
    const Vector3 c = transform()->position();
    const float nx = halfW > 0 ? ((world.x - c.x) / halfW + 1) / 2 : 0.5f;
    const float ny = halfH > 0 ? (1 - (world.y - c.y) / halfH) / 2 : 0.5f;
    return {nx * pixelSize.x, ny * pixelSize.y, world.z};
}

Camera* Camera::main() {
    return cameras().empty() ? nullptr : cameras().front();
}

void Camera::OnEnable() {
    cameras().push_back(this);
}
void Camera::OnDisable() {
    // Erasing keeps the order, so the next camera enabled becomes main.
    std::erase(cameras(), this);
}

}  // namespace engine
