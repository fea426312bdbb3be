#pragma once
// Layout faults of what a screen draws, measured where the drawing puts the letters (the
// renderer's own placement: best fit, wrapping, alignment, the player's text size):
//   - a text cut: its letters do not fit its own box, even shrunk to its smallest size;
//   - a text that leaves the box it is placed on (its parent's picture), its panel (a popup's
//     "panel", a full screen's "layer") or the screen;
//   - two texts that overlap, or a text over a button it is not part of.
// Only texts and buttons under the given roots are compared, so a dimmed screen behind a popup does
// not count. A text drawn inside another text's or a button's object (a button's label, a badge on
// it) is meant to sit on it.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/scene.h"
#include "engine/render/display_list.h"
#include "platform/sdl/offscreen_renderer.h"

namespace test_support {

struct LayoutPiece {
    const engine::GameObject* go = nullptr;
    engine::Rect box;  // canvas units, y up
    std::string label;
    engine::Rect own;  // texts: the box the text was given, on the canvas
    bool bestFit = false;
};

// The axis-aligned bounds of a local rect under a local-to-canvas mapping.
inline engine::Rect CanvasBounds(const engine::Rect& r, const engine::Affine2D& m) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const engine::Vector2 c :
         {r.min(), r.max(), engine::Vector2{r.x, r.y + r.height}, engine::Vector2{r.x + r.width, r.y}}) {
        const engine::Vector2 p = m.Apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
// The axis-aligned bounds of a rect transform on the canvas.
inline engine::Rect CanvasRect(const engine::Transform& t) {
    return CanvasBounds(t.rect(), t.localToWorld());
}

// Overlapping by more than `slack` units both ways.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b, float slack = 2) {
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
}
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 2) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}
inline bool Under(const engine::GameObject* go, const engine::GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}
inline std::string Describe(const engine::Rect& r) {
    return "[" + std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.width)) + "x" + std::to_string(static_cast<int>(r.height)) + "]";
}

inline bool UnderAny(const engine::GameObject* go, const std::vector<const engine::GameObject*>& roots) {
    return std::any_of(roots.begin(), roots.end(),
                       [go](const engine::GameObject* r) { return Under(go, r); });
}

// The texts drawn under `roots`, each with the box its letters land in.
inline std::vector<LayoutPiece> DrawnTexts(const engine::Scene& scene,
                                           const std::vector<const engine::GameObject*>& roots) {
    platform::OffscreenRenderer measure(8, 8);  // only places texts
    std::vector<LayoutPiece> texts;
    for (const engine::DrawItem& item : engine::BuildDisplayList(scene).items) {
        if (item.kind != engine::DrawItem::Kind::Text) continue;
        const auto* text = static_cast<const engine::Text*>(engine::Object::Find(item.source));
        if (!text || !UnderAny(text->gameObject(), roots)) continue;
        if (const auto box = measure.TextBox(item))
            texts.push_back({text->gameObject(), *box,
                             "text \"" + item.text + "\" (" + text->gameObject()->name() + ")",
                             CanvasBounds(item.rect, item.toCanvas), item.bestFit});
    }
    return texts;
}

// The box drawn right behind a text: its parent's own picture, when it shows one.
inline const engine::GameObject* DrawnParent(const engine::GameObject* go) {
    const engine::GameObject* parent = go->parent();
    if (!parent || parent->name() == "panel" || parent->name() == "layer") return nullptr;  // told as such
    const auto* image = parent->GetComponent<engine::Image>();
    if (!image || !image->isActiveAndEnabled() || image->color.a <= 0 || engine::GroupAlpha(*image) <= 0)
        return nullptr;
    if (image->shape == engine::ImageShape::Sprite && image->sprite.starts_with(engine::kIconSprite))
        return nullptr;  // a glyph, not a box
    return parent;
}

// One line per fault; empty when the layout is clean.
inline std::vector<std::string> LayoutFaults(const engine::Scene& scene,
                                             const std::vector<const engine::GameObject*>& roots) {
    auto wanted = [&](const engine::GameObject* go) { return UnderAny(go, roots); };
    const std::vector<LayoutPiece> texts = DrawnTexts(scene, roots);
    std::vector<LayoutPiece> buttons;
    for (engine::Button* b : scene.FindObjectsOfType<engine::Button>())
        if (b->gameObject()->activeInHierarchy() && engine::GroupAlpha(*b) > 0 && wanted(b->gameObject()))
            buttons.push_back(
                {b->gameObject(), CanvasRect(*b->transform()), "button " + b->gameObject()->name()});

    const engine::Rect screen{0, 0, engine::kReferenceCanvasSize.x, engine::kReferenceCanvasSize.y};
    std::vector<std::string> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const LayoutPiece& t = texts[i];
        const std::string at = t.label + " " + Describe(t.box);
        if (!Inside(t.box, t.own))
            faults.push_back(at +
                             (t.bestFit ? " is cut: it does not fit its box even at its smallest size "
                                        : " is cut: it runs out of its box ") +
                             Describe(t.own));
        if (!Inside(t.box, screen)) faults.push_back(at + " leaves the screen");
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (Overlap(t.box, texts[j].box) && !Under(t.go, texts[j].go) && !Under(texts[j].go, t.go))
                faults.push_back(at + " overlaps " + texts[j].label + " " + Describe(texts[j].box));
        for (const LayoutPiece& b : buttons)
            if (!Under(t.go, b.go) && Overlap(t.box, b.box))
                faults.push_back(at + " overlaps " + b.label + " " + Describe(b.box));
        // A text placed on the box its parent draws (a label on its button, a value in its field)
        // stays on it; one placed beside it (a caption under a tile) is not on it.
        if (const engine::GameObject* parent = DrawnParent(t.go)) {
            const engine::Rect behind = CanvasRect(*parent->transform());
            if (Inside(engine::Rect{t.own.center().x, t.own.center().y, 0, 0}, behind, 0) &&
                !Inside(t.box, behind))
                faults.push_back(at + " leaves the box behind it (" + parent->name() + ") " +
                                 Describe(behind));
        }
        for (const engine::GameObject* up = t.go->parent(); up; up = up->parent())
            if (up->name() == "panel" || up->name() == "layer") {
                const engine::Rect panel = CanvasRect(*up->transform());
                if (!Inside(t.box, panel)) faults.push_back(at + " leaves its panel " + Describe(panel));
                break;
            }
    }
    return faults;
}

}  // namespace test_support
