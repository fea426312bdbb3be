#pragma once
// Simple particles: bursts of small shapes that fly out, slow down, fall and fade. They live in
// the space of the object they are on (world units under the camera, canvas units on a canvas) and
// are drawn by the renderer like sprites.
#include <cstdint>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

struct Particle {
    Vector2 position, velocity;
    float age = 0, lifetime = 1;
    float rotation = 0, spin = 0;
};

class ParticleSystem : public Component {
  public:
    ImageShape shape = ImageShape::Circle;
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    float startSize = 0.2f, endSize = 0.05f;
    float minSpeed = 1, maxSpeed = 3;
    float minLifetime = 0.4f, maxLifetime = 0.8f;
    Vector2 gravity{0, -4};
    float drag = 1.5f;  // fraction of speed lost per second
    bool useUnscaledTime = false;
    int sortingOrder = 5;
    uint32_t seed = 1;

    // Emits `count` particles from the object's origin in every direction.
    void Emit(int count);
    void Clear() { particles_.clear(); }
    bool IsAlive() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the particles by dt seconds (Update does this with the frame time).
    void Simulate(float dt);
    void Update() override;

  private:
    float Random01();
    std::vector<Particle> particles_;
    uint32_t state_ = 0;
};

}  // namespace engine
