/*
 * Builds the ad buttons once, in the constructor, and offers them in two ways: as a list for a
 * panel to draw, and by script name through Run. Both end in the button's onClick, which calls a
 * static entry point of AdsManager, so no ad state is kept here. The one label that changes, the
 * test-mode one, is worked out again whenever the list is asked for.
 */
#include "tools/admin/admin_tools.h"

#include <utility>

#include "engine/log/log.h"
#include "sdk/ads/ads_manager.h"

namespace twofold::tools {

namespace {

// Shared by the table, the button and Buttons(), which finds the entry to relabel by this name.
constexpr const char* kTestModeName = "button_SetTestAdID";
constexpr float kInterstitialRequestDelay = 5;  // "load interstitial" asks 5 seconds later

struct Action {
    const char* script;
    const char* name;
    const char* label;
};
// The constructor takes rows by index, so reordering them would pair names and labels with the
// wrong callbacks. The last label is empty because the constructor uses TestModeLabel() for that
// button.
constexpr Action kActions[] = {
    {"banner-request", "button_Requestbanner", "Request banner"},
    {"banner-show", "button_ShowBanner", "Show banner"},
    {"interstitial-load", "button_LoadIntersitial", "Load interstitial"},
    {"interstitial", "button_ShowIntersitial", "Show interstitial"},
    {"video", "button_ShowVideoReward", "Show rewarded video"},
    {"banner-destroy", "button_DestroyBanner", "Destroy banner"},
    {"testmode", kTestModeName, ""},
};

// Takes a plain function pointer, so calls that need arguments are written out in their own
// lambdas.
void Logged(const char* what, void (*action)()) {
    engine::Debug::Log(std::string("AdminTools: ") + what);
    action();
}

}  // namespace

AdminTools::AdminTools() {
    buttons_ = {
        {kActions[0].name, kActions[0].label,
         [] { Logged("RequestBannerAd", &AdsManager::RequestBannerAd); }},
        {kActions[1].name, kActions[1].label, [] { Logged("ShowBannerAd", &AdsManager::ShowBannerAd); }},
        {kActions[2].name, kActions[2].label,
         [] {
             engine::Debug::Log("AdminTools: RequestInterstitialAd(5)");
             AdsManager::RequestInterstitialAd(kInterstitialRequestDelay);
         }},
        {kActions[3].name, kActions[3].label,
         [] { Logged("ShowInterstitalAd", &AdsManager::ShowInterstitialAd); }},
        // Shown with no callbacks, as a placement test.
        {kActions[4].name, kActions[4].label,
         [] {
             engine::Debug::Log("AdminTools: ShowVideo");
             AdsManager::ShowVideo({}, {});
         }},
        {kActions[5].name, kActions[5].label,
         [] { Logged("DestroyBannerAd", &AdsManager::DestroyBannerAd); }},
        {kTestModeName, TestModeLabel(), [] { AdsManager::SetTestMode(!AdsManager::TestMode()); }},
    };
}

std::string AdminTools::TestModeLabel() {
    return std::string("AdsTest: ") + (AdsManager::TestMode() ? "ON" : "OFF");
}

const AdminButtons& AdminTools::Buttons() const {
    // Relabels in place, which is why buttons_ is mutable; the returned reference shows later
    // changes too.
    for (AdminButton& b : buttons_)
        if (b.name == kTestModeName) b.label = TestModeLabel();
    return buttons_;
}

// Goes from script name to button name to onClick: "video" finds "button_ShowVideoReward" and
// clicks it. An unknown name runs nothing and gives false.
bool AdminTools::Run(const std::string& action) const {
    for (const Action& a : kActions) {
        if (action != a.script) continue;
        for (const AdminButton& b : Buttons())
            if (b.name == a.name) {
                b.onClick();
                return true;
            }
    }
    return false;
}

}  // namespace twofold::tools
