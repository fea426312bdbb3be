#pragma once
// A board column, 0 (left) to 4 (right): the one meaning of "where a shot goes". Outside input (a
// tap, a script line, a key) becomes a Column through Of, which refuses what is off the board; code
// that already knows its index (a loop over the columns, a test) names it with Column(i).
#include <optional>

#include "engine/log/expect.h"

namespace twofold {

class Column {
  public:
    static constexpr int kCount = 5;

    explicit Column(int index) : index_(index) {
        if (!TWOFOLD_EXPECT(index >= 0 && index < kCount, "a column is 0..4")) index_ = 0;
    }
    static std::optional<Column> Of(int index) {
        if (index < 0 || index >= kCount) return std::nullopt;
        return Column(index);
    }

    int index() const { return index_; }
    bool operator==(const Column&) const = default;

  private:
    int index_;
};

}  // namespace twofold
