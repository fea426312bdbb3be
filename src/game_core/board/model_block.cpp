#include "game_core/board/model_block.h"

#include <cstring>

namespace twofold {

namespace {
constexpr size_t kReserve = 64;  // blocks; a board holds 35 and a few on their way
}

BlockTable::BlockTable() : index_(2 * kReserve) {
    blocks_.reserve(kReserve);
}

void BlockTable::Index(BlockId id, uint32_t slot) {
    size_t b = Bucket(id);
    while (index_[b].id != 0) b = (b + 1) & (index_.size() - 1);
    index_[b] = {id, slot};
}

void BlockTable::Grow() {
    std::vector<Entry> old(index_.size() * 2);
    old.swap(index_);
    for (const Entry& e : old)
        if (e.id != 0) Index(e.id, e.slot);
}

void BlockTable::Insert(const ModelBlock& block) {
    if (2 * (count_ + 1) > index_.size()) Grow();
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        blocks_[slot] = block;
    } else {
        slot = static_cast<uint32_t>(blocks_.size());
        blocks_.push_back(block);
    }
    Index(block.id, slot);
    ++count_;
}

void BlockTable::Erase(BlockId id) {
    if (id == 0) return;
    const size_t mask = index_.size() - 1;
    size_t b = Bucket(id);
    while (index_[b].id != id) {
        if (index_[b].id == 0) return;
        b = (b + 1) & mask;
    }
    blocks_[index_[b].slot].id = 0;
    free_.push_back(index_[b].slot);
    --count_;
    // Backward-shift deletion: the entries after the hole that would no longer be found move up.
    for (size_t next = (b + 1) & mask; index_[next].id != 0; next = (next + 1) & mask) {
        const size_t home = Bucket(index_[next].id);
        // `next` may move into the hole when its home bucket is not between the hole and it.
        if (((next - home) & mask) >= ((next - b) & mask)) {
            index_[b] = index_[next];
            b = next;
        }
    }
    index_[b] = {};
}

void BlockTable::Clear() {
    // An all-zero entry is an empty bucket.
    std::memset(static_cast<void*>(index_.data()), 0, index_.size() * sizeof(Entry));
    blocks_.clear();
    free_.clear();
    count_ = 0;
}

void BlockTable::CopyFrom(const BlockTable& other) {
    blocks_ = other.blocks_;  // the storage kept, as it is large enough
    free_ = other.free_;
    index_ = other.index_;
    count_ = other.count_;
}

}  // namespace twofold
