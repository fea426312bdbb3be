#pragma once
// Callbacks that can be removed again later. A Delegate compares equal to another when both are
// bound to the same object and member function, or carry the same token; a plain lambda without a
// token compares equal only to itself (its copies).
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Identity of a callback: who it belongs to and which function it runs.
struct DelegateKey {
    const void* owner = nullptr;
    uint64_t function[2] = {0, 0};  // bytes of a member-function pointer, or a unique token
    constexpr bool operator==(const DelegateKey&) const = default;
};

uint64_t NextDelegateToken();

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
  public:
    Delegate() = default;

    // A free-standing callable; `token` lets the caller remove it later with an equal delegate.
    template <class F>
    static Delegate FromCallable(F&& f, uint64_t token = 0) {
        Delegate d;
        d.fn_ = std::forward<F>(f);
        d.key_.function[0] = token ? token : NextDelegateToken();
        return d;
    }

    // Bound to a member function; equal to every other delegate of the same object and function.
    template <class T>
    static Delegate Bind(T* object, R (T::*method)(Args...)) {
        Delegate d;
        d.fn_ = [object, method](Args... args) -> R {
            return (object->*method)(std::forward<Args>(args)...);
        };
        d.key_.owner = object;
        static_assert(sizeof(method) <= sizeof(d.key_.function));
        std::memcpy(d.key_.function, &method, sizeof(method));
        return d;
    }

    R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    bool operator==(const Delegate& o) const { return key_ == o.key_; }
    const DelegateKey& key() const { return key_; }

  private:
    std::function<R(Args...)> fn_;
    DelegateKey key_;
};

// A listener list replaced as a whole on every add or remove (copy on write, atomic swap), so a
// dispatch iterates a stable snapshot: listeners added meanwhile are not called, removed ones still
// are for this dispatch only. Listeners run in the order they were added.
template <class... Args>
class ListenerList {
  public:
    using Callback = Delegate<void(Args...)>;
    using Snapshot = std::shared_ptr<const std::vector<Callback>>;

    ListenerList() : list_(std::make_shared<const std::vector<Callback>>()) {}
    ListenerList(const ListenerList& o) : list_(o.list_.load()) {}
    ListenerList& operator=(const ListenerList& o) {
        list_.store(o.list_.load());
        return *this;
    }

    // Adding an empty callback does nothing, as adding null to an event does.
    void Add(Callback cb) {
        if (!cb) return;
        Snapshot old = list_.load();
        for (;;) {
            auto next = std::make_shared<std::vector<Callback>>(*old);
            next->push_back(cb);
            if (list_.compare_exchange_weak(old, Snapshot(std::move(next)))) return;
        }
    }
    // Adds a lambda and returns the delegate that removes it again.
    template <class F>
    Callback Add(F&& f) {
        Callback cb = Callback::FromCallable(std::forward<F>(f));
        Add(cb);
        return cb;
    }
    // Removes the most recently added listener equal to `cb` (as removing a handler from a
    // multicast event does); returns whether one was found.
    bool Remove(const Callback& cb) {
        Snapshot old = list_.load();
        for (;;) {
            size_t i = old->size();
            while (i > 0 && !((*old)[i - 1] == cb)) --i;
            if (i == 0) return false;
            auto next = std::make_shared<std::vector<Callback>>(*old);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i - 1));
            if (list_.compare_exchange_weak(old, Snapshot(std::move(next)))) return true;
        }
    }
    // Swaps the listener added under `token` (none the first time) for `f`; the others stay.
    template <class F>
    void Replace(uint64_t token, F&& f) {
        Remove(Callback::FromCallable([](Args...) {}, token));
        Add(Callback::FromCallable(std::forward<F>(f), token));
    }
    void Clear() { list_.store(std::make_shared<const std::vector<Callback>>()); }
    bool Contains(const Callback& cb) const {
        Snapshot s = list_.load();
        for (const auto& c : *s)
            if (c == cb) return true;
        return false;
    }
    size_t Count() const { return list_.load()->size(); }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) const {
        Snapshot s = list_.load();
        for (const auto& cb : *s) cb(args...);
    }
    Snapshot GetSnapshot() const { return list_.load(); }

  private:
    std::atomic<Snapshot> list_;
};

}  // namespace engine
