#pragma once
// A swipeable tab view: a strip of pages (`UITabItem`) that slides inside `tabView`, one page wide,
// with a row of tab buttons and a highlight (`tabFocus`) that glides under the chosen button. A
// click on button i moves to page i; a swipe moves one page left or right of where the last swipe
// left it, and the strip follows the finger by a quarter of its way, at most 150 units.
//
//   auto* tabs = root->AddComponent<UITabs>();
//   tabs->tabView = view; tabs->tabContents = strip; tabs->tabFocus = underline;
//   tabs->tabItems = {page0, page1}; tabs->tabButtons = {button0, button1};
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "engine/input/pointer_events.h"

namespace twofold {

namespace Kelvor::UI {

// One page of a tab view. Pages beyond the view are faded out and take no taps (the canvas has no
// clipping), so only the page in view, and its neighbour while sliding, can be seen and pressed.
class UITabItem : public engine::Component {
  public:
    engine::Ref<engine::Transform> rectTransform;  // own
    engine::Ref<engine::Transform> contentParent;  // where the page's content goes; own when empty
    engine::Ref<engine::Transform> view;           // the visible area; set by the tab view

    void Awake() override;
    void LateUpdate() override;
    // 1 while the page is (nearly) in view, falling to 0 as it slides half a page away.
    float Visibility() const;
};

class UITabs : public engine::Component,
               public engine::IBeginDragHandler,
               public engine::IDragHandler,
               public engine::IEndDragHandler {
  public:
    static constexpr float MIN_SWIPE_DISTANCE = 100;
    static constexpr float MAX_SWIPE_DISTANCE = 300;

    engine::Ref<engine::Transform> rectTransform;  // own
    engine::Ref<engine::Transform> tabView;        // its width is the page width
    engine::Ref<engine::Transform> tabContents;    // the strip that slides
    engine::Ref<engine::Transform> tabFocus;       // the highlight under the chosen button
    engine::ListenerList<int> OnTabChanged;
    std::vector<engine::Ref<UITabItem>> tabItems;
    std::vector<engine::Ref<engine::Button>> tabButtons;
    float tweenDuration = 0.25f;

    int lastIndex() const { return lastIndex_; }
    int activeIndex() const { return activeIndex_; }
    float tabSize() const { return tabSize_; }
    bool dragging() const { return m_Dragging; }

    void Start() override;
    void Init();
    void MoveToTab(int index);
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

  private:
    bool Primary(const engine::PointerEventData& e) const;
    bool LocalCursor(const engine::PointerEventData& e, engine::Vector2& local) const;
    void MoveFocusUnder(engine::Button* button);

    bool isInit = false;
    int lastIndex_ = -1;
    int activeIndex_ = 0;
    float tabSize_ = 0;
    bool m_Dragging = false;
    engine::Vector2 m_PointerStartLocalCursor;
    engine::Vector2 m_ContentStartPosition;
};

}  // namespace Kelvor::UI

}  // namespace twofold
