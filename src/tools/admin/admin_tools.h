#pragma once
// Buttons that drive the ad placements through the ads manager's static entry points.
// The manager offers the interstitial and the rewarded video so far; the banner, the delayed
// interstitial request and the test-mode toggle join when it grows them.
#include "tools/admin/admin_button.h"

namespace twofold::tools {

class AdminTools {
  public:
    AdminTools();
    const AdminButtons& Buttons() const { return buttons_; }
    // Script names of the actions: "interstitial", "video".
    bool Run(const std::string& action) const;

  private:
    AdminButtons buttons_;
};

}  // namespace twofold::tools
