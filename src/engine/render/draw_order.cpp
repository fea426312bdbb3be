#include "engine/render/draw_order.h"

#include <algorithm>

namespace engine {

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        const GameObject* parent = c->gameObject()->parent();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;  // part of an outer canvas
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine
