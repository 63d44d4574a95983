#include "midi/MIDI_Module.h"

#include "base/Hook.h"

#include "model/ModelEvents.h"

#include "midi/MIDI_Port_Module.h"
#include "midi/SysexPacer.h"
#include "model/Key_Piano_Module.h"

#include "model/BankNames.h"
#include "model/ParamAccess.h"
#include "model/ProgramSession.h"

namespace MIDI_Module
{

namespace
{

int data7(qint64 v)
{
    return static_cast<int>(v & 0x7F);
}

} // namespace

MIDIHooks &hooks()
{
    return MidiSession::current().hooks;
}

qint64 midiChannel()
{
    return ProgramSession::current().MIDI_CH & 0x0F;
}

void set_MIDI_cH(qint64 channel)
{
    Key_Piano_Module::setChannel(channel);
}

// A message we hand to the port must be one well-formed SysEx: anything with
// a status byte inside would be read by the instrument as a new message.
static bool wellFormedSysex(const QByteArray &m)
{
    if (m.size() < 2 || static_cast<quint8>(m.front()) != 0xF0 || static_cast<quint8>(m.back()) != 0xF7)
        return false;
    for (qsizetype i = 1; i + 1 < m.size(); ++i)
        if (static_cast<quint8>(m[i]) & 0x80)
            return false;
    return true;
}

bool Send_sysex(const QByteArray &message)
{
    if (!wellFormedSysex(message))
        return false;
    return MIDI_Port_Module::MIDIActionOutSYX(message);
}

bool Send_R_Sysex(const QByteArray &message)
{
    return Send_sysex(message);
}

bool editsLacking()
{
    return MidiSession::current().refusals.lacking();
}

void editsCaughtUp()
{
    MidiSession::current().refusals.caughtUp();
}

QString refusalReason()
{
    return MidiSession::current().refusals.reason();
}

SysexPacer *Send_sysex_os(const QByteArray &stream, std::function<void(bool)> done)
{
    // The session owns the updates under way: going, it ends them without a word.
    auto &updates = MidiSession::current().updates;
    if (!updates)
        updates = std::make_unique<QObject>();
    auto *pacer = new SysexPacer(stream, updates.get());
    QObject::connect(pacer, &Transfer::finished, pacer,
                     [pacer, done = std::move(done)](Transfer::Result result) {
                         pacer->deleteLater();
                         if (done)
                             done(result == Transfer::Result::Done);
                     });
    pacer->start();
    return pacer;
}

void Send_CC(qint64 status, qint64 data1, qint64 data2)
{
    MIDI_Port_Module::MIDIActionOutCC(static_cast<int>(status & 0xFF), data7(data1), data7(data2));
}

void Send_PR(qint64 status, qint64 program)
{
    MIDI_Port_Module::MIDIActionOutPR(static_cast<int>(status & 0xFF), data7(program));
}

// The channel messages of the editor are built here and nowhere else, so the
// ranges of the wire are kept in one place: the channel is the status byte's
// low four bits, a controller value, bank or program seven bits, an NRPN
// number and value fourteen. A value out of range is clamped to the nearest
// one that fits: cut to its low bits it would reach another parameter, bank
// or program.
namespace
{
int channelStatus(int kind, qint64 channel)
{
    return kind | static_cast<int>(channel & 0x0F);
}

qint64 clamp7(qint64 v)
{
    return qBound(qint64(0), v, qint64(127));
}

qint64 clamp14(qint64 v)
{
    return qBound(qint64(0), v, qint64(16383));
}
} // namespace

void Send_Controller(qint64 controller, qint64 value)
{
    Send_CC(channelStatus(0xB0, ProgramSession::current().MIDI_CH), clamp7(controller), clamp7(value));
}

void Send_NRPN(qint64 parameter, qint64 value)
{
    if (parameter < 0)
        return;
    parameter = clamp14(parameter);
    value = clamp14(value);
    Send_Controller(99, parameter / 128);
    Send_Controller(98, parameter % 128);
    Send_Controller(6, value / 128);
    Send_Controller(38, value % 128);
}

void Send_Volume(qint64 channel, qint64 value, bool send)
{
    if (send)
        Send_CC(channelStatus(0xB0, channel), 7, clamp7(value));
    // The instrument has one master volume: both layer panels show it on
    // their master volume controls, layer A's at 2000 and layer B's at 2512.
    if (channel == midiChannel()) {
        ParamAccess::show(2000, value);
        ParamAccess::show(2512, value);
    }
}

void Send_BankProg_Change(qint64 bank, qint64 program)
{
    Send_Controller(32, bank);
    Send_PR(channelStatus(0xC0, ProgramSession::current().MIDI_CH), clamp7(program));
}

void Send_NoteOn(qint64 note, qint64 velocity)
{
    Send_CC(channelStatus(0x90, ProgramSession::current().MIDI_CH), clamp7(note), clamp7(velocity));
}

void Send_NoteOff(qint64 note, qint64 velocity)
{
    Send_CC(channelStatus(0x80, ProgramSession::current().MIDI_CH), clamp7(note), clamp7(velocity));
}

void Send_PitchBend(qint64 msb)
{
    Send_CC(channelStatus(0xE0, ProgramSession::current().MIDI_CH), 0, clamp7(msb));
}

void Show_MIDI_Setup()
{
    hooks().showMIDISetup();
}

void Poll()
{
    hooks().armOnlineCheck();
    emit ModelEvents::instance().onlineChanged(false);
    Send_sysex(QByteArray::fromHex("F07E7F0601F7"));
}

void setSysexReceiver(std::function<void(const QByteArray &)> receiver)
{
    MidiSession::current().sysexReceiver = std::move(receiver);
}

} // namespace MIDI_Module

namespace MIDI_Module::detail
{

void deliverSysex(const QByteArray &message)
{
    MidiSession::current().sysexReceiver(message);
}

} // namespace MIDI_Module::detail
