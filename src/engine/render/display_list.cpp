/*
 * Flattens a scene into one ordered list of draw items placed in canvas units. World objects come
 * first, gathered depth first through the camera's view and then sorted by sorting order. The
 * canvases follow in their draw order, each walked depth first, with group alpha and the scale of
 * pressed buttons handed down to the children. For a text that follows the player's text size, the
 * walk also measures the things around it to find how far its box may grow. The list is built
 * afresh from the scene on every call.
 */
#include "engine/render/display_list.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component_cast.h"
#include "engine/core/scene.h"
#include "engine/fx/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/draw_order.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Compares exactly, without a tolerance, so the smallest move makes two items differ.
bool SameAffine(const Affine2D& p, const Affine2D& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

Affine2D Translate(Vector2 t) {
    return Affine2D::TRS(t, 0, {1, 1});
}
// Works from right to left: `c` goes to the origin, the scale applies, and `c` goes back, so it
// stays in place. With c = (100, 50) and s = 0.9 the point (200, 50) lands on (190, 50).
Affine2D ScaleAbout(Vector2 c, float s) {
    return Translate(c) * Affine2D::TRS({0, 0}, 0, {s, s}) * Translate(c * -1);
}

Color WithAlphaScaled(Color c, float alpha) {
    return c.WithAlpha(c.a * alpha);
}

struct WorldEntry {
    int order;
    size_t seq;
    DrawItem item;
};

// Maps world units to canvas units through the camera (which sees the whole reference canvas).
Affine2D CanvasFromWorld(const Camera* camera) {
    // No camera, or a size of zero or less, counts as size 5, which also keeps the division below
    // away from zero.
    const float ortho = camera && camera->orthographicSize > 0 ? camera->orthographicSize : 5;
    const float k = kReferenceCanvasSize.y / (2 * ortho);
    const Vector3 c = camera ? camera->transform()->position() : Vector3{};
    Affine2D m;
    // On a canvas 1920 high, size 5 gives k = 1920 / 10 = 192 canvas units per world unit. The
    // offsets below then put the camera's own position at the middle of the canvas. Both scales
    // are positive, so y keeps its direction.
    m.a = k, m.d = k;
    m.tx = kReferenceCanvasSize.x / 2 - c.x * k;
    m.ty = kReferenceCanvasSize.y / 2 - c.y * k;
    return m;
}

// One particle as a square of its current size and colour, placed by the system's transform `m`.
DrawItem ParticleItem(const ParticleSystem& ps, const Particle& part, const Affine2D& m) {
    // A lifetime of zero or less counts as run out: it gives the end size and colour and avoids
    // the division.
    const float f = part.lifetime > 0 ? Clamp01(part.age / part.lifetime) : 1;
    const float size = Lerp(ps.startSize, ps.endSize, f);
    DrawItem item;
    item.shape = ps.shape;
    item.toCanvas = m * Affine2D::TRS(part.position, part.rotation, {size, size});
    // A unit square about the origin, so the scale in toCanvas alone sets the size and the
    // rotation turns it about its centre.
    item.rect = {-0.5f, -0.5f, 1, 1};
    item.cornerRadius = 0.2f;
    item.color = Lerp(ps.startColor, ps.endColor, f);
    return item;
}

void CollectWorld(const GameObject& go, const Affine2D& view, std::vector<WorldEntry>& out) {
    // Ends the walk for the whole subtree. What lies under a canvas is left to CollectCanvas,
    // which applies the group alphas.
    if (!go.activeSelf() || go.GetComponent<Canvas>()) return;
    const Affine2D m = view * go.transform()->localToWorld();
    for (const auto& comp : go.components()) {
        if (!comp->isActiveAndEnabled()) continue;
        if (auto* s = ComponentCast<const SpriteRenderer>(comp.get())) {
            if (s->color.a <= 0) continue;
            DrawItem item;
            // A sprite shape that names no sprite becomes a plain rectangle in its colour.
            item.shape =
                s->shape == ImageShape::Sprite && s->sprite.empty() ? ImageShape::Rectangle : s->shape;
            item.sprite = s->sprite;
            item.rect = {-s->size.x / 2, -s->size.y / 2, s->size.x, s->size.y};
            item.cornerRadius = s->cornerRadius;
            // The shadow goes in ahead of its sprite with the same sorting order, and the stable
            // sort keeps that sequence, so it stays underneath. The offset is applied inside `m`,
            // so it is in the object's own units and turns and scales with it.
            if (s->hasShadow) {
                DrawItem shadow = item;
                shadow.toCanvas = m * Translate(s->shadowOffset);
                shadow.color = s->shadowColor;
                out.push_back({s->sortingOrder, out.size(), shadow});
            }
            item.toCanvas = m;
            item.color = s->color;
            out.push_back({s->sortingOrder, out.size(), item});
        } else if (auto* t = ComponentCast<const TextRenderer>(comp.get())) {
            if (t->text.empty() || t->color.a <= 0) continue;
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.toCanvas = m;
            item.rect = {-t->maxSize.x / 2, -t->maxSize.y / 2, t->maxSize.x, t->maxSize.y};
            // Fitting needs a box with both sides set. The least size is a fifth of the authored
            // one: 40 gives 8.
            item.bestFit = t->maxSize.x > 0 && t->maxSize.y > 0;
            item.minFontSize = t->fontSize * 0.2f;
            item.text = t->text;
            item.font = t->font;
            item.fontSize = t->fontSize;
            item.color = t->color;
            out.push_back({t->sortingOrder, out.size(), item});
        } else if (auto* p = ComponentCast<const ParticleSystem>(comp.get())) {
            for (const Particle& part : p->particles()) {
                DrawItem item = ParticleItem(*p, part, m);
                if (item.color.a > 0) out.push_back({p->sortingOrder, out.size(), item});
            }
        }
    }
    for (const auto& child : go.children()) CollectWorld(*child, view, out);
}

void AddIconImage(const Image& img, const Affine2D& m, float alpha, Color tint, std::vector<DrawItem>& out) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.toCanvas = m;
    item.rect = img.transform()->rect();
    // What follows the prefix is the text to draw in the icon font; a name that is the prefix
    // alone gives an empty text and no item.
    item.text = img.sprite.substr(kIconSprite.size());
    item.font = FontKind::Icon;
    // A box of 100 by 60 gives a font size of 60 * 0.6 = 36.
    item.fontSize = std::min(item.rect.width, item.rect.height) * 0.6f;  // a margin all round
    item.bestFit = true;
    const Color c = img.color;
    item.color = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha);
    if (item.color.a > 0 && !item.text.empty()) out.push_back(item);
}

void AddImage(const Image& img, const Affine2D& m, float alpha, Color tint, std::vector<DrawItem>& out) {
    if (img.shape == ImageShape::Sprite && img.sprite.starts_with(kIconSprite))
        return AddIconImage(img, m, alpha, tint, out);
    DrawItem item;
    item.shape = img.shape == ImageShape::Sprite && img.sprite.empty() ? ImageShape::Rectangle : img.shape;
    item.sprite = img.sprite;
    item.rect = img.transform()->rect();
    item.cornerRadius = img.cornerRadius;
    item.filled = img.filled;
    item.fillMethod = img.fillMethod;
    // An image that is not `filled` counts as whole, whatever its fillAmount holds.
    item.fillAmount = img.filled ? Clamp01(img.fillAmount) : 1;
    item.fillClockwise = img.fillClockwise;
    // Stands before the shadow, so an empty bar leaves no shadow either.
    if (item.filled && item.fillAmount <= 0) return;
    // The copy takes the fill settings along, so a half-filled image casts half a shadow. The
    // group alpha fades the shadow, but the tint does not touch it.
    if (img.hasShadow) {
        DrawItem shadow = item;
        shadow.toCanvas = m * Translate(img.shadowOffset);
        shadow.color = WithAlphaScaled(img.shadowColor, alpha);
        if (shadow.color.a > 0) out.push_back(shadow);
    }
    item.toCanvas = m;
    const Color c = img.color;
    item.color = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha);
    if (item.color.a > 0) out.push_back(item);
}

// The player's text size grows a text's box in height about its anchor row, into the room its
// parent's rect leaves above and below it, up to the nearest thing drawn beside it among its
// grandparent's descendants (a label stays on its button, a count in its bar, a title above the
// content under it, a message above the buttons of its popup); the smallest size stays the
// authored one, so a text that fitted still fits.
void GrowForTextSize(const Text& txt, float scale, Rect& rect) {
    // A height of 40 at scale 1.25 asks for 10 more. Under a parent, a scale below 1 makes this
    // negative while the rooms stay at 0 or more, so they never bind and the box shrinks in full:
    // 40 at 0.9 becomes 36.
    const float grown = rect.height * (scale - 1);
    float roomUp = grown, roomDown = grown;
    const Transform* t = txt.transform();
    if (const Transform* parent = t->parent()) {
        // Everything is measured in the text's own units, so the edges found compare directly with
        // `rect` whatever scales lie between.
        const Affine2D toText = t->localToWorld().Inverse();
        // A rect of another transform in the text's own units (`toThis` maps its units there):
        // x0, x1, y0, y1.
        auto bounds = [](const Transform& other, const Affine2D& toThis) {
            const Rect r = other.rect();
            const Vector2 a = toThis.Apply(r.min()), b = toThis.Apply(r.max());
            // Sorted, because a negative scale swaps the two corners.
            return std::array<float, 4>{std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y),
                                        std::max(a.y, b.y)};
        };
        const float top = rect.y + rect.height, bottom = rect.y;
        const auto p = bounds(*parent, toText * parent->localToWorld());
        // With the parent's top at 60 and the text's at 45 the room is 15. A text that already
        // reaches past its parent gets 0, not a negative room.
        roomUp = std::max(0.0f, p[3] - top);
        roomDown = std::max(0.0f, bottom - p[2]);
        // Boxes that overlap sideways by no more than this stand next to each other and do not
        // limit the height.
        constexpr float kTouch = 1;
        auto limit = [&](const Transform& other, const Affine2D& toThis) {
            const auto o = bounds(other, toThis);
            if (o[1] <= rect.x + kTouch || o[0] >= rect.x + rect.width - kTouch)
                return;  // not above or below
            // Beside it when they share less than a quarter of the lower one's height; more, and it
            // lies on it (a picture behind it) and leaves its room as it is.
            const float shared = std::min(top, o[3]) - std::max(bottom, o[2]);
            // A text from 0 to 40 and a picture from 35 to 95 share 5, under 0.25 * 40 = 10, so
            // the picture limits the growth; one from 20 to 80 shares 20 and does not. Boxes with
            // a gap between them give a negative share and go on to the limit.
            if (shared > 0.25f * std::min(rect.height, o[3] - o[2])) return;
            // A text beside it grows too: each takes half the room between them.
            const auto* text = other.gameObject()->GetComponent<Text>();
            const float share = text && text->followsTextSize && text->font == FontKind::Text ? 0.5f : 1.0f;
            // Comparing the sums of the edges compares the centres, so a neighbour that overlaps
            // slightly still falls on one side and leaves a room of 0 there. A gap of 12 to
            // another growing text leaves 6.
            if (o[2] + o[3] > bottom + top)
                roomUp = std::min(roomUp, std::max(0.0f, o[2] - top) * share);
            else
                roomDown = std::min(roomDown, std::max(0.0f, bottom - o[3]) * share);
        };
        // Depth first, each node's map into the text's units made from its parent's.
        auto visit = [&](auto& self, const Transform& node, const Affine2D& nodeToText) -> void {
            for (int i = 0; i < node.childCount(); ++i) {
                const Transform* child = node.GetChild(i);
                // Passing over the text leaves out its own children as well, and an inactive
                // object takes its whole subtree with it.
                if (child == t || !child->gameObject()->activeSelf()) continue;
                const GameObject& go = *child->gameObject();
                // What is faded out (a hidden screen) stands in nobody's way.
                if (const auto* g = go.GetComponent<CanvasGroup>();
                    g && g->isActiveAndEnabled() && g->alpha <= 0)
                    continue;
                const Affine2D childToText = nodeToText * child->localMatrix();
                // The text's parent surrounds it and must not limit it, yet the walk still goes
                // inside, which is how the text's siblings are reached. Nodes with neither a
                // graphic nor a selectable set no limit themselves, but their children may.
                if (!t->IsChildOf(child) && (go.GetComponent<Graphic>() || go.GetComponent<Selectable>()))
                    limit(*child, childToText);
                self(self, *child, childToText);
            }
        };
        // Starts a level above the parent, so neighbours of the parent that reach into its rect
        // count too. A parent with none above it is the start itself.
        const Transform& grand = parent->parent() ? *parent->parent() : *parent;
        visit(visit, grand, toText * grand.localToWorld());
    }
    // The alignments run three to a row: 0 to 2 hang from the top and grow down, 3 to 5 are
    // centred, 6 to 8 stand on the bottom and grow up.
    const int row = static_cast<int>(txt.alignment) / 3;
    float up = 0, down = 0;
    if (row == 0) down = std::min(grown, roomDown);
    // Both sides grow alike so that the centre stays put, and the tighter side decides: a growth
    // of 10 with 3 above and 20 below gives 3 each way, so 40 becomes 46.
    if (row == 1) up = down = std::min({grown / 2, roomUp, roomDown});
    if (row == 2) up = std::min(grown, roomUp);
    // `y` is the lower edge, so only the growth downwards moves it, while the height takes both.
    rect.y -= down;
    rect.height += up + down;
}

void AddText(const Text& txt, const Affine2D& m, float alpha, Color tint, std::vector<DrawItem>& out) {
    if (txt.text.empty()) return;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.source = txt.GetId();
    item.toCanvas = m;
    item.rect = txt.transform()->rect();
    item.text = txt.text;
    item.font = txt.font;
    item.fontSize = txt.fontSize;
    item.alignment = txt.alignment;
    item.bestFit = txt.bestFit;
    item.minFontSize = txt.minFontSize;
    item.wrap = txt.wrap;
    item.outline = txt.outline;
    item.outlineColor = WithAlphaScaled(txt.outlineColor, alpha);
    if (const float scale = TextSizeScale();
        scale != 1 && txt.font == FontKind::Text && txt.followsTextSize) {
        item.fontSize *= scale;
        GrowForTextSize(txt, scale, item.rect);
    }
    const Color c = txt.color;
    item.color = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha);
    if (item.color.a > 0) out.push_back(item);
}

// Depth first with the group alpha and the pressed-button scale passed down.
void CollectCanvas(const GameObject& go, float parentAlpha, const Affine2D& extra,
                   std::vector<DrawItem>& out) {
    if (!go.activeSelf()) return;
    float alpha = parentAlpha;
    // A group at 0.5 inside another at 0.5 draws at 0.25; with ignoreParentGroups it draws at its
    // own 0.5.
    if (const auto* g = go.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled())
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    // Ends the whole subtree, so a group that ignores its parents is not drawn either when one
    // above it is at 0.
    if (alpha <= 0) return;
    const Transform* t = go.transform();
    Affine2D local = extra;
    const Selectable* sel = go.GetComponent<Selectable>();
    if (sel && sel->isActiveAndEnabled() && sel->isPressed()) {
        // The centre is taken after the object's own placement, in the space where `extra` works.
        // Because `local` is passed on to the children, a button's label shrinks with it about the
        // same point.
        const Vector2 centre = t->localToWorld().Apply(t->rect().center());
        local = extra * ScaleAbout(centre, sel->pressedScale);
    }
    const Affine2D m = local * t->localToWorld();
    for (const Graphic* gr : go.GetComponents<Graphic>()) {
        if (!gr->isActiveAndEnabled()) continue;
        Color tint = Color::White();
        // Dims just the graphic the selectable names as its target; opaque white becomes a grey of
        // 0.78 at half alpha. Other graphics on the object keep their colours.
        if (sel && !sel->interactable && sel->targetGraphic.Get() == gr)
            tint = Color(0.78f, 0.78f, 0.78f, 0.5f);
        if (auto* img = ComponentCast<const Image>(gr))
            AddImage(*img, m, alpha, tint, out);
        else if (auto* txt = ComponentCast<const Text>(gr))
            AddText(*txt, m, alpha, tint, out);
    }
    // Particles come after the object's own graphics and before its children, and so lie between
    // them in the list.
    if (const auto* ps = go.GetComponent<ParticleSystem>(); ps && ps->isActiveAndEnabled()) {
        for (const Particle& part : ps->particles()) {
            DrawItem item = ParticleItem(*ps, part, m);
            item.color = WithAlphaScaled(item.color, alpha);
            if (item.color.a > 0) out.push_back(item);
        }
    }
    for (const auto& child : go.children()) CollectCanvas(*child, alpha, local, out);
}

}  // namespace

// `source` is not compared: items that look the same are equal whichever text they came from.
bool DrawItem::operator==(const DrawItem& o) const {
    return kind == o.kind && SameAffine(toCanvas, o.toCanvas) && rect == o.rect && color == o.color &&
           shape == o.shape && sprite == o.sprite && cornerRadius == o.cornerRadius && filled == o.filled &&
           fillMethod == o.fillMethod && fillAmount == o.fillAmount && fillClockwise == o.fillClockwise &&
           text == o.text && font == o.font && fontSize == o.fontSize && alignment == o.alignment &&
           bestFit == o.bestFit && minFontSize == o.minFontSize && wrap == o.wrap && outline == o.outline &&
           outlineColor == o.outlineColor;
}

// True just for a shape that covers its whole rect with solid colour. Sprites do not count, since
// a picture can have clear pixels, and a `filled` shape does not count even at a full amount.
bool DrawItem::IsOpaque() const {
    return kind == Kind::Shape && color.a >= 1 && !filled &&
           (shape == ImageShape::Rectangle || (shape == ImageShape::RoundedRectangle && cornerRadius <= 0));
}

DisplayList BuildDisplayList(const Scene& scene) {
    DisplayList list;
    const Camera* camera = Camera::main();
    if (camera) list.clearColor = camera->backgroundColor;
    const Affine2D view = CanvasFromWorld(camera);
    std::vector<WorldEntry> world;
    for (const auto& root : scene.roots()) CollectWorld(*root, view, world);
    std::stable_sort(world.begin(), world.end(),
                     [](const WorldEntry& a, const WorldEntry& b) { return a.order < b.order; });
    list.items.reserve(world.size() + 64);
    // World items go in ahead of the canvases whatever their sorting order, so a sprite with order
    // 1000 still comes before the first canvas image.
    for (auto& e : world) list.items.push_back(std::move(e.item));
    // Each canvas starts from full alpha and no extra transform, so a group or pressed button
    // above the canvas object has no effect on it.
    for (const Canvas* canvas : CanvasesInDrawOrder(scene))
        CollectCanvas(*canvas->gameObject(), 1, Affine2D{}, list.items);
    return list;
}

}  // namespace engine
