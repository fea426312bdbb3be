#pragma once
// The saved form of an unfinished board: {"Items": [35 records in slot order]}, each record
// {"position": {"x", "y"}, "_value": {"Value", "exponent"}}; an empty slot is position (0, 0), value 0.
#include <optional>
#include <string>
#include <vector>

#include "base/numbers/big_number.h"
#include "game_core/board/vector2_int.h"

namespace twofold {

struct SavedCell {
    Vector2Int position;
    BigNumber _value;
};

struct SavedBoard {
    std::vector<SavedCell> Items;

    std::string ToJson() const;
    // nullopt for text that is not the saved form. The length is checked by the board.
    static std::optional<SavedBoard> FromJson(const std::string& text);
    // Why this cannot be a board of that size as the game leaves one ("" when it can): a record off
    // the grid, a block not in its own slot, a value that is not a block, a block above an empty slot.
    std::string CheckWhole(int32_t width, int32_t height) const;
};

// The queue shown with a saved board, head first: {"Items": [{"Value", "exponent"}, ...]}. Stored
// beside the board and replaced with it, so a reopened game deals the blocks the player last saw.
struct SavedQueue {
    std::vector<BigNumber> Items;

    std::string ToJson() const;
    // nullopt for text that is not the saved form or holds a value that is not a block.
    static std::optional<SavedQueue> FromJson(const std::string& text);
};

}  // namespace twofold
