#pragma once
// Whether the browser reports the player's wish for less motion (prefers-reduced-motion).
namespace platform::web {

bool BrowserPrefersReducedMotion();

}  // namespace platform::web
