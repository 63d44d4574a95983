#pragma once

#include <functional>
#include <memory>

// Calls that can wait on another program for as long as it hangs (a MIDI
// server that is stopped or dead-locked answers no request) run here, on a
// thread of their own, one after the other in the order made, while the
// caller waits for each at most a limit. The calls a caller gave up on run on
// to their end on that thread; nothing they touch is freed under them, nor
// used again by the caller.
//
// While a call the caller gave up on has not ended, the thread is held:
// every later call is refused at once, without running, until it ends. What
// a call touches (its state) is then the thread's, and is dropped there once
// the held call has ended: its destructor is where what the call opened is
// let go, on the same thread as every other call, so opens and closes stay
// one after the other.
class BoundedCalls
{
  public:
    BoundedCalls();
    // An idle thread is ended and joined; a held one is left to end on its
    // own with what it holds.
    ~BoundedCalls();
    BoundedCalls(const BoundedCalls &) = delete;
    BoundedCalls &operator=(const BoundedCalls &) = delete;

    // Runs work(*state) on the thread and waits at most limitMs() for it to
    // end: true when it ended in time, the state back with the caller. False
    // when it did not, or when the thread was held and it never ran: state
    // is then null, the thread's to drop once work has ended. work must own
    // nothing of its own: what it touches is in the state.
    template <typename State> bool call(std::shared_ptr<State> &state, std::function<void(State &)> work)
    {
        std::shared_ptr<void> held = std::move(state);
        State *const s = static_cast<State *>(held.get());
        if (!run([s, work = std::move(work)] { work(*s); }, held))
            return false;
        state = std::static_pointer_cast<State>(std::move(held));
        return true;
    }

    // Whether a call the caller gave up on has not ended yet.
    bool held() const;
    // Waits at most ms until the thread is no longer held; true once it is.
    bool waitUntilFree(int ms) const;

    // How long a caller waits for a call: long enough for a server that
    // answers on a loaded machine, short enough that a user who chose a
    // port, or quits, sees the editor go on.
    static constexpr int DefaultLimitMs = 5000;
    int limitMs() const;
    void setLimitMs(int ms);

  private:
    bool run(std::function<void()> work, std::shared_ptr<void> &held);
    struct Shared;
    std::shared_ptr<Shared> shared_;
};
