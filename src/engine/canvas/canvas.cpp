/*
 * Tracks the enabled canvases and keeps their texts in the active language. Each canvas remembers
 * the language generation its texts were last filled for and refills them when the global one
 * differs. The group functions at the end walk from a widget up through its parents.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/graphic.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "locale/language.h"

namespace engine {

void Canvas::Awake() {
    // Texts built with the canvas are already in the active language.
    language_generation_ = locale::LanguageGeneration();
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

// Repeats OnDisable's removal so that no dangling pointer stays listed; forgetting an absent
// canvas does nothing.
Canvas::~Canvas() {
    Forget(this);
}

void Canvas::OnEnable() {
    EnabledCanvases().push_back(this);
    // Update does not run while disabled, so a language change missed meanwhile is caught here.
    FollowLanguage();
}

void Canvas::Update() {
    FollowLanguage();
}

void Canvas::FollowLanguage() {
    const std::uint64_t generation = locale::LanguageGeneration();
    if (generation == language_generation_) return;
    language_generation_ = generation;
    RetranslateTexts(*gameObject());
}

void RetranslateScene(Scene& scene) {
    for (const auto& root : scene.roots()) RetranslateTexts(*root);
    // Marks the canvases as up to date, or each would fill its texts a second time in its next
    // Update.
    for (Canvas* c : scene.FindObjectsOfType<Canvas>(true))
        c->language_generation_ = locale::LanguageGeneration();
}

void Canvas::OnDisable() {
    Forget(this);
}

// This is the live list: enabling or disabling a canvas while looping over it invalidates the
// iteration.
const std::vector<Canvas*>& Canvas::Enabled() {
    return EnabledCanvases();
}

float GroupAlpha(const Component& c) {
    float alpha = 1;
    for (const GameObject* go = c.gameObject(); go; go = go->parent()) {
        if (const auto* g = go->GetComponent<CanvasGroup>()) {
            // An alpha of 0.5 inside a group of 0.8 gives 0.4. A group that ignores its parents
            // still counts itself.
            alpha *= g->alpha;
            if (g->ignoreParentGroups) break;
        }
    }
    return alpha;
}

bool GroupAllowsInteraction(const Component& c) {
    for (const GameObject* go = c.gameObject(); go; go = go->parent()) {
        if (const auto* g = go->GetComponent<CanvasGroup>()) {
            if (!g->interactable || !g->blocksRaycasts) return false;
            if (g->ignoreParentGroups) break;
        }
    }
    return true;
}

}  // namespace engine
