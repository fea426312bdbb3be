#pragma once
// The window's size and place between starts, in a small JSON file of the data folder.
#include <optional>
#include <string>

#include "platform/sdl/sdl_window.h"

namespace twofold::app {

// Nothing when the file is missing or does not hold a sane geometry.
std::optional<platform::WindowGeometry> LoadWindowGeometry(const std::string& path);
bool SaveWindowGeometry(const std::string& path, const platform::WindowGeometry& geometry);

}  // namespace twofold::app
