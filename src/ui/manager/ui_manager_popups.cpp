// The manager's popup operations: toast, dialog, watch-a-video offer, combo toast.
#include <set>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "ui/manager/ui_manager.h"
#include "ui/popups/ui_combo_toast.h"
#include "ui/popups/ui_toast.h"
#include "ui/popups/ui_video_reward.h"
#include "ui/popups/ui_yes_no_popup.h"
#include "ui/widgets/ui_theme.h"

namespace twofold {

namespace Kelvor::UI {

namespace {

// Falls back to UIParent when the canvas reference is empty or its object is gone.
engine::Transform* CanvasTransform(const UIManager& m) {
    if (auto* c = m.canvas.Get()) return c->transform();
    return m.UIParent.Get();
}

// Toasts shown together stack downwards instead of covering each other: a new toast takes the
// highest row that no visible toast holds.
int FreeToastRow(engine::Transform* under, const UIToast* self) {
    // Looks at the direct children of `under`, which is where Toast puts the rect of a new toast
    // before asking for a row.
    std::set<int> used;
    if (under)
        for (int i = 0; i < under->childCount(); ++i) {
            auto* t = under->GetChild(i)->gameObject()->GetComponent<UIToast>();
            // A toast that has finished hiding or is queued for destruction can still be a child
            // here, and counting it would leave a gap. One that is still playing its hide is
            // visible, so it keeps its row.
            if (t && t != self && t->gameObject()->activeSelf() && t->State() != UIState::HideComplete &&
                !t->gameObject()->isDestroyQueued())
                used.insert(t->slot);
        }
    // Takes the lowest free number: with rows 0 and 2 held the answer is 1, and with none held it
    // is 0.
    int row = 0;
    while (used.count(row)) ++row;
    return row;
}

// The canvas height of a rect transform's top edge (canvas units, y up).
float TopEdge(const engine::Transform& t) {
    const engine::Rect r = t.rect();
    return t.localToWorld().Apply({r.x + r.width / 2, r.y + r.height}).y;
}

// A toast row's anchored height under the canvas's top. Over a popup the rows stack upwards from
// just above its panel, clear of its title and close cross, while they fit under the screen's top;
// otherwise (and without a popup) they stack down from the top.
float ToastRowY(UIObject* popup, const engine::Transform& canvas, const engine::Transform& toast, int slot) {
    const float fromTop = Theme::kToastTop - static_cast<float>(slot) * Theme::kToastRowStep;
    engine::Transform* panel =
        popup && popup->type == UIType::Popup ? popup->transform()->Find("panel") : nullptr;
    if (!panel) return fromTop;
    constexpr float kGap = 16;
    const float screenTop = TopEdge(canvas), half = toast.rect().height / 2;
    const float centre = TopEdge(*panel) + kGap + half + static_cast<float>(slot) * Theme::kToastRowStep;
    return centre + half <= screenTop ? centre - screenTop : fromTop;
}

}  // namespace

void UIManager::Toast(const locale::Message& text, ToastType type, float showTime) {
    auto* toast = dynamic_cast<UIToast*>(Show(UIName::Toast));
    if (!toast) return;
    engine::Transform* rt = toast->mRectTransform ? toast->mRectTransform.Get() : toast->transform();
    engine::Transform* under = CanvasTransform(*this);
    rt->SetParent(under, /*worldPositionStays=*/false);
    toast->gameObject()->SetActive(true);
    rt->SetLocalScale(engine::Vector3::One());
    toast->showText = text;
    toast->toastType = type;
    toast->UpdateType(type, text);

    toast->slot = FreeToastRow(under, toast);
    const engine::Vector2 at = rt->anchoredPosition();
    rt->SetAnchoredPosition(
        {at.x, under ? ToastRowY(Top(), *under, *rt, toast->slot)
                     : Theme::kToastTop - static_cast<float>(toast->slot) * Theme::kToastRowStep});

    engine::Ref<UIToast> ref(toast);
    engine::tween::Kill(toast);  // a pooled toast's earlier timer must not end this one
    engine::tween::DelayedCall(
        showTime,
        [ref] {
            if (auto* t = ref.Get()) t->Hide(false);
        },
        /*ignoreTimeScale=*/true)
        .SetTarget(toast);
}

void UIManager::ShowDialog(locale::Message title, locale::Message message, Action yesAction,
                           Action noAction) {
    UIObject* o = Show(UIName::YesNo);
    if (!o) return;
    if (auto* popup = o->GetComponent<UIYesNoPopup>())
        popup->SetDialog(title, message, std::move(yesAction), std::move(noAction));
}

void UIManager::ShowVideoRewardPopup(Action OnAccept, int reward, std::string icon) {
    UIManager* m = Instance();
    if (!m) return;
    UIObject* o = m->ShowUIObject(UIName::VideoReward);
    if (!o) return;
    auto* offer = o->GetComponent<UIVideoReward>();
    if (!offer) return;
    offer->UpdateReward(reward, icon, locale::Msg("Watch a video to get it free"));
    engine::Ref<UIManager> self(m);
    engine::Ref<UIObject> popup(o);
    // Replaced, not added to: the caller's action, then this popup closes.
    offer->OnAccept = [self, popup, OnAccept] {
        if (OnAccept) OnAccept();
        if (self && popup) self->HidePopup(popup.Get(), HideStep::HideAbove, {});
    };
}

namespace {

// A fresh combo toast, moved under the root canvas at its natural size; null when none is registered.
UIComboToast* ShowComboToastCopy(UIManager& manager) {
    UIObject* o = UIManager::Show(UIName::ComboToast);
    auto* combo = o ? o->GetComponent<UIComboToast>() : nullptr;
    if (!combo) return nullptr;
    engine::Transform* rt = combo->rectTransform ? combo->rectTransform.Get() : combo->transform();
    // Must be done before the combo's own Show, which computes the end of the rise from the
    // anchored position under this parent.
    rt->SetParent(CanvasTransform(manager), /*worldPositionStays=*/false);
    combo->gameObject()->SetActive(true);
    rt->SetLocalScale(engine::Vector3::One());
    return combo;
}

}  // namespace

void UIManager::ToastCombo(int count, float duration) {
    if (UIComboToast* combo = ShowComboToastCopy(*this)) combo->Show(count, duration);
}

void UIManager::ToastCombo(const std::string& sprite, float duration) {
    if (UIComboToast* combo = ShowComboToastCopy(*this)) combo->Show(sprite, duration);
}

}  // namespace Kelvor::UI

}  // namespace twofold
