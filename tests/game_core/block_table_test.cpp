// The board's block table against a std::map doing the same inserts, erases, clears and copies,
// with ids picked so that many share a bucket (and the index wraps round and grows).
#include "game_core/board/model_block.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using twofold::BlockId;
using twofold::BlockTable;
using twofold::ModelBlock;

void ExpectSame(const BlockTable& table, const std::map<BlockId, int>& expected, BlockId maxId) {
    for (BlockId id = 0; id <= maxId; ++id) {
        const ModelBlock* b = table.Find(id);
        const auto it = expected.find(id);
        ASSERT_EQ(b != nullptr, it != expected.end()) << "id " << id;
        if (b) {
            EXPECT_EQ(b->id, id);
            EXPECT_EQ(b->position.x, it->second) << "id " << id;
        }
    }
}

TEST(BlockTableTest, FindsWhatAMapOfTheSameChangesHolds) {
    std::mt19937 random(7);
    // Ids a multiple of the index's size apart land in one bucket; the top ones wrap round it.
    std::vector<BlockId> ids;
    for (BlockId base : {1, 2, 127, 128})
        for (BlockId k = 0; k < 40; ++k) ids.push_back(base + k * 128);
    BlockTable table, copy;
    std::map<BlockId, int> expected;
    const BlockId maxId = 128 + 39 * 128 + 1;
    for (int step = 0; step < 20000; ++step) {
        const BlockId id = ids[random() % ids.size()];
        const int what = static_cast<int>(random() % 100);
        if (what < 55 && !expected.count(id)) {
            const int tag = static_cast<int>(random() % 1000);
            table.Insert(ModelBlock{id, {}, {tag, 0}, ModelBlock::State::Ready});
            expected[id] = tag;
        } else if (what < 97) {
            table.Erase(id);
            expected.erase(id);
        } else if (what < 98) {
            table.Clear();
            expected.clear();
        } else {
            copy.CopyFrom(table);
            ExpectSame(copy, expected, maxId);
        }
        if (step % 97 == 0) ExpectSame(table, expected, maxId);
        if (HasFatalFailure()) return;
    }
    ExpectSame(table, expected, maxId);
}

}  // namespace
