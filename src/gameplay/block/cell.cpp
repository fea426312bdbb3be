/*
 * Carries the changes of a block record over to its view. CreateBlockView ties the two together;
 * from then on each call looks the weak view reference up again and leaves the screen alone when
 * the view is gone, while the record keeps its number. Colour takes two steps: a new value sets
 * the view's target colour, and UpdateColor paints it.
 */
#include "gameplay/block/cell.h"

#include "engine/log/log.h"
#include "engine/tween/reduced_motion.h"
#include "engine/tween/tween.h"

namespace twofold {

CellComponent* CreateBlockView(const engine::ObjectTemplate& blockTemplate, engine::Transform* parent,
                               Cell& cell) {
    if (!blockTemplate) return nullptr;
    engine::GameObject* go = engine::Instantiate(blockTemplate, parent);
    auto* view = go ? go->GetComponent<CellComponent>() : nullptr;
    if (!view) {
        engine::Debug::LogError("Board: the cell template has no CellComponent");
        return nullptr;
    }
    cell.view = view;
    go->SetActive(true);
    cell.state = Cell::State::Ready;
    // SetValue works out the target colour that UpdateColor(0) then paints, so the two calls must
    // stay in this order.
    view->SetValue(cell.value());
    view->UpdateColor(0);
    return view;
}

void Cell::setValue(BigNumber v) {
    _value = v;
    if (auto* v2 = view.Get()) v2->SetValue(v);
}

// A view queued for destruction already counts as gone, so a slot reads as empty from the moment
// GC is called, not when the object finally disappears.
bool Cell::IsNull(const Cell* cell) {
    if (!cell) return true;
    const CellComponent* v = cell->view.Get();
    return !v || !v->gameObject() || v->gameObject()->isDestroyQueued();
}

void Cell::GC() {
    if (auto* v = view.Get()) engine::Destroy(v->gameObject());
}

engine::Vector3 Cell::localPosition() const {
    const auto* v = view.Get();
    return v ? v->transform()->localPosition() : engine::Vector3{};
}

engine::Vector3 Cell::worldPosition() const {
    const auto* v = view.Get();
    return v ? v->transform()->position() : engine::Vector3{};
}

void Cell::UpdateColor(float duration, CellComponent::ColorCallback OnUpdate) {
    if (auto* v = view.Get()) v->UpdateColor(duration, std::move(OnUpdate));
}

void Cell::AnimBreak(float duration) {
    auto* v = view.Get();
    if (!v) return;
    const engine::Vector3 s = v->transform()->localScale();
    engine::tween::DOScale(v->transform(), s * 1.1f, duration).SetDecorative();
}

// The colour fade takes 0.11 seconds whatever the duration of the swell. Without a view, OnUpdate
// is not called at all.
void Cell::AnimMerged(float duration, CellComponent::ColorCallback OnUpdate) {
    auto* v = view.Get();
    if (!v) return;
    v->DoScaleMerged(v->transform()->localScale().x * 1.15f, duration);
    v->UpdateColor(0.11f, std::move(OnUpdate));
}

void Cell::RenewValue(BigNumber newValue, float duration) {
    auto* v = view.Get();
    // Stored before the view is tested, so the record gets its number even when nothing shows it.
    setValue(newValue);
    if (!v) return;
    // Stops a colour tween that is still running, which would otherwise write over the flash.
    v->UpdateColor(0);
    const float s = v->transform()->localScale().x;
    const engine::Color from = v->renderColor();
    const engine::Color to = v->currentColor;
    engine::Ref<CellComponent> ref(v);
    const float half = duration * 0.5f;
    // First half: swell and flash towards white; second half: back to size and into the new colour,
    // rewriting the number on every step. Under reduced motion only the flash is left.
    const float swell = engine::tween::ReducedMotion() ? 1.0f : 1.1f;
    engine::tween::DOValue(0, 1, half,
                           [ref, s, swell, from](float t) {
                               if (auto* c = ref.Get()) {
                                   // With s = 1 and swell = 1.1, k goes from 1 through 1.05 at t =
                                   // 0.5 to 1.1; the second half brings it back to 1.
                                   const float k = s + (swell * s - s) * t;
                                   c->transform()->SetLocalScale({k, k, k});
                                   c->SetRenderColor(engine::Lerp(from, engine::Color::White(), t));
                               }
                           })
        .SetTarget(v->transform())
        .OnComplete([ref, s, swell, to, newValue, half] {
            auto* c = ref.Get();
            if (!c) return;
            engine::tween::DOValue(0, 1, half, [ref, s, swell, to, newValue](float t) {
                if (auto* c2 = ref.Get()) {
                    const float k = swell * s + (s - swell * s) * t;
                    c2->transform()->SetLocalScale({k, k, k});
                    c2->SetRenderColor(engine::Lerp(engine::Color::White(), to, t));
                    c2->SetTextValue(newValue);
                }
            }).SetTarget(c->transform());
        });
}

}  // namespace twofold
