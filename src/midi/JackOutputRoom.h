#pragma once

#include <cstddef>
#include <cstdint>

// The MIDI library's JACK output keeps what it is handed in a ring of its
// own until its client's next cycle moves it into the port, and waits for
// room there by spinning, for as long as it takes: on a server that hung,
// or that ended before the editor saw it end, or with its client late on a
// loaded machine, that is for as long as they last, and the editor would
// stop with them. The port then takes fewer short messages in a cycle than
// the ring holds (each takes a record of its own there), and the library
// drops what does not fit without a word: a request behind a burst of notes
// played through would never reach the instrument. So the layer hands the
// library a message only while both have room for it, and this tells when
// they have.
//
// What the ring holds is read from the ring itself (see()): the editor is
// its only writer, so the room seen can only grow until the message is
// handed over, whether the library's client ran in a cycle or not, on a
// synchronous server or an asynchronous one.
//
// What one cycle of the client moves into the port is everything the ring
// holds as it runs, and what is handed over while it moves it. So the
// port's count restarts only once the ring was seen empty in a server's
// cycle after the one of the last restart, and what was handed over before
// that restart still counts too: the client of that cycle may have moved it
// and still be moving. A synchronous server starts no cycle before the last
// one's clients are done, so that bounds what any cycle moves. An
// asynchronous one does not wait: there a client stopped twice inside one
// cycle, each time just after it emptied the ring, could still move more
// than the port takes; nothing outside the library sees inside its cycle.
class JackOutputRoom
{
  public:
    // The library's ring: each message takes its size and a length word
    // there (a test reads both off the installed library).
    static constexpr size_t LengthBytes = 4;
    // The port's buffer: each message takes a record, which holds up to
    // four of its bytes; a longer one takes its bytes besides. The buffer
    // keeps a few bytes for its own header. (A test reads them off the JACK
    // library.)
    static constexpr size_t RecordBytes = 12;
    static constexpr size_t InRecordBytes = 4;
    static constexpr size_t PortHeaderBytes = 36;

    // ringBytes: what the library's ring takes when it is empty; 0 when
    // there is none (nothing is carried then). portBytes: the size of a MIDI
    // port's buffer on the server; 0 when it is not known (only the ring
    // counts then).
    explicit JackOutputRoom(size_t ringBytes = 0, size_t portBytes = 0)
        : ringRoom_(ringBytes), portRoom_(portBytes > PortHeaderBytes ? portBytes - PortHeaderBytes : 0)
    {
    }

    // Whether a message of `size` bytes can ever go: a larger one would be
    // dropped by the library without a word.
    bool carries(size_t size) const
    {
        return inRing(size) <= ringRoom_ && (!portRoom_ || inPort(size) <= portRoom_);
    }

    // What the library's ring holds now, in bytes, and the server's cycle
    // that runs now, by the frame time at its start.
    void see(size_t ringHolds, uint32_t cycleFrame)
    {
        if (stalled_ && ringHolds < stallHolds_)
            stalled_ = false;
        holds_ = ringHolds;
        if (ringHolds == 0 && (!restarted_ || cycleFrame != restartFrame_)) {
            previous_ = current_;
            current_ = 0;
            restartFrame_ = cycleFrame;
            restarted_ = true;
        }
    }
    // Whether the message fits in the ring and the port now.
    bool fits(size_t size) const
    {
        return holds_ + inRing(size) <= ringRoom_ &&
               (!portRoom_ || previous_ + current_ + inPort(size) <= portRoom_);
    }
    // The message was handed to the library.
    void took(size_t size)
    {
        holds_ += inRing(size);
        current_ += inPort(size);
    }

    // A wait for room ended with none: until the library's client has
    // taken something from the ring, a message that does not fit is
    // refused at once.
    void stall()
    {
        stalled_ = true;
        stallHolds_ = holds_;
    }
    bool stalled() const { return stalled_; }

  private:
    static size_t inRing(size_t size) { return size + LengthBytes; }
    static size_t inPort(size_t size) { return RecordBytes + (size > InRecordBytes ? size : 0); }

    size_t ringRoom_;
    size_t portRoom_;
    size_t holds_ = 0;
    bool restarted_ = false;
    uint32_t restartFrame_ = 0;
    size_t previous_ = 0;
    size_t current_ = 0;
    bool stalled_ = false;
    size_t stallHolds_ = 0;
};
