#pragma once
// The floating combo toast: "COMBO x" and a count (or a picture) that rises over the board and
// destroys itself when the move ends. Every toast is its own copy. So that the toasts of one chain
// can be read, a new toast pushes the ones still rising one place up and makes them smaller; a
// toast pushed past the last place fades out early, so none reaches the HUD's best-score line.
#include <string>
#include <vector>

#include "engine/canvas/graphic.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace twofold {

namespace Kelvor::UI {

class UIComboToast : public engine::Component {
  public:
    engine::Ref<engine::Transform> rectTransform;  // own when empty
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;

    void Show(int count, float duration);
    void Show(const std::string& sprite, float duration);

    void Awake() override;
    void OnDestroy() override;

    // Places above the newest toast that older toasts may take, and the distance between places.
    static constexpr int kMaxOlder = 2;
    static constexpr float kPlaceStep = 130;
    static constexpr float kHopSeconds = 0.12f;

    int place() const { return place_; }

  private:
    void Rise(float duration);
    void MakeRoom();  // moves this toast one place up (or fades it out past the last)
    void MoveTo(float seconds);
    std::string RiseTweenId() const;

    engine::Vector2 riseTarget_;
    float riseEnds_ = 0;  // game time at which the rise ends
    int place_ = 0;       // 0: the newest toast
    static std::vector<engine::Ref<UIComboToast>>& Rising();
};

}  // namespace Kelvor::UI

}  // namespace twofold
