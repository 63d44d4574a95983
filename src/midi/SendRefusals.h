#pragma once

#include <QString>

#include <memory>

// What the instrument lacks of what the editor sent. Every message to the
// instrument passes the one way out of the MIDI layer, which reports here
// whether it left; no sender can go round it. A message that an open output
// refused (a MIDI server that takes nothing in, a port that broke) never
// reached the instrument: its edit buffer may lack a change the panel shows,
// until the editor sends its whole edit buffer again.
//
// A MIDI system that takes nothing in is told once, not for each message:
// the first refusal of a stall tells it once the current event has returned,
// unless a caller has told its own refusal (reason()) by then. Once a
// message leaves again, the next stall is told again.
class SendRefusals
{
  public:
    SendRefusals();
    ~SendRefusals();
    SendRefusals(const SendRefusals &) = delete;
    SendRefusals &operator=(const SendRefusals &) = delete;

    // The way out reports each message: it left, or an open output refused
    // it, the MIDI system taking nothing in (stall) or the port broken.
    void left();
    void refused(bool stall);

    // Whether a message was refused since the editor's whole edit buffer
    // last went (caughtUp()).
    bool lacking() const;
    // The whole edit buffer has reached the instrument after the refusals.
    void caughtUp();

    // Why the last message did not leave, for a caller that tells the user
    // itself; in a stall that counts as the stall told.
    QString reason();

    // What a stall tells by itself: nothing reaches the instrument, and
    // what it lacks goes before the next write.
    static QString stallText();
    // The reason a caller gives in a stall.
    static QString takesNothingIn();

  private:
    struct State {
        bool lacking = false;
        // The last message was refused by a MIDI system that takes nothing in.
        bool stalled = false;
        // The stall since the last message that left has been told.
        bool told = false;
        bool tellQueued = false;
    };
    // Shared with the telling step that waits for the current event to
    // return, which finds nothing to tell once the session has gone.
    std::shared_ptr<State> state_;
};
