/*
 * Keeps the table that turns an ObjectId back into a live object: the constructor claims a slot,
 * the destructor empties it, and Find checks index and generation. The table has no lock, so calls
 * must not overlap between threads.
 */
#include "engine/core/object.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

// Slot 0 is never used so that a zero id means "none".
struct Registry {
    std::vector<Object*> objects{nullptr};
    std::vector<uint32_t> generations{0};
    std::vector<uint32_t> free_slots;
    size_t live = 0;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

Object::Object() {
    Registry& r = registry();
    uint32_t index;
    if (!r.free_slots.empty()) {
        index = r.free_slots.back();
        r.free_slots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.objects.size());
        r.objects.push_back(nullptr);
        r.generations.push_back(0);
    }
    r.objects[index] = this;
    // A new slot 5 gives {5, 1} and its next use {5, 2}, so Find rejects the old id.
    id_ = {index, ++r.generations[index]};
    ++r.live;
}

Object::~Object() {
    Registry& r = registry();
    r.objects[id_.index] = nullptr;
    r.free_slots.push_back(id_.index);
    --r.live;
}

Object* Object::Find(ObjectId id) {
    const Registry& r = registry();
    if (id.index == 0 || id.index >= r.objects.size()) return nullptr;
    if (r.generations[id.index] != id.generation) return nullptr;
    // Null while the slot is empty but not yet reused, when the generation still matches.
    return r.objects[id.index];
}

size_t Object::LiveCount() {
    return registry().live;
}

}  // namespace engine
