#pragma once
// dynamic_cast<T*> of a component, with the answer for each concrete type remembered. Every frame
// the game asks the components of many objects for a type; a failing dynamic_cast compares the
// type names character by character (they are not merged): a quarter of a headless game.
// For one concrete type the cast is always null or the same offset from the component, so a
// first real dynamic_cast per (concrete type, T) tells every later one.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace engine {
namespace detail {

// The answers of one kind of cast, by concrete type: an open-addressed table, at most half full,
// that grows as types arrive (a game has over a hundred component types). Plain data, so a
// thread's table needs no guard or clean-up on the lookup path; its slots belong to a list that
// lives as long as the process (a thread's table is kept after the thread ends).
struct CastAnswers {
    static constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
    struct Entry {
        const std::type_info* type;
        std::ptrdiff_t offset;  // kNotA: the cast fails
    };
    Entry* slots = nullptr;  // mask + 1 of them, a power of two
    size_t mask = 0;
    size_t used = 0;
    int shift = 64;  // 64 - log2(mask + 1): the top bits of the hash pick the first slot

    size_t First(const std::type_info* type) const {
        return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> shift);
    }
    void Remember(const std::type_info* type, std::ptrdiff_t offset);
};

}  // namespace detail

template <class T, class From>
T* ComponentCast(From* from) {
    if (!from) return nullptr;
    // Per thread: a headless test may run a scene on another thread.
    thread_local detail::CastAnswers answers;
    const std::type_info* type = &typeid(*from);
    std::ptrdiff_t offset = 0;
    bool known = false;
    if (answers.slots)
        for (size_t i = answers.First(type); answers.slots[i].type; i = (i + 1) & answers.mask)
            if (answers.slots[i].type == type) {
                offset = answers.slots[i].offset;
                known = true;
                break;
            }
    if (!known) {
        T* cast = dynamic_cast<T*>(from);
        offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from)
                      : detail::CastAnswers::kNotA;
        answers.Remember(type, offset);
    }
    if (offset == detail::CastAnswers::kNotA) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(from) + offset);
}

}  // namespace engine
