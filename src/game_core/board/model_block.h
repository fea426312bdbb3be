#pragma once
// A block of the board model, and the table that holds a board's blocks by id.
#include <cstdint>
#include <vector>

#include "base/numbers/big_number.h"
#include "game_core/board/board_event.h"
#include "game_core/board/vector2_int.h"

namespace twofold {

struct ModelBlock {
    enum class State { Ready = 0, Drop = 1, Merged = 2 };
    BlockId id = 0;
    BigNumber value;
    Vector2Int position;
    State state = State::Ready;
};

// A board's blocks by id: a few dozen at most, in one flat array whose slots are reused, found
// through a small open-addressing index (ids are handed out one after the other, so they rarely
// share a bucket). A board copied over and over (a bot's trial shots) allocates nothing once it
// has held its most blocks. A block keeps its slot, and its address, while it lives (unless the
// table grows past its reserve).
class BlockTable {
  public:
    BlockTable();
    BlockTable(const BlockTable&) = delete;
    BlockTable& operator=(const BlockTable&) = delete;

    ModelBlock* Find(BlockId id) {
        const int slot = SlotOf(id);
        return slot < 0 ? nullptr : &blocks_[static_cast<size_t>(slot)];
    }
    const ModelBlock* Find(BlockId id) const { return const_cast<BlockTable*>(this)->Find(id); }
    bool Contains(BlockId id) const { return SlotOf(id) >= 0; }
    // `block.id` (not 0) must not be in the table.
    void Insert(const ModelBlock& block);
    void Erase(BlockId id);
    void Clear();
    // Becomes a copy of `other`: the same blocks under the same ids.
    void CopyFrom(const BlockTable& other);

  private:
    struct Entry {
        BlockId id = 0;  // 0: an empty bucket
        uint32_t slot = 0;
    };
    size_t Bucket(BlockId id) const { return static_cast<size_t>(id) & (index_.size() - 1); }
    // The slot holding `id`; -1 for none.
    int SlotOf(BlockId id) const {
        if (id == 0) return -1;
        for (size_t b = Bucket(id);; b = (b + 1) & (index_.size() - 1)) {
            if (index_[b].id == id) return static_cast<int>(index_[b].slot);
            if (index_[b].id == 0) return -1;
        }
    }
    void Index(BlockId id, uint32_t slot);
    void Grow();

    std::vector<ModelBlock> blocks_;  // a free slot has id 0
    std::vector<uint32_t> free_;
    std::vector<Entry> index_;  // a power of two, at least twice the blocks held
    size_t count_ = 0;
};

}  // namespace twofold
