// Comparable delegates and copy-on-write listener lists.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/delegate/delegate.h"

namespace {

using engine::Delegate;
using engine::ListenerList;

// Records who was called and with what in one number: tag 2 called with 5 gives 205. The vector
// belongs to the test and must outlive the listener.
struct Listener {
    std::vector<int>* seen;
    int tag;
    void On(int v) { seen->push_back(tag * 100 + v); }
    void Other(int) {}
};

TEST(DelegateTest, BoundDelegatesCompareByObjectAndFunction) {
    std::vector<int> seen;
    Listener a{&seen, 1}, b{&seen, 2};
    using D = Delegate<void(int)>;
    // Two separate binds of the same object and function are equal, so a caller can remove a
    // listener without having kept the delegate.
    EXPECT_EQ(D::Bind(&a, &Listener::On), D::Bind(&a, &Listener::On));
    EXPECT_FALSE(D::Bind(&a, &Listener::On) == D::Bind(&b, &Listener::On));
    EXPECT_FALSE(D::Bind(&a, &Listener::On) == D::Bind(&a, &Listener::Other));
    // A wrapped callable equals its own copies but not another wrapping of a lambda that looks the
    // same. An explicit token, 77 below, makes separate wrappings equal.
    auto lambda = D::FromCallable([](int) {});
    auto copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_FALSE(lambda == D::FromCallable([](int) {}));
    EXPECT_EQ(D::FromCallable([](int) {}, 77), D::FromCallable([](int) {}, 77))
        << "same token, same listener";
}

TEST(ListenerListTest, CallsInOrderAndRemovesTheLastEqualOne) {
    std::vector<int> seen;
    Listener a{&seen, 1}, b{&seen, 2};
    ListenerList<int> list;
    using D = ListenerList<int>::Callback;
    list.Add(D::Bind(&a, &Listener::On));
    list.Add(D::Bind(&b, &Listener::On));
    list.Add(D::Bind(&a, &Listener::On));
    list.Invoke(5);
    EXPECT_EQ(seen, (std::vector<int>{105, 205, 105}));
    // From a, b, a the last a goes, which leaves 101, 201. Removing the first one would give 201,
    // 101.
    EXPECT_TRUE(list.Remove(D::Bind(&a, &Listener::On)));
    seen.clear();
    list.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{101, 201}));
    EXPECT_FALSE(list.Remove(D::FromCallable([](int) {})));
}

TEST(ListenerListTest, ChangesDuringDispatchApplyToTheNextDispatch) {
    ListenerList<> list;
    std::vector<std::string> seen;
    // Declared before the first listener, which captures it by reference, and filled in before the
    // first dispatch reads it.
    ListenerList<>::Callback second;
    list.Add([&] {
        seen.push_back("first");
        list.Remove(second);                       // removed meanwhile: still called this time
        list.Add([&] { seen.push_back("new"); });  // added meanwhile: not called this time
    });
    second = list.Add([&] { seen.push_back("second"); });
    list.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    seen.clear();
    // The first listener runs again and adds another "new", which this dispatch does not call
    // either, so only one shows up.
    list.Invoke();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "new"}));
}

TEST(ListenerListTest, ConcurrentAddsLoseNothing) {
    ListenerList<> list;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) list.Add([] {});
        });
    for (auto& t : threads) t.join();
    // Four threads with 250 adds each. If two threads replaced the list from the same old copy,
    // one add would vanish and the count would fall below 1000.
    EXPECT_EQ(list.Count(), 1000u);
}

}  // namespace
