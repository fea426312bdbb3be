#pragma once
// Runs the local ad service for the scene and draws what it shows, with the game's own renderer,
// on a canvas above every screen: the banner strip along the bottom edge and the full-screen house
// ads (interstitial with a delayed close button, rewarded video with its countdown, app-open). It
// also passes the application's pause and resume to the service's app-state notifier.
#include <memory>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/selectable.h"
#include "engine/core/component.h"
#include "services/ads/local_ad_service.h"

namespace twofold::services {

class HouseAdOverlay : public engine::Component {
  public:
    AdServiceSettings settings;  // set before Awake

    LocalAdService* service() { return service_.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void Build();
    void Refresh();
    void ShowTheme(engine::Transform* parent, int theme, float scale);

    std::unique_ptr<LocalAdService> service_;
    engine::Ref<engine::GameObject> banner_, bannerContent_, fullScreen_, fullContent_;
    engine::Ref<engine::Text> bannerText_, headerText_, countdownText_, closeHint_;
    engine::Ref<engine::Image> countdownRing_;
    engine::Ref<engine::Button> closeButton_;
    engine::Ref<engine::Text> closeLabel_;
    AdId shownId_ = 0;
    int bannerTheme_ = -1;
};

// The canvas with the overlay, above every other canvas.
HouseAdOverlay* BuildHouseAdOverlay(AdServiceSettings settings);

}  // namespace twofold::services
