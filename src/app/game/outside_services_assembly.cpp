/*
 * Sets up the services around the game from one settings struct: remote config, analytics and
 * review are configured first, with their files under the persistent data path, then the ad
 * overlay, the ads manager and its adapters are built. Scene objects carry the parts that follow
 * the scene's life. The ad code and the banner height read the same JSON file, so the layout and
 * the ad service work from one value.
 */
#include "app/game/outside_services_assembly.h"

#include "engine/app/application.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "meta/rating/review_manager.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/ads/ads_settings.h"
#include "sdk/ads/house_ad_network.h"
#include "sdk/analytics/analytic_manager.h"
#include "services/ads/ad_service_settings.h"
#include "services/ads/house_ad_overlay.h"
#include "services/analytics/analytics_service.h"
#include "services/remote/remote_config_service.h"
#include "services/review/review_service.h"

namespace twofold::app {

namespace {

// Ends with the scene: a fetch still in flight then finishes before the scene's clock goes away.
class RemoteConfigLifetime : public engine::Component {
  public:
    void OnDestroy() override { services::RemoteConfigService::Default().WaitForFetch(); }
};

// An explicit adsConfig is used unchanged; with it empty, an assetDir of "assets" gives
// "assets/config/ads.json".
std::string AdsFile(const GameAssemblySettings& settings) {
    return settings.adsConfig.empty() ? settings.assetDir + "/config/ads.json" : settings.adsConfig;
}
}  // namespace

// Reads the file on each call, so it does not depend on BuildOutsideServices having run.
float BannerReserve(const GameAssemblySettings& settings) {
    return static_cast<float>(services::LoadAdServiceSettings(AdsFile(settings)).bannerHeight);
}

void BuildOutsideServices(const GameAssemblySettings& settings) {
    const std::string& data = engine::Application::persistentDataPath();
    services::RemoteConfigOptions remote;
    remote.source = settings.remoteConfig;
    remote.cacheFile = data + "/remote_config.json";
    services::RemoteConfigService::Default().Configure(remote);
    engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigLifetime>();
    services::AnalyticsService::Default().Configure(data + "/analytics.jsonl");
    services::ReviewSettings review = services::LoadReviewSettings(settings.assetDir + "/config/review.json");
    // The rules come from the assets, but the quota changes at run time, so its file goes to the
    // data path; set before the service is built from these settings.
    review.stateFile = data + "/review_quota.json";
    services::BuildReviewService(review);
    engine::GameObject::Create("ReviewManager")->AddComponent<ReviewManager>();

    const std::string adsFile = AdsFile(settings);
    // The service first: the manager subscribes to its app-state notifier when it wakes.
    services::BuildHouseAdOverlay(services::LoadAdServiceSettings(adsFile));

    const AdsSettings ads = LoadAdsSettings(adsFile);
    engine::GameObject* managerObject = engine::GameObject::Create("AdsManager");
    auto* manager = managerObject->AddComponent<AdsManager>();
    manager->adsDelayTime = ads.adsDelayTime;
    manager->adsDelayRequestTime = ads.adsDelayRequestTime;
    manager->bannerShowOnStart = ads.bannerShowOnStart;
    manager->_testMode = ads.testMode;
    manager->policyUrl = ads.policyUrl;
    for (const AdNetworkSettings& n : ads.networks) {
        // Each adapter's object is a child of the manager's, and the adapters are registered in
        // the order the file lists them.
        auto* adapter =
            engine::GameObject::Create(n.name, managerObject->transform())->AddComponent<HouseAdNetwork>();
        adapter->placements = n.placements;
        adapter->keyword = n.keyword;
        manager->networks.emplace_back(adapter);
    }
    // Every ad message also goes to analytics.
    auto* analytics = engine::GameObject::Create("AnalyticIntegrated")->AddComponent<AnalyticIntegrated>();
    // The handler holds a Ref instead of the raw pointer, so a message arriving once the analytics
    // component is gone is dropped.
    manager->adMessage.Add(
        [ref = engine::Ref<AnalyticIntegrated>(analytics)](std::string name, std::string mess) {
            if (AnalyticIntegrated* a = ref.Get()) a->LogAds(name, mess);
        });
}

}  // namespace twofold::app
