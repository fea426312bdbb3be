/*
 * Keeps a list of live particles that Emit extends with random direction, speed, lifetime and
 * spin, and that Update moves by the frame time, dropping those whose age has reached their
 * lifetime.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/time/time.h"

namespace engine {

float ParticleSystem::Random01() {
    // Zero would stay zero forever in the shifts below. Seeding happens on the first draw, so
    // changing seed later has no effect.
    if (state_ == 0) state_ = seed ? seed : 1;
    // xorshift32: cheap and reproducible, so headless runs draw the same bursts.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        Particle p;
        const float angle = Random01() * 2 * std::numbers::pi_v<float>;
        const float speed = Lerp(minSpeed, maxSpeed, Random01());
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.lifetime = Lerp(minLifetime, maxLifetime, Random01());
        p.spin = (Random01() - 0.5f) * 360;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // Without the clamp, drag 1.5 over a 1 second step would give -0.5 and reverse the particles.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity * keep + gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
