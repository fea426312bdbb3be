#pragma once
// Text helpers.
#include <string>
#include <string_view>
#include <vector>

namespace twofold {

namespace Kelvor::Extensions {

// The text between the first `start` and the first `end` after it; empty when either is missing.
std::string GetBetween(std::string_view source, std::string_view start, std::string_view end);
// Every index at which `sequence` occurs, overlapping occurrences included.
std::vector<int> GetSubstringLocations(std::string_view text, std::string_view sequence);

}  // namespace Kelvor::Extensions

}  // namespace twofold
