#include "platform/web/browser_motion_preference.h"

#include <emscripten.h>

namespace {

EM_JS(int, MatchesReducedMotion, (), {
    return typeof matchMedia == = "function" && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1
                                                                                                       : 0;
});

}  // namespace

namespace platform::web {

bool BrowserPrefersReducedMotion() {
    return MatchesReducedMotion() != 0;
}

}  // namespace platform::web
