#pragma once
// A bottom navigation bar: a row of toggles (`UIBotBarElement`) of which exactly one is on. The
// selected element grows wider (its layout element's preferred width is the extra width) and a
// highlight glides under it. The first show selects the third element; OnActiveTab tells the new
// and the previous index.
#include <functional>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "ui/core/ui_object.h"

namespace twofold {

namespace Kelvor::UI {

class UIBotBarElement : public engine::Component {
  public:
    engine::Ref<engine::Toggle> button;                // on the own object
    engine::Ref<engine::LayoutElement> layoutElement;  // on the own object
    engine::Ref<engine::Transform> rectTransform;
    std::function<void(UIBotBarElement*, bool)> onClick;
    float activeDuration = 0.2f;
    float activepreferredWidth = -1;  // the extra width while selected; computed when first needed
    float activeScaleWidth = 1.2f;
    engine::ListenerList<> OnInit, OnSelect, OnDeselect;

    bool IsActive() const;
    void Init();
    void SetActiveWidth();

  private:
    void OnValueChanged(bool on);
    void TweenWidthTo(float width);
    bool listening_ = false;
};

class UIBotBarController : public UIObject {
  public:
    std::vector<engine::Ref<UIBotBarElement>> barElements;
    float elementActiveDuration = 0.2f;
    engine::Ref<engine::ToggleGroup> toggleGroup;
    engine::Ref<engine::Transform> highlight;
    engine::ListenerList<int, int> OnActiveTab;  // new index, previous index
    float highlightMovingSpeed = 3;

    int activeIndex() const { return activeIndex_; }
    int lastActive() const { return lastActive_; }
    bool highlightMoving() const { return moving_; }
    engine::Transform* highlightTarget() const { return highlightTarget_.Get(); }

    void Awake() override;
    void Init() override;
    void Start() override;
    void Update() override;
    void ShowLastTab();
    // The selection handler every element calls on a change of its toggle.
    void OnElementClicked(UIBotBarElement* element, bool isOn);

  private:
    void FirstShow();
    void WireElements();
    bool wired_ = false;
    int lastActive_ = -1;
    int activeIndex_ = -1;
    engine::Ref<engine::Transform> highlightTarget_;
    bool moving_ = false;
    float moveStartY_ = 0;
    bool showHooked_ = false;
};

}  // namespace Kelvor::UI

}  // namespace twofold
