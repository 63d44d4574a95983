#pragma once

// The bytes a stretch of a test allocates on its own thread, as the
// sanitizers' allocator hands them out: every malloc, new and Qt array
// alike. How a test shows that a reader builds nothing in proportion to a
// large input, without timing it: a file of megabytes costs kilobytes.

#include <pthread.h>

#include <atomic>
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VAZ8_COUNTED_ALLOCATIONS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

class CountedAllocations
{
  public:
    // Whether this build can count (the test build, with ASan, can).
    static constexpr bool available()
    {
#ifdef VAZ8_COUNTED_ALLOCATIONS
        return true;
#else
        return false;
#endif
    }

    CountedAllocations()
    {
#ifdef VAZ8_COUNTED_ALLOCATIONS
        // The allocator keeps the hooks for the process: installed once.
        if (!installed_.exchange(true))
            __sanitizer_install_malloc_and_free_hooks(&onMalloc, &onFree);
#endif
        thread_.store(pthread_self());
        bytes_.store(0);
        on_.store(true);
    }
    ~CountedAllocations()
    {
        on_.store(false);
    }
    CountedAllocations(const CountedAllocations &) = delete;
    CountedAllocations &operator=(const CountedAllocations &) = delete;

    // Bytes allocated on the counting thread since this was made.
    std::size_t bytes() const
    {
        return bytes_.load();
    }

  private:
    static void onMalloc(const volatile void *, std::size_t size)
    {
        // Another thread of the process (Qt's, the sanitizers') is not the
        // stretch's.
        if (on_.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), thread_.load()))
            bytes_.fetch_add(size, std::memory_order_relaxed);
    }
    static void onFree(const volatile void *) {}

    static inline std::atomic<bool> installed_{false};
    static inline std::atomic<bool> on_{false};
    static inline std::atomic<pthread_t> thread_{};
    static inline std::atomic<std::size_t> bytes_{0};
};
