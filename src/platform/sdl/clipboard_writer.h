#pragma once
// The clipboard a window writes the game's texts to: SDL's on the desktop; in the browser
// (platform/sdl/web) the page's, through navigator.clipboard.
#include "engine/app/application.h"

namespace platform {

engine::Application::ClipboardWriter WindowClipboardWriter();

}  // namespace platform
