#include "midi/JackOutputRoom.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The room in the library's ring of a JACK output, as the server's cycles
// come round: what was handed over counts until a whole cycle after the
// one it was handed over in has begun.
TEST(JackOutputRoom, WhatWasHandedOverCountsUntilACycleAfterItsOwnHasBegun)
{
    constexpr size_t Ring = JackOutputRoom::RingBytes;
    constexpr size_t Word = JackOutputRoom::LengthBytes;
    const struct Step {
        const char *what;
        unsigned frame;
        size_t took;  // handed over in that cycle, before the question
        size_t asked; // the size of the message that asks for room
        bool fits;
    } steps[] = {
        {"an empty ring takes the largest message", 0, 0, Ring - Word, true},
        {"one byte more never fits", 0, 0, Ring - Word + 1, false},
        {"what was handed over in this cycle counts", 0, 10000, Ring - Word - 10000 + 1, false},
        {"the rest fits", 0, 0, Ring - Word - 10000 - Word, true},
        {"the next cycle: the one before may not have reached its client yet", 256, 0, 7000, false},
        {"what it leaves fits", 256, 0, Ring - 10000 - Word - Word, true},
        {"the cycle after: only what went in its own cycle counts", 512, 5000, Ring - 5000 - Word - Word,
         true},
        {"a frame time that wraps round is a cycle like another", 0xFFFFFF00u, 0, Ring - 5000 - Word - Word,
         true},
        {"two cycles on, the ring is free", 0x100u, 0, Ring - Word, true},
    };
    JackOutputRoom room;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        room.see(step.frame);
        if (step.took) {
            ASSERT_TRUE(room.fits(step.took - Word));
            room.took(step.took - Word);
        }
        EXPECT_EQ(room.fits(step.asked), step.fits);
    }
    EXPECT_TRUE(JackOutputRoom::carries(Ring - Word));
    EXPECT_FALSE(JackOutputRoom::carries(Ring - Word + 1));
}

// A wait for room that ended with no cycle leaves the room stalled until a
// cycle is seen again: the same cycle seen again does not end it.
TEST(JackOutputRoom, AStallLastsUntilTheNextCycle)
{
    JackOutputRoom room;
    room.see(100);
    room.took(JackOutputRoom::RingBytes - JackOutputRoom::LengthBytes);
    EXPECT_FALSE(room.fits(1));
    room.stall();
    room.see(100);
    EXPECT_TRUE(room.stalled());
    room.see(356);
    EXPECT_FALSE(room.stalled());
}
