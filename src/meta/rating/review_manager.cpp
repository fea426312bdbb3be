#include "meta/rating/review_manager.h"

void ReviewManager::RatePassive() {
    if (ReviewManager* r = Instance()) ++r->passiveRequests;
}
