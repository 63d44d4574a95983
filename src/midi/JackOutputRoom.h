#pragma once

#include <cstddef>
#include <cstdint>

// The MIDI library's JACK output keeps what it is handed in a ring of its
// own until its client's next cycle moves it into the port, and waits for
// room there by spinning, for as long as it takes: on a server that hung,
// or that ended before the editor saw it end, that is for good, and the
// editor would stop with it. The port then takes fewer short messages in a
// cycle than the ring holds (each takes a record of its own there), and
// the library drops what does not fit without a word: a request behind a
// burst of notes played through would never reach the instrument. So the
// layer hands the library a message only while both have room for it, and
// this tells when they have.
//
// The library's client empties the ring whole into the port in each cycle
// it runs in, so what is still waiting is at most what was handed over
// since the start of the server's cycle before the current one: the client
// ran in that one, after what was handed over before it. The server's
// cycles are told apart by the frame time at their start.
class JackOutputRoom
{
  public:
    // The ring: each message takes its size and a length word.
    static constexpr size_t RingBytes = 16383;
    static constexpr size_t LengthBytes = 4;
    // The port's buffer: each message takes a record, which holds up to
    // four of its bytes; a longer one takes its bytes besides. The buffer
    // keeps a few bytes for its own header.
    static constexpr size_t RecordBytes = 12;
    static constexpr size_t InRecordBytes = 4;
    static constexpr size_t PortHeaderBytes = 64;

    // portBytes: the size of a MIDI port's buffer on the server; 0 when it
    // is not known (only the ring counts then).
    explicit JackOutputRoom(size_t portBytes = 0)
        : portRoom_(portBytes > PortHeaderBytes ? portBytes - PortHeaderBytes : 0)
    {
    }

    // Whether a message of `size` bytes can ever go: a larger one would be
    // dropped by the library without a word.
    bool carries(size_t size) const
    {
        return inRing(size) <= RingBytes && (!portRoom_ || inPort(size) <= portRoom_);
    }

    // The server's cycle that runs now, by the frame time at its start.
    void see(uint32_t cycleFrame)
    {
        if (seen_ && cycleFrame == frame_)
            return;
        if (seen_)
            previous_ = current_;
        current_ = {};
        frame_ = cycleFrame;
        seen_ = true;
        stalled_ = false;
    }
    // Whether the message fits in the ring and the port now, by the cycles
    // seen.
    bool fits(size_t size) const
    {
        return previous_.ring + current_.ring + inRing(size) <= RingBytes &&
               (!portRoom_ || previous_.port + current_.port + inPort(size) <= portRoom_);
    }
    // The message was handed to the library.
    void took(size_t size)
    {
        current_.ring += inRing(size);
        current_.port += inPort(size);
    }

    // A wait for room ended with no cycle: until the next cycle is seen, a
    // message that does not fit is refused at once.
    void stall() { stalled_ = true; }
    bool stalled() const { return stalled_; }

  private:
    static size_t inRing(size_t size) { return size + LengthBytes; }
    static size_t inPort(size_t size) { return RecordBytes + (size > InRecordBytes ? size : 0); }

    struct Taken {
        size_t ring = 0;
        size_t port = 0;
    };
    size_t portRoom_;
    bool seen_ = false;
    uint32_t frame_ = 0;
    Taken previous_;
    Taken current_;
    bool stalled_ = false;
};
