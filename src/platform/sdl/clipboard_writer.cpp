/*
 * Hands each text to SDL's clipboard and reports success or failure immediately through the
 * callback, if one is given.
 */
#include "platform/sdl/clipboard_writer.h"

#include <SDL.h>

namespace platform {

engine::Application::ClipboardWriter WindowClipboardWriter() {
    return [](const std::string& text, const engine::Application::ClipboardDone& done) {
        const bool copied = SDL_SetClipboardText(text.c_str()) == 0;
        if (done) done(copied);
    };
}

}  // namespace platform
