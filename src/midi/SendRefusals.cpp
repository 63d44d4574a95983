/*
 * Turns the reports of left() and refused() into a few flags and at most one queued dialog at a
 * time. A refusal sets lacking, which only caughtUp() clears, while the stall flags follow the
 * latest report. reason() and the queued step both mark the stall as told, so whichever runs first
 * silences the step.
 */
#include "midi/SendRefusals.h"

#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/SendRefusal.h"

SendRefusals::SendRefusals() : state_(std::make_shared<State>()) {}

SendRefusals::~SendRefusals() = default;

void SendRefusals::left()
{
    // lacking stays set here: a message that gets through does not bring back the one refused
    // before it.
    state_->stalled = false;
    state_->told = false;
}

void SendRefusals::refused(bool stall)
{
    State &s = *state_;
    s.lacking = true;
    s.stalled = stall;
    // Ten refusals within one event queue one step: the first sets tellQueued and the other nine
    // return here.
    if (!stall || s.told || s.tellQueued)
        return;
    s.tellQueued = true;
    // Told once the event being handled (a knob's turn, a key) has returned,
    // so that the caller that tells its own refusal comes first.
    Dialogs::later([weak = std::weak_ptr<State>(state_)] {
        const std::shared_ptr<State> state = weak.lock();
        if (!state)
            return;
        state->tellQueued = false;
        if (state->told)
            return;
        state->told = true;
        Dialogs::message(stallText());
    });
}

bool SendRefusals::lacking() const
{
    return state_->lacking;
}

void SendRefusals::caughtUp()
{
    if (state_->lacking)
        qCInfo(lcMidi) << "the whole edit buffer has reached the instrument after refused messages";
    state_->lacking = false;
}

QString SendRefusals::reason()
{
    if (!state_->stalled)
        return SendRefusal::checkConnection();
    state_->told = true;
    return takesNothingIn();
}

QString SendRefusals::stallText()
{
    return QStringLiteral("The MIDI system takes nothing in: the VA-Z8 did not get what the editor sent. "
                          "The next Write sends it the whole edit buffer first.");
}

QString SendRefusals::takesNothingIn()
{
    return QStringLiteral("The MIDI system takes nothing in: the connection is there, but nothing reaches "
                          "the VA-Z8.");
}
