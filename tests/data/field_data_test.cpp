/*
 * Exercises single fields apart from any store: default and set state, listeners, cloning and
 * copying. A field counts as set once it is written, and until then it answers with its default.
 * Each write tells the listeners, even when the value stays the same, while a reset is silent.
 * Most checks therefore compare the whole list of values a listener heard, which shows missing and
 * surplus calls alike.
 */
#include "data/field_data.h"

#include <gtest/gtest.h>

using namespace twofold;  // NOLINT(google-build-using-namespace)

using namespace Kelvor::Data;

namespace {
// Records every value a listener was told.
template <class T>
struct Recorder {
    std::vector<T> seen;
    void On(T v) { seen.push_back(v); }
    // Each call builds a new delegate for the same object and method, and these compare equal.
    // That is how a test can remove a listener without keeping the delegate it added. The recorder
    // must stay in place while it is registered.
    engine::Delegate<void(T)> Callback() { return engine::Delegate<void(T)>::Bind(this, &Recorder::On); }
};
}  // namespace

TEST(SaveField, UnsetReadsDefaultAndResetsHeldValue) {
    SaveInt f("Coin", 100);
    f._data = 5;  // a stale held value
    EXPECT_EQ(f.data(), 100);
    // Reading an unset field has a side effect: the stale 5 is overwritten with the default.
    EXPECT_EQ(f._data, 100);
    EXPECT_FALSE(f.isChanged());
}

TEST(SaveField, EveryWriteNotifiesAndResetTellsNobody) {
    SaveInt f("Coin", 100);
    Recorder<int32_t> r;
    f.AddListener(r.Callback());
    f.setData(7);
    f.setData(7);  // same value: told again
    EXPECT_EQ(r.seen, (std::vector<int32_t>{7, 7}));
    f.Reset();
    EXPECT_FALSE(f.isChanged());
    EXPECT_EQ(f.data(), 100);
    // Unlike Reset, this writes the default as a real value: the field becomes set and the
    // listener hears 100.
    f.SetDefault();
    EXPECT_TRUE(f.isChanged());
    EXPECT_EQ(r.seen, (std::vector<int32_t>{7, 7, 100}));
    f.setIsChanged(true);  // rewriting true tells again
    f.setIsChanged(false);
    // Three calls from before plus one for the rewritten true; switching to false adds none.
    EXPECT_EQ(r.seen.size(), 4u);
}

TEST(FieldData, ListenerAddedTwiceIsCalledTwiceAndRemovedOnceAtATime) {
    SaveString f("bg", "a");
    Recorder<std::string> r, other;
    f.AddListener(r.Callback());
    f.AddListener(other.Callback());
    f.AddListener(r.Callback());
    f.setData("x");
    EXPECT_EQ(r.seen.size(), 2u);
    // The list is r, other, r. Taking the last r leaves r, other, so each still hears the next
    // write once.
    f.RemoveListener(r.Callback());  // the later occurrence goes: order is r, other
    std::vector<std::string> order;
    f.AddListener(
        engine::Delegate<void(std::string)>::FromCallable([&](std::string) { order.push_back("tail"); }));
    f.setData("y");
    EXPECT_EQ(r.seen.size(), 3u);
    EXPECT_EQ(other.seen.size(), 2u);
    f.RemoveListener(r.Callback());
    f.RemoveListener(r.Callback());  // not there any more: nothing happens
    f.setData("z");
    EXPECT_EQ(r.seen.size(), 3u);
    EXPECT_EQ(other.seen.size(), 3u);
}

TEST(FieldData, ListenerChangesDuringANotificationApplyFromTheNext) {
    SaveInt f("n", 0);
    int lateCalls = 0, selfCalls = 0;
    auto late = engine::Delegate<void(int32_t)>::FromCallable([&](int32_t) { ++lateCalls; });
    engine::Delegate<void(int32_t)> self;
    self = engine::Delegate<void(int32_t)>::FromCallable(
        [&](int32_t) {
            // The first write reaches only this listener, which swaps itself for the late one
            // while the notification is running. The late one must not hear that write, and from
            // the second write on it is the only one called.
            ++selfCalls;
            f.RemoveListener(self);
            f.AddListener(late);
        },
        77);
    f.AddListener(self);
    f.setData(1);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 0);
    f.setData(2);
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(lateCalls, 1);
}

TEST(FieldData, CloneIsAPlainSetCopyWithoutListeners) {
    SaveBigNumber f("HiScore", BigNumber(1, 0));
    Recorder<BigNumber> r;
    f.AddListener(r.Callback());
    f.setData(BigNumber(12.5, 3));
    auto clone = f.Clone();
    auto* plain = dynamic_cast<FieldBigNumber*>(clone.get());
    ASSERT_NE(plain, nullptr);
    // The clone has the plain field type, not the saving one it was made from.
    EXPECT_EQ(dynamic_cast<SaveBigNumber*>(clone.get()), nullptr);
    EXPECT_EQ(plain->id(), "HiScore");
    EXPECT_EQ(plain->data(), BigNumber(12.5, 3));
    EXPECT_TRUE(plain->isChanged());
    EXPECT_EQ(plain->last, BigNumber());
    EXPECT_EQ(plain->ListenerCount(), 0u);
}

TEST(FieldData, CopyChecksTheValueTypeAndTakesAnUnsetSourcesDefault) {
    SaveInt target("a", 1), unsetSource("b", 42);
    SaveFloat wrong("c", 1.5f);
    Recorder<int32_t> r;
    target.AddListener(r.Callback());
    // A source of another value type is refused before anything changes: id, value and listeners
    // are left as they were.
    EXPECT_FALSE(target.Copy(wrong));
    EXPECT_EQ(target.id(), "a");
    EXPECT_TRUE(r.seen.empty());
    // The source was never set, so its default of 42 is taken. The target takes over the id too,
    // counts as set afterwards and tells its listener.
    EXPECT_TRUE(target.Copy(unsetSource));
    EXPECT_EQ(target.id(), "b");
    EXPECT_EQ(target.data(), 42);
    EXPECT_TRUE(target.isChanged());
    EXPECT_EQ(r.seen, (std::vector<int32_t>{42}));
}
