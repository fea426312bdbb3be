#pragma once
// Timed routines as C++20 coroutines. A routine is written as a function returning Routine (or
// Coroutine<T> for one that produces a value) and waits with
//     co_await NextFrame();            // resume next frame
//     co_await Seconds(0.05f);         // scaled game time
//     co_await SecondsRealtime(1.0f);  // unscaled time, runs while the game is paused
//     auto ready = WaitUntil([&]{ ... });
//     co_await ready;                  // checked once per frame
//     co_await otherRoutine();         // runs the inner routine to its end first
//     T value = co_await task;         // a Task<T> (a named one) from a worker or another routine
// Awaitables that own state are awaited as named objects, and a routine called with arguments
// that own something is made before the co_await (auto inner = Load(path); co_await std::move(inner);)
// because GCC 12 destroys the temporaries of a co_await expression twice.
// It is started through Component::StartCoroutine and belongs to that component: it stops, and
// its frame is freed, when the component is disabled or destroyed. Game code throws nothing, so
// an exception escaping a routine ends the program.
#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

// The result of an asynchronous step, shared between producer and pollers. The producer may be
// another thread.
template <class T>
class Task {
  public:
    struct State {
        std::mutex mutex;
        std::atomic<bool> done{false};
        std::optional<T> value;
    };
    Task() : state_(std::make_shared<State>()) {}
    bool IsCompleted() const { return state_->done.load(std::memory_order_acquire); }
    // Only meaningful once IsCompleted().
    T Result() const {
        std::lock_guard lock(state_->mutex);
        return *state_->value;
    }
    void SetResult(T value) const {
        {
            std::lock_guard lock(state_->mutex);
            state_->value = std::move(value);
        }
        state_->done.store(true, std::memory_order_release);
    }
    static Task FromResult(T value) {
        Task t;
        t.SetResult(std::move(value));
        return t;
    }

  private:
    std::shared_ptr<State> state_;
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, ScaledUntil, RealUntil, Predicate, Child } kind = Kind::NextFrame;
    double until = 0;
    int64_t afterFrame = 0;
    std::function<bool()> predicate;
};

namespace detail {
struct PromiseBase {
    RoutineWait wait;
    std::coroutine_handle<> child;  // inner routine being awaited
    PromiseBase* childPromise = nullptr;
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    // A routine stopped while it awaited an inner one frees the inner frame too.
    ~PromiseBase() {
        if (child) child.destroy();
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() { std::terminate(); }
};
}  // namespace detail

struct NextFrame {};
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
};
struct SecondsRealtime {
    float seconds;
    explicit SecondsRealtime(float s) : seconds(s) {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
};

// Reads of the active scene's clock, defined with the scheduler.
double RoutineScaledNow();
double RoutineRealNow();
int64_t RoutineFrame();

template <class T>
class Coroutine;

using Routine = Coroutine<void>;

template <class Derived>
struct PromiseAwaits : detail::PromiseBase {
    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };
    Suspend await_transform(NextFrame) {
        wait = {RoutineWait::Kind::NextFrame, 0, RoutineFrame(), {}};
        return {};
    }
    Suspend await_transform(Seconds s) {
        wait = {RoutineWait::Kind::ScaledUntil, RoutineScaledNow() + s.seconds, 0, {}};
        return {};
    }
    Suspend await_transform(SecondsRealtime s) {
        wait = {RoutineWait::Kind::RealUntil, RoutineRealNow() + s.seconds, 0, {}};
        return {};
    }
    // GCC 12 destroys the temporaries of a co_await expression twice (a lambda capture that owns
    // something is freed twice). Awaitables that own state are therefore awaited only as named
    // objects; the deleted overloads turn `co_await WaitUntil(...)` into a compile error.
    Suspend await_transform(WaitUntil&&) = delete;
    Suspend await_transform(WaitWhile&&) = delete;
    template <class T>
    Suspend await_transform(Task<T>&&) = delete;
    Suspend await_transform(const WaitUntil& w) {
        wait = {RoutineWait::Kind::Predicate, 0, 0, w.predicate};
        return {};
    }
    Suspend await_transform(const WaitWhile& w) {
        wait = {RoutineWait::Kind::Predicate, 0, 0, [p = w.predicate] { return !p(); }};
        return {};
    }
    template <class T>
    auto await_transform(const Task<T>& task) {
        struct Awaiter {
            Task<T> task;
            bool await_ready() const noexcept { return task.IsCompleted(); }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            T await_resume() const { return task.Result(); }
        };
        if (!task.IsCompleted())
            wait = {RoutineWait::Kind::Predicate, 0, 0, [task] { return task.IsCompleted(); }};
        return Awaiter{task};
    }
    template <class T>
    auto await_transform(Coroutine<T>&& inner);
};

template <class T>
class Coroutine {
  public:
    struct promise_type : PromiseAwaits<promise_type> {
        Task<T> task;
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        void return_value(T value) { task.SetResult(std::move(value)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    Task<T> GetTask() const { return handle_.promise().task; }
    // Gives up ownership of the frame as an untyped routine for the scheduler.
    Coroutine<void> AsRoutine() &&;
    Handle handle() const { return handle_; }
    Handle Release() { return std::exchange(handle_, {}); }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

template <>
class Coroutine<void> {
  public:
    struct promise_type : PromiseAwaits<promise_type> {
        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        void return_void() {}
    };

    Coroutine() = default;
    explicit Coroutine(std::coroutine_handle<promise_type> h) : handle_(h), promise_(&h.promise()) {}
    // Any routine frame, typed or not (its promise derives from PromiseBase).
    Coroutine(std::coroutine_handle<> h, detail::PromiseBase* p) : handle_(h), promise_(p) {}
    Coroutine(Coroutine&& o) noexcept
        : handle_(std::exchange(o.handle_, {})), promise_(std::exchange(o.promise_, nullptr)) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
            promise_ = std::exchange(o.promise_, nullptr);
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    bool done() const { return handle_.done(); }
    detail::PromiseBase& promise() const { return *promise_; }
    std::coroutine_handle<> handle() const { return handle_; }
    std::pair<std::coroutine_handle<>, detail::PromiseBase*> Release() {
        return {std::exchange(handle_, {}), std::exchange(promise_, nullptr)};
    }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
        promise_ = nullptr;
    }
    std::coroutine_handle<> handle_;
    detail::PromiseBase* promise_ = nullptr;
};

template <class T>
Coroutine<void> Coroutine<T>::AsRoutine() && {
    Handle h = Release();
    return Coroutine<void>(h, &h.promise());
}

template <class Derived>
template <class T>
auto PromiseAwaits<Derived>::await_transform(Coroutine<T>&& inner) {
    // The inner frame is owned by this promise until it finishes; the scheduler steps it and clears
    // `child` before resuming this routine, whose await_resume then frees the inner frame.
    std::coroutine_handle<> erased;
    detail::PromiseBase* innerPromise;
    using ResultTask = Task<std::conditional_t<std::is_void_v<T>, bool, T>>;
    std::optional<ResultTask> result;
    if constexpr (std::is_void_v<T>) {
        std::tie(erased, innerPromise) = inner.Release();
    } else {
        result = inner.GetTask();
        auto h = inner.Release();
        erased = h;
        innerPromise = &h.promise();
    }
    child = erased;
    childPromise = innerPromise;
    wait = {RoutineWait::Kind::Child, 0, 0, {}};
    struct Awaiter {
        std::coroutine_handle<> inner;
        std::optional<ResultTask> result;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        auto await_resume() const {
            std::coroutine_handle<> done = inner;  // a copy: libc++ 13 has no const destroy()
            done.destroy();
            if constexpr (!std::is_void_v<T>) return result->Result();
        }
    };
    return Awaiter{erased, std::move(result)};
}

// Identifies a running routine for StopCoroutine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
