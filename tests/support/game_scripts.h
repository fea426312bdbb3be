#pragma once
// Script lines several game tests start from.

namespace test_support {

// From the start to a game ready for its first shot, begun with the 8 block.
inline constexpr const char* kIntoPlay = R"(until screen Main 5
press tapTopPlay
until screen StartBlock 3
wait 0.3
press blockButton8
press playButton
until ingame Ready 3
)";

}  // namespace test_support
