/*
 * Joins the prefix and the id, or gives an empty text when the id check fails.
 */
#include "flow/startup/store_page.h"

#include "sdk/remote/remote_setting_base.h"

namespace twofold {

std::string StorePage::Address(const std::string& applicationId) {
    return IsWellFormedApplicationId(applicationId) ? prefix + applicationId : "";
}

}  // namespace twofold
