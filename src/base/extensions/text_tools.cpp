/*
 * Finds exact, case-sensitive matches and returns copies or byte indexes, so results outlive the
 * views passed in.
 */
#include "base/extensions/text_tools.h"

namespace twofold {

namespace Kelvor::Extensions {

std::string GetBetween(std::string_view source, std::string_view start, std::string_view end) {
    const size_t s = source.find(start);
    if (s == std::string_view::npos) return {};
    // The end search begins past the start marker, so identical markers work: "|a|" gives from =
    // 1, e = 2 and "a".
    const size_t from = s + start.size();
    const size_t e = source.find(end, from);
    if (e == std::string_view::npos) return {};
    return std::string(source.substr(from, e - from));
}

std::vector<int> GetSubstringLocations(std::string_view text, std::string_view sequence) {
    std::vector<int> found;
    if (sequence.empty()) return found;  // an empty sequence would match everywhere
    // Stepping by one keeps overlaps: "aa" in "aaa" gives 0 and 1.
    for (size_t at = text.find(sequence); at != std::string_view::npos; at = text.find(sequence, at + 1))
        found.push_back(static_cast<int>(at));
    return found;
}

}  // namespace Kelvor::Extensions

}  // namespace twofold
