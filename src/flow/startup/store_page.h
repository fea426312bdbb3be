#pragma once
// The store page of an application: a fixed address prefix (a setting) followed by the
// application id. Only a well-formed id is ever appended, so the address cannot carry a scheme, a
// path or a query of its own.
#include <string>

namespace twofold {

struct StorePage {
    static inline std::string prefix = "https://play.google.com/store/apps/details?id=";
    // The address for `applicationId`, or "" when the id is not well formed.
    static std::string Address(const std::string& applicationId);
};

}  // namespace twofold
