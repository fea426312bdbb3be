/*
 * Answers ad unit lookups from useID, the copy of placements taken by Init or SetTest; until one
 * of them fills it, no placement is supported and the ids come back empty.
 */
#include "sdk/ads/ads_provider_network.h"

namespace twofold {

engine::Coroutine<bool> AdsProviderNetwork::Init(bool test) {
    useID = placements;
    isTest = test;
    co_return true;
}

void AdsProviderNetwork::SetTest(bool test) {
    useID = placements;
    isTest = test;
}

std::string AdsProviderNetwork::GetID(Placement::Type type) const {
    for (const Placement& p : useID)
        if (p.type == type) return p.id;
    return "";
}

bool AdsProviderNetwork::IsSupportPlacement(Placement::Type placement) const {
    for (const Placement& p : useID)
        if (p.type == placement) return true;
    return false;
}

}  // namespace twofold
