#pragma once
// A small window of the game's own for a message at start (a refusal to run), for desktops that
// offer no message box: the title and the wrapped text in the game's font, shown until the player
// closes the window, presses a key or clicks.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct MessagePicture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // rows top first
};

// The window's picture, `width` pixels wide and as tall as the text needs; nullopt without the font.
std::optional<MessagePicture> DrawMessagePicture(const std::string& title, const std::string& message,
                                                 int width);

// Shows the picture in a window and waits for the player, or `maxSeconds` (> 0) at most; false when
// no window can be made (no display).
bool ShowMessageWindow(const std::string& title, const std::string& message, double maxSeconds);

}  // namespace platform
