#include "midi/JackOutputRoom.h"

#include <gtest/gtest.h>

// The ring's room is what the ring holds as read off it, whatever the
// server's cycles did: a client that ran in no cycle for many frame times
// leaves it full, and one that ran leaves it empty.
TEST(JackOutputRoom, TheRingsRoomIsWhatTheRingHoldsAsRead)
{
    constexpr size_t Ring = 16383;
    constexpr size_t Word = JackOutputRoom::LengthBytes;
    const struct Step {
        const char *what;
        size_t holds; // what the ring holds as the layer reads it
        unsigned frame;
        size_t asked;
        bool fits;
    } steps[] = {
        {"an empty ring takes the largest message", 0, 0, Ring - Word, true},
        {"one byte more never fits", 0, 0, Ring - Word + 1, false},
        {"what the ring holds counts", 10000, 0, Ring - 10000 - Word + 1, false},
        {"the rest fits", 10000, 0, Ring - 10000 - Word, true},
        {"frame times that move on take nothing out of it", 10000, 256, Ring - 10000 - Word + 1, false},
        {"nor many of them", 10000, 99999, Ring - 10000 - Word + 1, false},
        {"what the client took out is room again", 3000, 100000, Ring - 3000 - Word, true},
    };
    JackOutputRoom room(Ring);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        room.see(step.holds, step.frame);
        EXPECT_EQ(room.fits(step.asked), step.fits);
    }
    EXPECT_TRUE(room.carries(Ring - Word));
    EXPECT_FALSE(room.carries(Ring - Word + 1));
    EXPECT_FALSE(JackOutputRoom().carries(1)) << "no ring, no room";
}

// The port takes a record for each message, and the bytes of one longer
// than a record holds besides: short messages fill it before they fill the
// ring. What was handed over counts into the port until the ring was seen
// empty in a cycle after the one the count last restarted in, and the
// restart before that still counts: the client that emptied it may still be
// moving what comes next into the same port.
TEST(JackOutputRoom, ThePortCountsUntilTheRingWasSeenEmptyInALaterCycle)
{
    constexpr size_t PortBytes = 32768;
    constexpr size_t Records = (PortBytes - JackOutputRoom::PortHeaderBytes) / JackOutputRoom::RecordBytes;
    const auto filled = [](JackOutputRoom &room, size_t holds, unsigned frame) {
        size_t count = 0;
        room.see(holds, frame);
        while (room.fits(1) && count < 100000) {
            room.took(1);
            holds += 1 + JackOutputRoom::LengthBytes;
            room.see(holds, frame);
            ++count;
        }
        return count;
    };
    JackOutputRoom room(16383, PortBytes);
    EXPECT_EQ(filled(room, 0, 0), Records) << "one-byte messages: the port's records";
    const struct Step {
        const char *what;
        size_t holds;
        unsigned frame;
        bool fits;
    } steps[] = {
        {"the ring still holds them in a later cycle: the client is late", 100, 256, false},
        {"emptied in the cycle of the last restart: it may still be moving", 0, 0, false},
        {"emptied in a later cycle: what came before may still be in its port", 0, 512, false},
        {"emptied in the cycle after that: the port is free", 0, 768, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        room.see(step.holds, step.frame);
        EXPECT_EQ(room.fits(1), step.fits);
    }
    EXPECT_TRUE(JackOutputRoom(16383, PortBytes).carries(16000));
    EXPECT_FALSE(JackOutputRoom(16383, JackOutputRoom::PortHeaderBytes + 311).carries(300));
    EXPECT_TRUE(JackOutputRoom(16383, JackOutputRoom::PortHeaderBytes + 312).carries(300));
}

// A wait for room that ended with none leaves the room stalled until the
// library's client has taken something out of the ring: frame times that
// move on while it takes nothing do not end it.
TEST(JackOutputRoom, AStallLastsUntilTheClientTakesSomethingOut)
{
    JackOutputRoom room(16383);
    room.see(16000, 100);
    EXPECT_FALSE(room.fits(1000));
    room.stall();
    room.see(16000, 356);
    EXPECT_TRUE(room.stalled());
    room.see(15000, 612);
    EXPECT_FALSE(room.stalled());
}
