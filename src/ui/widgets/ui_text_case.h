#pragma once
#include <string>
#include <string_view>

namespace twofold {

namespace Kelvor::UI {

// Titles are shown in capitals, in every language the game ships: ASCII, the accented Latin
// letters (ß becomes SS) and Cyrillic change; anything else, and bytes that are not UTF-8, stay.
std::string ToUpperCase(std::string_view utf8);

}  // namespace Kelvor::UI

}  // namespace twofold
