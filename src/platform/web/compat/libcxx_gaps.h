/*
 * Adds templates, overloads and a specialization to namespace std, so game code can use the
 * standard spellings. The number conversions hold no logic here and pass their arguments on to
 * engine::float_chars, while the atomic keeps one plain shared_ptr and reaches it through the
 * library's free functions. Outside an Emscripten C++ compile the header is empty.
 */
#pragma once
// What the browser's C++ library (libc++ 13) lacks of C++20 and the game uses: std::bit_cast,
// floating-point to_chars/from_chars and std::atomic<std::shared_ptr>. The web build includes
// this file first in every file; the native build never sees it.
#if defined(__EMSCRIPTEN__) && defined(__cplusplus)
#include <atomic>
#include <charconv>
#include <memory>
#include <type_traits>

#include "engine/text/float_chars.h"

namespace std {

// The constraint drops mismatched sizes from overload resolution: float to uint32_t is 4 bytes to
// 4 and fits, double to uint32_t is 8 to 4 and does not.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

// clang-format off
inline to_chars_result to_chars(char* f, char* l, double v) { return engine::float_chars::ToChars(f, l, v); }
// Without a float overload the value would widen to double first, and 0.1f widened is
// 0.10000000149011612.
inline to_chars_result to_chars(char* f, char* l, float v) { return engine::float_chars::ToChars(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt) { return engine::float_chars::ToChars(f, l, v, fmt); }
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt) { return engine::float_chars::ToChars(f, l, v, fmt); }
inline to_chars_result to_chars(char* f, char* l, double v, chars_format fmt, int p) { return engine::float_chars::ToChars(f, l, v, fmt, p); }
inline to_chars_result to_chars(char* f, char* l, float v, chars_format fmt, int p) { return engine::float_chars::ToChars(f, l, v, fmt, p); }
inline from_chars_result from_chars(const char* f, const char* l, double& v, chars_format fmt = chars_format::general) { return engine::float_chars::FromChars(f, l, v, fmt); }
// A float variable cannot bind to double&, so reading one needs its own overload.
inline from_chars_result from_chars(const char* f, const char* l, float& v, chars_format fmt = chars_format::general) { return engine::float_chars::FromChars(f, l, v, fmt); }
// clang-format on

// The page has one thread, so the shared pointer's own atomic free functions are enough.
template <class T>
struct atomic<shared_ptr<T>> {
    using value_type = shared_ptr<T>;
    atomic() noexcept = default;
    atomic(shared_ptr<T> desired) noexcept : p_(std::move(desired)) {}
    atomic(const atomic&) = delete;
    // Assigning a shared_ptr with = does not compile either, as it converts to an atomic and picks
    // this deleted operator; writes go through store or exchange.
    void operator=(const atomic&) = delete;
    // The memory order is accepted to match the standard signature but ignored, here and below.
    shared_ptr<T> load(memory_order = memory_order_seq_cst) const noexcept { return atomic_load(&p_); }
    operator shared_ptr<T>() const noexcept { return load(); }
    void store(shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
        atomic_store(&p_, std::move(desired));
    }
    shared_ptr<T> exchange(shared_ptr<T> desired, memory_order = memory_order_seq_cst) noexcept {
        return atomic_exchange(&p_, std::move(desired));
    }
    bool compare_exchange_weak(shared_ptr<T>& expected, shared_ptr<T> desired,
                               memory_order = memory_order_seq_cst) noexcept {
        return atomic_compare_exchange_weak(&p_, &expected, std::move(desired));
    }
    // Pointers match when they hold the same address and share ownership. On a mismatch p_ stays
    // as it is and expected receives its current value, ready for a retry.
    bool compare_exchange_strong(shared_ptr<T>& expected, shared_ptr<T> desired,
                                 memory_order = memory_order_seq_cst) noexcept {
        return atomic_compare_exchange_strong(&p_, &expected, std::move(desired));
    }

  private:
    shared_ptr<T> p_;
};

}  // namespace std
#endif
