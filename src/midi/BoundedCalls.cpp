#include "midi/BoundedCalls.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace
{

struct Task {
    std::function<void()> work;
    std::shared_ptr<void> state;
    bool ended = false;
    // The caller gave up on it (or it was refused): its state is the thread's.
    bool givenUp = false;
};

} // namespace

// Shared with the thread, which may outlive the object that made it.
struct BoundedCalls::Shared {
    mutable std::mutex mutex;
    std::condition_variable wake;
    mutable std::condition_variable ended;
    std::deque<std::shared_ptr<Task>> tasks;
    // Calls given up on that have not ended, their states not yet dropped.
    int givenUp = 0;
    bool stop = false;
    int limitMs = DefaultLimitMs;
    std::thread thread;

    void serve()
    {
        for (;;) {
            std::shared_ptr<Task> task;
            {
                std::unique_lock<std::mutex> hold(mutex);
                wake.wait(hold, [this] { return stop || !tasks.empty(); });
                if (tasks.empty())
                    return;
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            if (task->work)
                task->work();
            // What the work captured goes here, not on the caller's thread.
            task->work = nullptr;
            std::shared_ptr<void> dropped;
            bool givenUpTask = false;
            {
                std::lock_guard<std::mutex> hold(mutex);
                task->ended = true;
                givenUpTask = task->givenUp;
                if (givenUpTask)
                    dropped = std::move(task->state);
                ended.notify_all();
            }
            // Its destructor lets go what the call opened, and may itself
            // wait on the program that hangs: the thread is held until then.
            dropped.reset();
            if (givenUpTask) {
                std::lock_guard<std::mutex> hold(mutex);
                --givenUp;
                ended.notify_all();
            }
        }
    }
};

BoundedCalls::BoundedCalls() : shared_(std::make_shared<Shared>()) {}

BoundedCalls::~BoundedCalls()
{
    std::unique_lock<std::mutex> hold(shared_->mutex);
    shared_->stop = true;
    shared_->wake.notify_all();
    if (!shared_->thread.joinable())
        return;
    if (shared_->givenUp > 0) {
        // It ends once the held call has, and what it holds with it.
        shared_->thread.detach();
        return;
    }
    std::thread thread = std::move(shared_->thread);
    hold.unlock();
    thread.join();
}

bool BoundedCalls::run(std::function<void()> work, std::shared_ptr<void> &held)
{
    Shared &s = *shared_;
    auto task = std::make_shared<Task>();
    task->work = std::move(work);
    task->state = std::move(held);
    std::unique_lock<std::mutex> hold(s.mutex);
    if (!s.thread.joinable()) {
        // The thread keeps what it shares alive for as long as it runs.
        s.thread = std::thread([shared = shared_] { shared->serve(); });
    }
    if (s.givenUp > 0) {
        // Held: refused at once. Its state waits its turn on the thread.
        task->work = nullptr;
        task->givenUp = true;
        ++s.givenUp;
        s.tasks.push_back(std::move(task));
        s.wake.notify_all();
        return false;
    }
    s.tasks.push_back(task);
    s.wake.notify_all();
    if (s.ended.wait_for(hold, std::chrono::milliseconds(s.limitMs), [&task] { return task->ended; })) {
        held = std::move(task->state);
        return true;
    }
    task->givenUp = true;
    ++s.givenUp;
    return false;
}

bool BoundedCalls::held() const
{
    std::lock_guard<std::mutex> hold(shared_->mutex);
    return shared_->givenUp > 0;
}

bool BoundedCalls::waitUntilFree(int ms) const
{
    std::unique_lock<std::mutex> hold(shared_->mutex);
    return shared_->ended.wait_for(hold, std::chrono::milliseconds(ms),
                                   [this] { return shared_->givenUp == 0; });
}

int BoundedCalls::limitMs() const
{
    std::lock_guard<std::mutex> hold(shared_->mutex);
    return shared_->limitMs;
}

void BoundedCalls::setLimitMs(int ms)
{
    std::lock_guard<std::mutex> hold(shared_->mutex);
    shared_->limitMs = ms;
}
