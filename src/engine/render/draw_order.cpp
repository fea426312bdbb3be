#include "engine/render/draw_order.h"

#include <algorithm>

namespace engine {
namespace {

// Where an object sits in a depth-first walk of the scene: the sibling index of it and each
// ancestor, root first.
std::vector<size_t> TreePosition(const Scene& scene, const GameObject* go) {
    std::vector<size_t> path;
    for (; go; go = go->parent()) {
        const auto& siblings = go->parent() ? go->parent()->children() : scene.roots();
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [go](const std::unique_ptr<GameObject>& s) { return s.get() == go; });
        path.push_back(static_cast<size_t>(it - siblings.begin()));
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

std::vector<Canvas*> CanvasesInDrawOrder(const Scene& scene) {
    std::vector<std::pair<std::vector<size_t>, Canvas*>> found;
    for (Canvas* c : Canvas::Enabled()) {
        const GameObject* go = c->gameObject();
        if (go->scene() != &scene) continue;
        const std::vector<Canvas*> own = go->GetComponents<Canvas>();  // not when queued for destroy
        if (std::find(own.begin(), own.end(), c) == own.end()) continue;
        const GameObject* parent = go->parent();
        if (parent && parent->GetComponentInParent<Canvas>()) continue;  // part of an outer canvas
        found.emplace_back(TreePosition(scene, go), c);
    }
    // Scene order first, then by sorting order.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

}  // namespace engine
