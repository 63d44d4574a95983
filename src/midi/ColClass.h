#pragma once

#include <QtGlobal>

#include <array>

// First-in-first-out queue of integer pairs with a fixed room of 2001 pairs
// (places 0 to 2000); the oldest pair sits at place 0. Adding and removing
// allocate nothing.
class ColClass
{
  public:
    static constexpr int Capacity = 2001;

    std::array<qint64, Capacity> A{};
    std::array<qint64, Capacity> B{};
    qint64 Count = 0;

    // A full queue keeps what it holds and drops the new pair.
    void Add(qint64 a, qint64 b)
    {
        if (Count >= Capacity)
            return;
        A[static_cast<size_t>(Count)] = a;
        B[static_cast<size_t>(Count)] = b;
        ++Count;
    }

    void Remove()
    {
        if (Count <= 0)
            return;
        for (qint64 i = 0; i + 1 < Count; ++i) {
            A[static_cast<size_t>(i)] = A[static_cast<size_t>(i + 1)];
            B[static_cast<size_t>(i)] = B[static_cast<size_t>(i + 1)];
        }
        --Count;
    }

    void clear() { Count = 0; }
};
