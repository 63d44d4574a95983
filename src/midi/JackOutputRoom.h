#pragma once

#include <cstddef>
#include <cstdint>

// The MIDI library's JACK output keeps what it is handed in a ring of its
// own until its client's next cycle moves it into the port, and waits for
// room there by spinning, for as long as it takes. On a server that hung,
// or that ended before the editor saw it end, that is for good, and the
// editor would stop with it. So the layer hands the library a message only
// while the ring has room for it, and this tells when it has.
//
// The ring holds RingBytes; each message takes its size and a length word.
// The library's client empties the ring whole in each cycle it runs in, so
// what is still waiting is at most what was handed over since the start of
// the server's cycle before the current one: the client ran in that one,
// after what was handed over before it. The server's cycles are told apart
// by the frame time at their start.
class JackOutputRoom
{
  public:
    static constexpr size_t RingBytes = 16383;
    static constexpr size_t LengthBytes = 4;

    // Whether a message of `size` bytes can ever go: a larger one would be
    // dropped by the library without a word.
    static bool carries(size_t size) { return size + LengthBytes <= RingBytes; }

    // The server's cycle that runs now, by the frame time at its start.
    void see(uint32_t cycleFrame)
    {
        if (seen_ && cycleFrame == frame_)
            return;
        if (seen_)
            previous_ = current_;
        current_ = 0;
        frame_ = cycleFrame;
        seen_ = true;
        stalled_ = false;
    }
    // Whether the message fits in the ring now, by the cycles seen.
    bool fits(size_t size) const { return previous_ + current_ + size + LengthBytes <= RingBytes; }
    // The message was handed to the library.
    void took(size_t size) { current_ += size + LengthBytes; }

    // A wait for room ended with no cycle: until the next cycle is seen, a
    // message that does not fit is refused at once.
    void stall() { stalled_ = true; }
    bool stalled() const { return stalled_; }

  private:
    bool seen_ = false;
    uint32_t frame_ = 0;
    size_t previous_ = 0;
    size_t current_ = 0;
    bool stalled_ = false;
};
