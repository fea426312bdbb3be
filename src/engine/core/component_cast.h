#pragma once
// dynamic_cast<T*> of a component, with the answer for each concrete type remembered. Every frame
// the game asks the components of many objects for a type; a failing dynamic_cast compares the
// type names character by character (they are not merged): a quarter of a headless game.
// For one concrete type the cast is always null or the same offset from the component, so a
// first real dynamic_cast per (concrete type, T) tells every later one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

template <class T, class From>
T* ComponentCast(From* from) {
    if (!from) return nullptr;
    constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
    struct Known {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    // Per thread (a headless test may run a scene on another thread): the answers for the last
    // concrete types seen in slots picked by address, then all of them.
    thread_local std::array<Known, 64> recent{};
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> all;
    const std::type_info* type = &typeid(*from);
    Known& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
    if (slot.type != type) {
        auto it = all.find(type);
        if (it == all.end()) {
            T* cast = dynamic_cast<T*>(from);
            const std::ptrdiff_t offset =
                cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from) : kNotA;
            it = all.emplace(type, offset).first;
        }
        slot = {type, it->second};
    }
    if (slot.offset == kNotA) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(from) + slot.offset);
}

}  // namespace engine
