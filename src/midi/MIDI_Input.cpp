// The input filter: everything the instrument sends passes through here.
#include "midi/MIDI_Module.h"

#include "midi/MIDI_Internal.h"

namespace MIDI_Module
{

namespace
{

// The input filter's state in the floor's session.
MidiInput &in()
{
    return MidiSession::current().input;
}

quint8 at(const QByteArray &b, qsizetype i)
{
    return static_cast<quint8>(b[i]);
}

void armInputTimer(MIDITimer timer)
{
    hooks().armTimer(timer);
}

void dispatchSysex(const QByteArray &message);

// Appends bytes to the open SysEx message. Returns the index just after the
// closing F7 when the message ended inside bytes (the rest of the buffer is
// then read as ordinary messages), or -1 when bytes were used up.
qsizetype feedSysex(const QByteArray &bytes, qsizetype from)
{
    QByteArray &mes = in().sMIDIMes;
    const char *const data = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype i = from;
    while (i < n) {
        // A run of data bytes is taken at once: a dump arrives as thousands
        // of them, and taking them one by one was most of the assembly's time.
        qsizetype end = i;
        while (end < n && !(quint8(data[end]) & 0x80))
            ++end;
        if (end > i) {
            if (mes.size() + (end - i) > MaxSysexLength) {
                // Longer than anything the instrument sends and still open: junk.
                mes.clear();
                return -1;
            }
            mes.append(data + i, end - i);
            i = end;
            continue;
        }
        const quint8 b = quint8(data[i]);
        if (b >= 0xF8) {
            ++i;
            continue; // real-time bytes may fall inside a SysEx; they are not part of it
        }
        if (b == 0xF7) {
            mes.append(char(b));
            const QByteArray complete = mes;
            mes.clear();
            dispatchSysex(complete);
            return i + 1;
        }
        // Any other status ends an unterminated message: it is dropped.
        mes.clear();
        return i;
    }
    return -1;
}

} // namespace

// Reads a buffer as a MIDI byte stream: status bytes with their lengths,
// running status, real-time bytes anywhere, a SysEx start handing over to the
// assembly. deferNrpn queues completed NRPN pairs for the PArMIDI timer
// instead of applying them at once.
static void readStream(const QByteArray &buffer, qsizetype from, bool deferNrpn);

// Reader of outside input: a buffer from a MIDI input.
void SysexFilter(const QByteArray &buffer)
{
    if (buffer.isEmpty())
        return;
    const quint8 s = at(buffer, 0);

    if (s < 0x80 || s == 0xF7) {
        // Continuation of a SysEx message; dropped when none is open.
        if (in().sMIDIMes.isEmpty())
            return;
        const qsizetype rest = feedSysex(buffer, 0);
        if (rest >= 0 && rest < buffer.size())
            readStream(buffer, rest, true);
        return;
    }

    // Any status but a real-time byte ends a SysEx message left open.
    if (s < 0xF8)
        in().sMIDIMes.clear();

    if (s >= 0xB0 && s <= 0xBF && buffer.size() > 3) {
        // Several messages in one buffer: applied together a moment later.
        SepMess(buffer);
        return;
    }

    readStream(buffer, 0, false);
    if (s <= 0xF0)
        hooks().triggerIn();
}

// Reader of outside input: a buffer of channel messages from a MIDI input.
void SepMess(const QByteArray &buffer)
{
    readStream(buffer, 0, true);
}

static void controlChange(int controller, int value, bool deferNrpn)
{
    MidiInput &input = in();
    switch (controller) {
    case 99:
        input.PAR_MSB = value;
        break;
    case 98:
        input.PAR_LSB = value;
        break;
    case 6:
        input.VAL_MSB = value;
        break;
    case 38:
        input.VAL_LSB = value;
        input.PRMC.Add(input.PAR_MSB * 128 + input.PAR_LSB, input.VAL_MSB * 128 + input.VAL_LSB);
        if (deferNrpn)
            armInputTimer(MIDITimer::PArMIDI);
        else
            set_NRPNS();
        break;
    case 7:
        input.CC_MESS.Add(7, value);
        armInputTimer(MIDITimer::CCMIDI);
        break;
    default:
        detail::receivedController(controller, value);
        break;
    }
}

static void channelMessage(quint8 status, int d1, int d2, bool deferNrpn)
{
    const int kind = status & 0xF0;
    const int channel = status & 0x0F;
    const bool pianoShown = hooks().pianoOpen() && channel == midiChannel();
    switch (kind) {
    case 0x80:
        if (pianoShown)
            hooks().noteOff(d1);
        break;
    case 0x90:
        // Velocity 0 is a note off in running-status streams.
        if (pianoShown) {
            if (d2 == 0) {
                hooks().noteOff(d1);
            } else {
                hooks().noteOn(d1);
            }
        }
        break;
    case 0xB0:
        controlChange(d1, d2, deferNrpn);
        break;
    case 0xC0:
        detail::receivedProgramChange(d1);
        break;
    default:
        break; // pressure and pitch bend mean nothing to the editor
    }
}

static int systemCommonLength(quint8 s)
{
    switch (s) {
    case 0xF1:
    case 0xF3:
        return 1;
    case 0xF2:
        return 2;
    default:
        return 0;
    }
}

static void readStream(const QByteArray &buffer, qsizetype from, bool deferNrpn)
{
    quint8 running = 0;
    qsizetype i = from;
    const qsizetype n = buffer.size();
    while (i < n) {
        const quint8 b = at(buffer, i);
        if (b >= 0xF8) {
            ++i;
            continue;
        }
        if (b == 0xF0) {
            in().sMIDIMes = QByteArray(1, char(0xF0));
            const qsizetype rest = feedSysex(buffer, i + 1);
            if (rest < 0)
                return;
            i = rest;
            running = 0;
            continue;
        }
        if (b == 0xF7) {
            ++i;
            continue;
        }
        if (b >= 0xF1) {
            running = 0;
            ++i;
            // Its data bytes only: a status byte cuts it short and is read
            // next, so a SysEx start right after it is never swallowed.
            for (int k = systemCommonLength(b); k > 0 && i < n && !(at(buffer, i) & 0x80); --k)
                ++i;
            continue;
        }
        if (b & 0x80) {
            running = b;
            ++i;
        } else if (running == 0) {
            ++i; // a data byte without a status to belong to
            continue;
        }
        const int kind = running & 0xF0;
        const int need = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (i + need > n)
            return; // a message cut short is dropped
        bool broken = false;
        for (int k = 0; k < need; ++k)
            broken = broken || (at(buffer, i + k) & 0x80);
        if (broken) {
            running = 0;
            continue; // the status byte inside is read on the next turn
        }
        channelMessage(running, at(buffer, i), need == 2 ? at(buffer, i + 1) : 0, deferNrpn);
        i += need;
    }
}

namespace
{
void dispatchSysex(const QByteArray &message)
{
    detail::deliverSysex(message);
}
} // namespace

} // namespace MIDI_Module
