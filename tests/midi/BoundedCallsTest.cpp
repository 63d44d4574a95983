#include "midi/BoundedCalls.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace
{

// A call that waits until the test lets it go, as a call waits on a server
// that hangs; its state tells on which thread it was dropped.
struct Gate {
    std::mutex mutex;
    std::condition_variable wake;
    bool open = false;

    void pass()
    {
        std::unique_lock<std::mutex> hold(mutex);
        wake.wait(hold, [this] { return open; });
    }
    void letThrough()
    {
        {
            std::lock_guard<std::mutex> hold(mutex);
            open = true;
        }
        wake.notify_all();
    }
};

struct State {
    explicit State(std::atomic<std::thread::id> &droppedOn) : droppedOn(droppedOn) {}
    ~State() { droppedOn = std::this_thread::get_id(); }
    std::atomic<std::thread::id> &droppedOn;
    int calls = 0;
};

} // namespace

// A call that ends in time hands its state back; one that does not is left
// to its thread, with its state, which is dropped there once it has ended,
// never on the caller's thread. Meanwhile the calls after it are refused at
// once without running, their states dropped there too, after it; once it
// has ended, calls run again.
TEST(BoundedCalls, ACallPastItsBoundKeepsItsStateOnItsThreadAndHoldsTheCallsAfter)
{
    BoundedCalls calls;
    calls.setLimitMs(100);
    std::atomic<std::thread::id> droppedOn;
    const std::thread::id caller = std::this_thread::get_id();

    auto state = std::make_shared<State>(droppedOn);
    ASSERT_TRUE(calls.call<State>(state, [](State &s) { ++s.calls; }));
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->calls, 1);
    EXPECT_FALSE(calls.held());

    Gate gate;
    auto held = std::make_shared<State>(droppedOn);
    EXPECT_FALSE(calls.call<State>(held, [&gate](State &s) {
        gate.pass();
        ++s.calls;
    }));
    EXPECT_EQ(held, nullptr);
    EXPECT_TRUE(calls.held());

    std::atomic<std::thread::id> refusedDroppedOn;
    auto refused = std::make_shared<State>(refusedDroppedOn);
    bool ran = false;
    EXPECT_FALSE(calls.call<State>(refused, [&ran](State &) { ran = true; }));
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(droppedOn.load(), std::thread::id());

    gate.letThrough();
    ASSERT_TRUE(calls.waitUntilFree(20000));
    EXPECT_FALSE(ran);
    EXPECT_NE(droppedOn.load(), std::thread::id());
    EXPECT_NE(droppedOn.load(), caller);
    EXPECT_EQ(refusedDroppedOn.load(), droppedOn.load());

    ASSERT_TRUE(calls.call<State>(state, [](State &s) { ++s.calls; }));
    EXPECT_EQ(state->calls, 2);
}

// Calls that go (the session's end) while a call is held leave it to end on
// its own: nothing waits for it.
TEST(BoundedCalls, GoingWhileACallIsHeldWaitsForNothing)
{
    Gate gate;
    std::atomic<std::thread::id> droppedOn;
    {
        BoundedCalls calls;
        calls.setLimitMs(50);
        auto held = std::make_shared<State>(droppedOn);
        EXPECT_FALSE(calls.call<State>(held, [&gate](State &) { gate.pass(); }));
    }
    EXPECT_EQ(droppedOn.load(), std::thread::id());
    gate.letThrough();
    // The thread drops the state as it ends: waited for through it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return droppedOn.load() != std::thread::id(); }, 20000));
}
