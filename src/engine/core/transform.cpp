/*
 * Works out where an object sits by walking up its parents on every query, since nothing is
 * cached: setters write local fields, and world values are combined anew when read. The tree
 * itself lives in the GameObjects, where a parent's children_ owns each child, so the hierarchy
 * methods move those owning pointers. For a rect transform the local position comes from the
 * parent's rect, the anchors and anchored_, so localPosition and SetLocalPosition must stay exact
 * inverses of each other. World setters convert through the parent and then store local values.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

// With this = move by 5 and o = scale by 2, a is 2 and tx is 5, so x = 1 lands at 7; the opposite
// order would give 12.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    // A map that flattens an axis has no inverse; the identity comes back, so callers get their
    // point unchanged. The limit is on the determinant, so a uniform scale below about 1e-6
    // already counts as flat.
    if (std::fabs(det) < 1e-12f) return {};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    // Scale applies first, then rotation, then the move. At 90 degrees with scale (2, 1), the x
    // axis (1, 0) maps to about (0, 2).
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent_;
    // The scene's hidden root is nobody's visible parent.
    return (p && p->parent_) ? p->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* self = gameObject();
    Scene* scene = self->scene_;
    // Null means top level, which in the tree is a child of the hidden root.
    GameObject* target = newParent ? newParent->gameObject() : scene->root_.get();
    if (target == self->parent_) return;
    // The walk starts at the target itself, so parenting an object to itself is refused as well as
    // to a descendant.
    for (GameObject* g = target; g; g = g->parent_)
        if (g == self) return;  // would make a cycle

    // These must be read before the move, while parent() still leads through the old ancestors.
    const Vector3 worldPos = position();
    const float worldRot = rotation();
    const Vector3 worldScale = lossyScale();

    auto& siblings = self->parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == self; });
    // Ownership is taken out before the erase; erasing the full pointer would destroy the object
    // and its subtree.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    self->parent_ = target;
    target->children_.push_back(std::move(owned));

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Transform* p = parent();
        const Vector3 ps = p ? p->lossyScale() : Vector3::One();
        // World scale 4 under a parent scale of 2 stores 2. On an axis where the parent's scale is
        // near zero the world number is stored undivided.
        auto safe = [](float num, float den) { return std::fabs(den) < 1e-9f ? num : num / den; };
        scale_ = {safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)};
    }
    // Comes after links and placement are set, so whatever it triggers sees the new parent.
    self->RefreshActiveState();
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->children_.size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = gameObject()->children_;
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[index]->transform_;
}

int Transform::GetSiblingIndex() const {
    const GameObject* self = gameObject();
    const auto& s = self->parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == self) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* self = gameObject();
    auto& s = self->parent_->children_;
    const int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == index) return;
    std::unique_ptr<GameObject> owned = std::move(s[from]);
    s.erase(s.begin() + from);
    // The index counts positions after the removal: moving A to 2 in A B C D leaves B C D, then B
    // C A D.
    s.insert(s.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(gameObject()->parent_->children_.size()) - 1);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->gameObject()->children_)
            if (child->name() == part) {
                next = child->transform_;
                break;
            }
        at = next;
        // npos + 1 wraps to 0, so without the test the last name would be searched for again one
        // level down.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and counts as not found.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Vector2 Transform::AnchorReference() const {
    const Transform* p = parent();
    const Rect pr = p ? p->rect() : Rect{};
    // When the anchors differ, the pivot picks the point between them: anchors 0 and 1 with pivot
    // 0.25 in a parent spanning -100 to 100 give -50.
    const Vector2 anchor = anchor_min_ + (anchor_max_ - anchor_min_).Scale(pivot_);
    return pr.min() + anchor.Scale(pr.size());
}

Vector3 Transform::localPosition() const {
    if (!is_rect_) return position_;
    const Vector2 p = AnchorReference() + anchored_;
    return {p.x, p.y, position_.z};
}

void Transform::SetLocalPosition(Vector3 p) {
    if (!is_rect_) {
        position_ = p;
        return;
    }
    // Depends on the current anchors, pivot and parent rect; changing those later keeps anchored_
    // and moves the object.
    anchored_ = p.xy() - AnchorReference();
    position_.z = p.z;
}

void Transform::MakeRect() {
    if (is_rect_) return;
    const Vector3 p = position_;
    // Set before the call below so that it takes the rect branch and fills anchored_.
    is_rect_ = true;
    SetLocalPosition(p);
}

// Works for any pivot, because the anchor reference and the rect's offset shift by the same
// amount. It does not make a plain transform a rect.
void Transform::Stretch() {
    anchor_min_ = {0, 0};
    anchor_max_ = {1, 1};
    size_delta_ = {0, 0};
    anchored_ = {0, 0};
}

Rect Transform::rect() const {
    // A top-level rect (a canvas) takes the size it was given; others follow their parent.
    Vector2 size = root_size_;
    if (const Transform* p = parent(); is_rect_ && p) {
        // Anchors 0 to 1 with a size delta of -20 in a parent 200 wide give 180; equal anchors
        // leave just the size delta.
        size = (anchor_max_ - anchor_min_).Scale(p->rect().size()) + size_delta_;
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Affine2D Transform::localMatrix() const {
    const Vector3 p = localPosition();
    return Affine2D::TRS(p.xy(), rotation_, scale_.xy());
}

Affine2D Transform::localToWorld() const {
    Affine2D m = localMatrix();
    for (const Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

Vector3 Transform::position() const {
    // Affine2D carries x and y alone, so z is a plain sum that ignores parent scale.
    float z = localPosition().z;
    for (const Transform* p = parent(); p; p = p->parent()) z += p->localPosition().z;
    const Vector2 xy = localToWorld().Apply({0, 0});
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    const Vector3 parentWorld = p->position();
    const Vector2 local = p->localToWorld().Inverse().Apply(world.xy());
    SetLocalPosition({local.x, local.y, world.z - parentWorld.z});
}

// The sum is not wrapped: 270 under a parent at 180 reads 450.
float Transform::rotation() const {
    float r = rotation_;
    for (const Transform* p = parent(); p; p = p->parent()) r += p->rotation_;
    return r;
}

void Transform::SetRotation(float degrees) {
    const Transform* p = parent();
    rotation_ = degrees - (p ? p->rotation() : 0.0f);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = scale_;
    for (const Transform* p = parent(); p; p = p->parent())
        s = {s.x * p->scale_.x, s.y * p->scale_.y, s.z * p->scale_.z};
    return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector2 xy = localToWorld().Apply(local.xy());
    return {xy.x, xy.y, position().z + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector2 xy = localToWorld().Inverse().Apply(world.xy());
    return {xy.x, xy.y, world.z - position().z};
}

}  // namespace engine
