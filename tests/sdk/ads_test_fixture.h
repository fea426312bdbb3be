/*
 * Sets up the ad stack for a test and lets the test wait on it frame by frame. A test calls Build
 * with service settings and one unit list per adapter, then triggers ads through the manager and
 * polls with RunUntil. Build fills the raw pointers that the other helpers go through, so it has
 * to come first.
 */
#pragma once
// The local ad service with its overlay, an ads manager and one or two adapters on the virtual
// clock, with stored preferences in memory. Messages reported on adMessage are collected.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/time/time.h"
#include "sdk/ads/ads_manager.h"
#include "sdk/ads/house_ad_network.h"
#include "services/ads/house_ad_overlay.h"

namespace ads_test {

using namespace twofold;  // NOLINT(google-build-using-namespace)
using services::AdServiceSettings;

inline std::vector<Placement> AllUnits(const std::string& prefix) {
    return {{Placement::Type::BANNER, prefix + "-banner"},
            {Placement::Type::INTERSTITAL, prefix + "-interstitial"},
            {Placement::Type::REWARD, prefix + "-rewarded"},
            {Placement::Type::APPOPEN, prefix + "-app-open"}};
}

class AdsTest : public engine_test::SceneTest {
  protected:
    AdsManager* ads = nullptr;
    services::HouseAdOverlay* overlay = nullptr;
    // In the same order as ads->networks. Build only appends, so a test that builds twice destroys
    // the scene and clears this and messages in between.
    std::vector<HouseAdNetwork*> adapters;
    std::vector<std::pair<std::string, std::string>> messages;

    void SetUp() override {
        // Preferences are reached through static calls, so a stored value such as "FirstTIme"
        // could otherwise carry over from one test to the next.
        engine::PlayerPrefs::Close();
        engine::PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        scene.DestroyAll();
        engine::PlayerPrefs::DeleteAll();
    }

    static AdServiceSettings QuickSettings() {
        AdServiceSettings s;
        s.defaults.latency = 0.5;
        s.defaults.rewardedSeconds = 3;
        s.defaults.closeButtonDelay = 0;
        s.initializeSeconds = 0.1;
        return s;
    }

    // `units` per adapter, in order.
    void Build(const AdServiceSettings& settings,
               const std::vector<std::vector<Placement>>& units = {AllUnits("a")}) {
        {
            engine::Scene::ConstructionScope scope(scene);
            overlay = services::BuildHouseAdOverlay(settings);
            engine::GameObject* go = engine::GameObject::Create("AdsManager");
            ads = go->AddComponent<AdsManager>();
            for (size_t i = 0; i < units.size(); ++i) {
                auto* a = engine::GameObject::Create("Admob" + std::to_string(i), go->transform())
                              ->AddComponent<HouseAdNetwork>();
                a->placements = units[i];
                ads->networks.emplace_back(a);
                adapters.push_back(a);
            }
        }
        ads->adMessage.Add([this](std::string p, std::string m) { messages.emplace_back(p, m); });
        Step();
    }

    services::LocalAdService& service() { return *overlay->service(); }
    bool FullScreenShown() { return service().presentation() != nullptr; }

    // Runs frames until `done` holds or `seconds` pass; true when it held.
    template <class F>
    bool RunUntil(F done, double seconds) {
        // The condition is checked before each step and once more at the end, so zero or negative
        // time runs no frame. With a condition that stays false this is a plain wait: 0.5 s is
        // about 30 steps.
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    int Count(const std::string& message) const {
        int n = 0;
        // The first string is ignored, so one request reported by both the manager and the adapter
        // counts as two.
        for (const auto& [p, m] : messages) n += m == message;
        return n;
    }
};

}  // namespace ads_test
