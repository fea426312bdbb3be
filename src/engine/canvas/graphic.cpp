/*
 * Gives a widget's transform its rect when the component wakes.
 */
#include "engine/canvas/graphic.h"

#include "engine/core/transform.h"

namespace engine {

void Graphic::Awake() {
    transform()->MakeRect();
}

}  // namespace engine
