#pragma once
// Buttons that drive the ad placements through the ads manager's static entry points, and the
// ads test-mode switch whose label says the mode in force ("AdsTest: ON" / "AdsTest: OFF").
#include <string>

#include "tools/admin/admin_button.h"

namespace twofold::tools {

class AdminTools {
  public:
    AdminTools();
    // The buttons in order; the test-mode label is brought up to date first.
    const AdminButtons& Buttons() const;
    // Script names of the actions: "banner-request", "banner-show", "banner-destroy",
    // "interstitial-load", "interstitial", "video", "testmode".
    bool Run(const std::string& action) const;

    static std::string TestModeLabel();

  private:
    mutable AdminButtons buttons_;
};

}  // namespace twofold::tools
