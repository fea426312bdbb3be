#include "platform/web/browser_motion_preference.h"

#include <emscripten.h>

namespace {

// (clang-format reads the body as C++ and splits JavaScript's three-character comparisons.)
EM_JS(int, MatchesReducedMotion, (), {
    if (!self.matchMedia) return 0;
    return matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});

}  // namespace

namespace platform::web {

bool BrowserPrefersReducedMotion() {
    return MatchesReducedMotion() != 0;
}

}  // namespace platform::web
