#include "engine/tween/reduced_motion.h"

namespace engine::tween {

namespace {
bool reduced = false;  // main thread only, like the tweens themselves
}  // namespace

bool ReducedMotion() {
    return reduced;
}
void SetReducedMotion(bool on) {
    reduced = on;
}

}  // namespace engine::tween
