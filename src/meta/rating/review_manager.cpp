#include "meta/rating/review_manager.h"

namespace twofold {

void ReviewManager::RatePassive() {
    if (ReviewManager* r = Instance()) ++r->passiveRequests;
}

}  // namespace twofold
