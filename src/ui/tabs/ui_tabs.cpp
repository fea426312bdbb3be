/*
 * Lays pages side by side, so that page i is in view when the strip stands at minus i page widths.
 * Init must run before any move, as it measures that width and hooks up the buttons. Button clicks
 * and finished swipes both end in MoveToTab, which tweens the strip and the highlight; a starting
 * drag kills those tweens so that the finger alone moves the strip. Meanwhile each page works out
 * its own fade from its distance to the view.
 */
#include "ui/tabs/ui_tabs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

void UITabItem::Awake() {
    rectTransform = transform();
    if (!contentParent) contentParent = transform();
    if (!gameObject()->GetComponent<engine::CanvasGroup>()) gameObject()->AddComponent<engine::CanvasGroup>();
}

// Dividing by the scale turns the world distance into the view's own units, to match its width. At
// width 400 a page is opaque up to 40 units away, at half alpha at 120 and gone at 200. Without a
// view or a width it counts as fully visible.
float UITabItem::Visibility() const {
    const engine::Transform* page = rectTransform.Get();
    const engine::Transform* area = view.Get();
    if (!page || !area) return 1;
    const float width = area->rect().width;
    if (width <= 0) return 1;
    const float away = std::abs(page->position().x - area->position().x) / area->lossyScale().x;
    return std::clamp(1.25f - 2.5f * away / width, 0.0f, 1.0f);
}

void UITabItem::LateUpdate() {
    auto* group = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) return;
    const float alpha = Visibility();
    group->alpha = alpha;
    // Only the page in view takes taps: a neighbour sliding in is seen, not pressed.
    group->blocksRaycasts = alpha > 0.5f;
    group->interactable = alpha > 0.5f;
}

void UITabs::Start() {
    Init();
}

void UITabs::Init() {
    // Both Start and a first drag call this; a second run would add every click listener again.
    if (isInit) return;
    isInit = true;
    rectTransform = transform();
    if (engine::Transform* v = tabView.Get()) tabSize_ = v->rect().width;
    for (size_t i = 0; i < tabItems.size(); ++i)
        if (UITabItem* page = tabItems[i].Get()) {
            page->transform()->SetAnchoredPosition({tabSize_ * static_cast<float>(i), 0});
            if (!page->view) page->view = tabView;
        }
    for (size_t i = 0; i < tabButtons.size(); ++i)
        if (engine::Button* b = tabButtons[i].Get()) {
            engine::Ref<UITabs> self(this);
            const int index = static_cast<int>(i);
            b->onClick.Add([self, index] {
                if (UITabs* t = self.Get()) t->MoveToTab(index);
            });
        }
    // No page has been announced yet, so the first MoveToTab fires OnTabChanged even for page 0.
    lastIndex_ = -1;
}

void UITabs::MoveToTab(int index) {
    engine::Transform* strip = tabContents.Get();
    engine::Transform* focus = tabFocus.Get();
    if (strip) engine::tween::Kill(strip);
    if (focus) engine::tween::Kill(focus);
    // Only the event depends on a change of page. The tweens below run for the same index too,
    // which is how a short swipe slides back.
    if (index != lastIndex_) {
        // Stored before the event, so a listener that asks for the same page again does not fire
        // it twice.
        lastIndex_ = index;
        OnTabChanged.Invoke(index);
    }
    if (strip)
        engine::tween::DOAnchorPos(strip, {-tabSize_ * static_cast<float>(index), 0}, tweenDuration)
            .SetUpdate(true)
            .SetDecorative();
    if (focus && index >= 0 && index < static_cast<int>(tabButtons.size()))
        if (engine::Button* b = tabButtons[static_cast<size_t>(index)].Get()) {
            MoveFocusUnder(b);
            engine::tween::DOAnchorPosX(focus, 0, tweenDuration).SetUpdate(true).SetDecorative();
        }
}

// Reparents the highlight to `button` where it stands now on screen, so it glides from there.
void UITabs::MoveFocusUnder(engine::Button* button) {
    // SetParent with false keeps the local placement, so the highlight jumps on screen. Both world
    // positions are taken into the button's space and their x difference is added back: if it
    // stood at -120 there and now stands at 0, it is shifted by -120. The caller then tweens x to
    // 0.
    engine::Transform* focus = tabFocus.Get();
    const engine::Vector3 before = focus->position();
    focus->SetParent(button->transform(), false);
    focus->SetAsFirstSibling();  // above the button's face, below its label
    const engine::Vector3 after = focus->position();
    const engine::Vector3 from = button->transform()->InverseTransformPoint(before);
    const engine::Vector3 to = button->transform()->InverseTransformPoint(after);
    const engine::Vector2 a = focus->anchoredPosition();
    focus->SetAnchoredPosition({a.x + from.x - to.x, a.y});
}

bool UITabs::Primary(const engine::PointerEventData& e) const {
    return e.pointerId <= 0;  // the mouse or the first finger
}

// Gives the pointer in this object's own units, so swipe distances do not depend on the screen
// scale. A zero determinant has no inverse; it returns false and leaves `local` untouched.
bool UITabs::LocalCursor(const engine::PointerEventData& e, engine::Vector2& local) const {
    const engine::Transform* t = rectTransform ? rectTransform.Get() : transform();
    const engine::Affine2D toWorld = t->localToWorld();
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;  // scaled to nothing
    local = toWorld.Inverse().Apply(e.position);
    return true;
}

void UITabs::OnBeginDrag(engine::PointerEventData& e) {
    if (!Primary(e) || !isActiveAndEnabled()) return;
    Init();
    if (engine::Transform* strip = tabContents.Get()) engine::tween::Kill(strip);
    if (engine::Transform* focus = tabFocus.Get()) engine::tween::Kill(focus);
    if (!LocalCursor(e, m_PointerStartLocalCursor)) return;
    if (engine::Transform* strip = tabContents.Get()) m_ContentStartPosition = strip->anchoredPosition();
    // Set last: if the start point could not be computed, the drag and its end are ignored.
    m_Dragging = true;
}

void UITabs::OnDrag(engine::PointerEventData& e) {
    if (!m_Dragging || !Primary(e) || !isActiveAndEnabled()) return;
    engine::Vector2 local;
    if (!LocalCursor(e, local)) return;
    float dx = local.x - m_PointerStartLocalCursor.x;
    // A drag of 200 moves the strip by 300 * (200 / 600) * 0.5 = 50; from 600 on it stays at 150.
    if (dx != 0)
        dx = (dx > 0 ? 1.0f : -1.0f) * MAX_SWIPE_DISTANCE *
             std::min(std::min(std::abs(dx) / (2 * MAX_SWIPE_DISTANCE), 1.0f) * 0.5f, 1.0f);
    engine::Transform* strip = tabContents.Get();
    if (!strip) return;
    const engine::Vector2 now = strip->anchoredPosition();
    // Counted from the start of the drag, not from the last event, so the damping does not add up.
    const float x = m_ContentStartPosition.x + dx;
    if (x != now.x) strip->SetAnchoredPosition({x, now.y});
}

void UITabs::OnEndDrag(engine::PointerEventData& e) {
    if (!m_Dragging) return;
    m_Dragging = false;
    engine::Vector2 local;
    // An unreadable end point counts as no travel, so no page is chosen.
    if (!LocalCursor(e, local)) local = m_PointerStartLocalCursor;
    const float d = local.x - m_PointerStartLocalCursor.x;
    const int pages = static_cast<int>(tabItems.size());
    if (std::abs(d) > MIN_SWIPE_DISTANCE)
        activeIndex_ = std::clamp(activeIndex_ + (d > 0 ? -1 : 1), 0, std::max(pages - 1, 0));
    if (d != 0) MoveToTab(activeIndex_);
}

}  // namespace Kelvor::UI

}  // namespace twofold
