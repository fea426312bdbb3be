#include "tools/admin/admin_tools.h"

#include "engine/log/log.h"
#include "sdk/ads/ads_manager.h"

namespace twofold::tools {

AdminTools::AdminTools() {
    buttons_.push_back({"button_ShowIntersitial", "Show interstitial", [] {
                            engine::Debug::Log("AdminTools: ShowInterstitalAd");
                            AdsManager::ShowInterstitalAd();
                        }});
    // Shown with no callbacks, as a placement test.
    buttons_.push_back({"button_ShowVideoReward", "Show rewarded video", [] {
                            engine::Debug::Log("AdminTools: ShowVideo");
                            AdsManager::ShowVideo({}, {});
                        }});
}

bool AdminTools::Run(const std::string& action) const {
    if (action == "interstitial") return ClickByLabel(buttons_, "Show interstitial");
    if (action == "video") return ClickByLabel(buttons_, "Show rewarded video");
    return false;
}

}  // namespace twofold::tools
