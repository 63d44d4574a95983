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
    EXPECT_TRUE(room.carries(Ring - Word));
    EXPECT_FALSE(room.carries(Ring - Word + 1));
}

// The port takes a record for each message, and the bytes of one longer
// than a record holds besides: short messages fill it before they fill the
// ring, and a message longer than the port is never sent.
TEST(JackOutputRoom, ThePortsBufferBoundsShortMessagesAndTheLongestMessage)
{
    // A MIDI port's buffer on these machines' servers.
    constexpr size_t PortBytes = 32768;
    const struct {
        const char *what;
        size_t size;
        size_t count; // of that size that fit while no cycle passes
    } cases[] = {
        {"one-byte messages: the port's records", 1, (PortBytes - 64) / 12},
        {"two-byte messages: the port's records", 2, (PortBytes - 64) / 12},
        {"three-byte messages: the ring", 3, 16383 / 7},
        {"six-byte messages: the ring", 6, 16383 / 10},
        {"300-byte messages: the ring", 300, 16383 / 304},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        JackOutputRoom room(PortBytes);
        room.see(0);
        size_t count = 0;
        while (room.fits(c.size) && count < 100000) {
            room.took(c.size);
            ++count;
        }
        EXPECT_EQ(count, c.count);
    }
    EXPECT_TRUE(JackOutputRoom(PortBytes).carries(16000));
    EXPECT_FALSE(JackOutputRoom(64 + 300).carries(300));
    EXPECT_TRUE(JackOutputRoom(64 + 312).carries(300));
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
