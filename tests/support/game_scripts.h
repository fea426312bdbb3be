#pragma once
// Script lines several game tests start from.
#include <string>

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

// From the start to a game ready for its first shot, begun with the free 2 block.
inline constexpr const char* kIntoPlayFromTwo = R"(until screen Main 5
wait 0.3
press tapTopPlay
until screen StartBlock 3
wait 0.3
press blockButton2
press playButton
until ingame Ready 3
)";

// "place" lines filling the whole board with alternating 8 and 16 blocks (nothing merges), all but
// the slot (freeX, freeY): one shot there fills the board.
inline std::string FillAllBut(int freeX, int freeY) {
    std::string fill;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 7; ++y)
            if (x != freeX || y != freeY)
                fill += "place " + std::to_string(x) + " " + std::to_string(y) + " " +
                        std::to_string(((x + y) % 2) ? 8 : 16) + "\n";
    return fill;
}

}  // namespace test_support
