#include "engine/core/component_cast.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::detail {
namespace {

// Every table's slots, of every thread. Never destroyed: a component looked up while statics are
// torn down at exit still finds its table.
struct SlotBlocks {
    std::mutex mutex;
    std::vector<std::unique_ptr<CastAnswers::Entry[]>> blocks;
};
SlotBlocks& Blocks() {
    static auto* blocks = new SlotBlocks;
    return *blocks;
}

void Insert(CastAnswers& t, const std::type_info* type, std::ptrdiff_t offset) {
    size_t i = t.First(type);
    while (t.slots[i].type && t.slots[i].type != type) i = (i + 1) & t.mask;
    if (!t.slots[i].type) ++t.used;
    t.slots[i] = {type, offset};
}

}  // namespace

void CastAnswers::Remember(const std::type_info* type, std::ptrdiff_t offset) {
    const size_t size = slots ? mask + 1 : 0;
    if ((used + 1) * 2 > size) {
        const size_t grown = size ? size * 2 : 32;
        auto block = std::make_unique<Entry[]>(grown);  // value-initialised: every type null
        Entry* old = slots;
        slots = block.get();
        mask = grown - 1;
        shift = 64 - std::countr_zero(grown);
        used = 0;
        for (size_t i = 0; i < size; ++i)
            if (old[i].type) Insert(*this, old[i].type, old[i].offset);
        SlotBlocks& all = Blocks();
        const std::lock_guard lock(all.mutex);
        if (old)
            std::erase_if(all.blocks, [old](const std::unique_ptr<Entry[]>& b) { return b.get() == old; });
        all.blocks.push_back(std::move(block));
    }
    Insert(*this, type, offset);
}

}  // namespace engine::detail
