#include "base/extensions/transform_tools.h"

#include <random>
#include <vector>

#include "engine/core/scene.h"

namespace twofold {

namespace Kelvor::Extensions {

void DestroyAllChildrenImmediate(engine::Transform& t) {
    // The engine frees objects only at the end of a frame; "now" means deactivated at once, so
    // nothing of them runs or draws any more, and freed at the frame's end.
    std::vector<engine::GameObject*> children;
    for (int i = 0; i < t.childCount(); ++i) children.push_back(t.GetChild(i)->gameObject());
    for (auto* c : children) {
        c->SetActive(false);
        engine::Destroy(c);
    }
}

void DestroyAllChildren(engine::Transform& t) {
    for (int i = 0; i < t.childCount(); ++i) engine::Destroy(t.GetChild(i)->gameObject());
}

void SetPositionZero(engine::Transform& t) {
    t.SetPosition(engine::Vector3::Zero());
}
void SetLocalPositionZero(engine::Transform& t) {
    t.SetLocalPosition(engine::Vector3::Zero());
}

void SetParentAndLocalPosition(engine::Transform& t, engine::Transform* parent,
                               engine::Vector3 localPosition) {
    t.SetParent(parent, /*worldPositionStays=*/true);
    t.SetLocalPosition(localPosition);
}

void LocalReset(engine::Transform& t) {
    t.SetLocalPosition(engine::Vector3::Zero());
    t.SetLocalScale(engine::Vector3::One());
    t.SetLocalRotation(0);
}

void SetLocalScaleX(engine::Transform& t, float x) {
    auto s = t.localScale();
    s.x = x;
    t.SetLocalScale(s);
}
void SetLocalScaleY(engine::Transform& t, float y) {
    auto s = t.localScale();
    s.y = y;
    t.SetLocalScale(s);
}
void SetLocalScaleZ(engine::Transform& t, float z) {
    auto s = t.localScale();
    s.z = z;
    t.SetLocalScale(s);
}

void RandomRotation(engine::Transform& t) {
    static thread_local std::mt19937 rng{std::random_device{}()};
    std::uniform_real_distribution<float> degrees(0.0f, 360.0f);
    t.SetRotation(degrees(rng));
}

}  // namespace Kelvor::Extensions

}  // namespace twofold
