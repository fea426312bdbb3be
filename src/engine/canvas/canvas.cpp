/*
 * Maintains the list of enabled canvases and resolves CanvasGroup settings for a widget by walking
 * from its own object up through its parents. Both walks stop at a group that ignores its parents.
 */
#include "engine/canvas/canvas.h"

#include "engine/core/game_object.h"

namespace engine {

void Canvas::Awake() {
    Transform* t = transform();
    t->MakeRect();
    // A top-level canvas spans the reference canvas with its origin at the lower left.
    if (!t->parent()) {
        t->SetRootSize(kReferenceCanvasSize);
        t->SetPivot({0, 0});
        t->SetLocalPosition({0, 0, 0});
    }
}

namespace {
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
void Forget(Canvas* c) {
    std::erase(EnabledCanvases(), c);
}
}  // namespace

// Covers a canvas destroyed while still listed, which would leave a dangling pointer; erasing an
// absent one does nothing.
Canvas::~Canvas() {
    Forget(this);
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
}

void Canvas::OnDisable() {
    Forget(this);
}

const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledCanvases();
}

float GroupAlpha(const Component& c) {
    float alpha = 1;
    for (const GameObject* go = c.gameObject(); go; go = go->parent()) {
        if (const auto* g = go->GetComponent<CanvasGroup>()) {
            // A group at 0.5 under one at 0.8 gives 0.4, or 0.5 if the inner one ignores its
            // parents.
            alpha *= g->alpha;
            if (g->ignoreParentGroups) break;
        }
    }
    return alpha;
}

bool GroupAllowsInteraction(const Component& c) {
    for (const GameObject* go = c.gameObject(); go; go = go->parent()) {
        if (const auto* g = go->GetComponent<CanvasGroup>()) {
            // Tested before ignoreParentGroups, so such a group can still block its own subtree.
            if (!g->interactable || !g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

}  // namespace engine
