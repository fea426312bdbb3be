/*
 * Moves a strip of pages by virtual slots rather than page numbers: a page placed at slot s stands
 * at s widths, and the strip at minus s widths brings it into view. OnTabActive activates the two
 * pages involved, puts the old one in the current slot and the new one in the next, then tweens
 * the strip there. The slot carries over between calls.
 */
#include "ui/tabs/ui_tab_integrated.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace twofold {

namespace Kelvor::UI {

void UITabIntegrated::Init() {
    if (!rectTransform) rectTransform = transform();
    for (auto& page : tabs)
        if (UIObject* p = page.Get()) p->gameObject()->SetActive(false);
}

void UITabIntegrated::Place(int page, float x) {
    if (page < 0 || page >= static_cast<int>(tabs.size())) return;
    if (UIObject* p = tabs[static_cast<size_t>(page)].Get()) p->transform()->SetAnchoredPosition({x, 0});
}

void UITabIntegrated::OnTabActive(int index, int lastIndex) {
    if (!rectTransform) rectTransform = transform();
    engine::Transform* strip = rectTransform.Get();
    const float w = strip->rect().width;
    if (index < 0) return;
    for (size_t i = 0; i < tabs.size(); ++i)
        if (UIObject* p = tabs[i].Get()) {
            const int at = static_cast<int>(i);
            p->gameObject()->SetActive(at == index || at == lastIndex);
        }
    if (lastIndex < 0) {
        strip->SetAnchoredPosition({0, 0});
        return;
    }
    const int last = static_cast<int>(tabs.size()) - 1;
    // Leaving an end page moves strip and slot together, so the old page still shows in the same
    // place. With w = 400, going from page 0 to 1 sets the strip to 800, page 0 to -800 and page 1
    // to -400, and the strip then glides to 400.
    if (lastIndex == 0) {
        currentIndex_ = -2;
        strip->SetAnchoredPosition({2 * w, 0});
    } else if (lastIndex == last) {
        currentIndex_ = 2;
        strip->SetAnchoredPosition({-2 * w, 0});
    }
    Place(lastIndex, w * static_cast<float>(currentIndex_));
    currentIndex_ += index > lastIndex ? 1 : -1;
    Place(index, w * static_cast<float>(currentIndex_));
    engine::tween::Kill(strip);
    engine::tween::DOAnchorPos(strip, {-w * static_cast<float>(currentIndex_), 0}, duration)
        .SetEase(ease)
        .SetDecorative();
}

}  // namespace Kelvor::UI

}  // namespace twofold
