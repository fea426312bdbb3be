#pragma once
// The order in which things are drawn, which is also the order in which they take pointer events
// (the reverse: the last drawn is the top-most). World objects first (by sorting order, then tree
// order), then the top-level canvases by sortingOrder (ties: creation order), each depth first.
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/core/scene.h"

namespace engine {

// Top-level canvases (a canvas with no canvas above it) that are active, lowest first.
std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene);

// Calls visit(object) for the canvas's subtree in draw order (parents before children, siblings
// in order), active objects only.
template <class F>
void VisitInDrawOrder(const GameObject& root, F&& visit) {
    root.VisitSubtree(false, [&](const GameObject* go) {
        visit(*go);
        return true;
    });
}

}  // namespace engine
