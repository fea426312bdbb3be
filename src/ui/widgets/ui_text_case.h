#pragma once
#include <string>

namespace twofold {

namespace Kelvor::UI {

// Titles are shown in capitals; only ASCII letters change, so UTF-8 text stays intact.
inline std::string ToUpperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace Kelvor::UI

}  // namespace twofold
