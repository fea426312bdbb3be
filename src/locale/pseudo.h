#pragma once
// The pseudo-language "qps": an English text made about 40 % longer and accented, so a layout
// that cannot hold a longer language shows it at once, while the text stays readable
// ("Play" -> "[Ƥļàày]"). Placeholders ("{count}") are kept intact for the values filled later.
#include <string>
#include <string_view>

namespace locale {

std::string Pseudo(std::string_view text);

}  // namespace locale
