#pragma once
// Canvas widgets. A Canvas is the root of a tree of rect transforms laid out on the 1080 x 1920
// reference canvas; the platform letterboxes it onto the window. Widgets are plain components that
// hold what is drawn; the renderer reads them, the event system routes pointer events to them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/delegate/delegate.h"
#include "engine/math/vector.h"

namespace engine {

constexpr Vector2 kReferenceCanvasSize{1080, 1920};

class Scene;

class Canvas : public Component {
  public:
    // Higher sorting orders draw above lower ones and take pointer events first.
    int sortingOrder = 0;
    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // A language change fills the texts below again (a disabled canvas does it when enabled).
    void Update() override;

    // Every canvas between its OnEnable and OnDisable, in no particular order: drawing and hit
    // tests ask for them several times a frame, and a search of the whole scene costs a type test
    // per component.
    static const std::vector<Canvas*>& Enabled();

  private:
    friend void RetranslateScene(Scene& scene);
    void FollowLanguage();
    std::uint64_t language_generation_ = 0;
};

// Fills every text of the scene again in the active language, now (the language picker calls it
// so the frame it is changed in shows the new language).
void RetranslateScene(Scene& scene);

// Alpha and interaction for a whole subtree. Alphas multiply down the tree; a group that is not
// interactable (or does not block raycasts) lets no widget below it take pointer events.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// Size hints for layouts and scroll views.
class LayoutElement : public Component {
  public:
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;
};

// Effective alpha and interactivity of a widget through its CanvasGroups.
float GroupAlpha(const Component& c);
bool GroupAllowsInteraction(const Component& c);

}  // namespace engine
