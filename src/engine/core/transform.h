#pragma once
// Placement of a game object relative to its parent: position, z rotation (degrees) and scale.
// A rect transform (isRect) additionally places itself inside its parent's rect with anchors, a
// pivot, an anchored position and a size, the way canvas layouts usually work; its local position
// is then derived from those.
#include <string_view>

#include "engine/core/component.h"
#include "engine/math/vector.h"

namespace engine {

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2D operator*(const Affine2D& o) const;  // this after o
    Affine2D Inverse() const;
    static Affine2D TRS(Vector2 t, float degrees, Vector2 s);
};

class Transform final : public Component {
  public:
    // Hierarchy. A top-level object has no parent.
    Transform* parent() const;
    // Keeps the world placement when worldPositionStays is true, else keeps the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    // Local placement.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return rotation_; }  // degrees about the view axis
    void SetLocalRotation(float degrees) { rotation_ = degrees; }
    Vector3 localScale() const { return scale_; }
    void SetLocalScale(Vector3 s) { scale_ = s; }

    // World placement.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    float rotation() const;
    void SetRotation(float degrees);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Affine2D localToWorld() const;
    Affine2D localMatrix() const;

    // Rect transform.
    bool isRect() const { return is_rect_; }
    void MakeRect();  // turns this into a rect transform keeping its local position
    Vector2 anchorMin() const { return anchor_min_; }
    Vector2 anchorMax() const { return anchor_max_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchored_; }
    Vector2 sizeDelta() const { return size_delta_; }
    void SetAnchorMin(Vector2 v) { anchor_min_ = v; }
    void SetAnchorMax(Vector2 v) { anchor_max_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) { anchor_min_ = min, anchor_max_ = max; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vector2 v) { anchored_ = v; }
    void SetSizeDelta(Vector2 v) { size_delta_ = v; }
    // Fills the parent's rect (anchors 0..1, no size delta).
    void Stretch();
    // The rect in this transform's own space (pivot at the origin). Empty for plain transforms
    // unless a root canvas size was given.
    Rect rect() const;
    void SetRootSize(Vector2 size) { root_size_ = size; }  // for a top-level canvas
    Vector2 size() const { return rect().size(); }

  private:
    Vector2 AnchorReference() const;  // where the anchors put the pivot, in parent space

    Vector3 position_;  // plain transforms: the local position; rect transforms: z only
    float rotation_ = 0;
    Vector3 scale_ = Vector3::One();
    bool is_rect_ = false;
    Vector2 anchor_min_{0.5f, 0.5f}, anchor_max_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchored_, size_delta_{100, 100};
    Vector2 root_size_;
};

}  // namespace engine
