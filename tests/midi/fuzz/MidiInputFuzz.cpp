// Feeds arbitrary bytes to the MIDI input filter, as the port hands them over:
// buffers of a byte stream with SysEx assembly across buffers, running status,
// real-time bytes inside SysEx, NRPN and controller queues, and the timers
// their appliers run on. The editor starts from its start-up state for every
// input (FuzzHarness), so no input depends on the ones before it.
//
// The buffers arrive through a port layer as the system's would hand them
// over from the MIDI library's thread, queued to the GUI thread, at the
// instrument's input or at the keyboard's, whose playing is passed on to the
// instrument.
//
// Input: byte 0 answers the questions (FuzzHarness::Choices); byte 1 sets up
// the run: bit 0 a bank receive listening (its kind in bits 4-5), bit 1 the
// assembled SysEx messages checked by a recorder instead of dispatched to the
// dump handlers, bit 2 unused, bit 3 the buffers arriving at the keyboard's
// input, bit 6 the buffers handed first to the system's port layer as the
// MIDI library calls it (no MIDI system is reached: the layer comes up
// without ports). Then buffers: a length byte n, then n bytes; n = 0 takes
// the rest as one buffer.
//
// What must hold: every assembled message is F0, 7-bit data, F7 and no
// longer than the longest message the instrument sends; the message being
// assembled never grows past that; once the armed timers have run, the NRPN
// and controller queues are empty; the edit buffers keep a program's size.
// Nothing from the keyboard starts a SysEx message, and no SysEx it sends is
// passed on.
#include "common/fuzz/FuzzHarness.h"

#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiPortLayer.h"
#include "midi/RtMidiPortLayer.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "sysex/BankReceive.h"
#include "sysex/Rec_Midi_Module.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

void checkAssembled(const QByteArray &m)
{
    if (m.size() < 2 || m.size() > MIDI_Module::MaxSysexLength + 1)
        std::abort();
    if (quint8(m.front()) != 0xF0 || quint8(m.back()) != 0xF7)
        std::abort();
    for (qsizetype i = 1; i + 1 < m.size(); ++i)
        if (quint8(m[i]) & 0x80)
            std::abort();
}

// The ports as a loopback: what arrives is handed on as the system's layer
// hands it, what the editor sends is kept.
class Loopback : public MidiPortLayer
{
  public:
    QStringList inputNames() override { return {QStringLiteral("in"), QStringLiteral("keyboard")}; }
    QStringList outputNames() override { return {QStringLiteral("out")}; }
    bool openOutput(int) override { return true; }
    void closeOutput() override {}
    bool outputOpen() const override { return true; }
    bool openInput(MidiInputRole, int) override { return true; }
    void closeInput(MidiInputRole) override {}
    bool inputOpen(MidiInputRole) const override { return true; }
    bool send(const QByteArray &message) override
    {
        sent << message;
        return true;
    }
    // As the MIDI library's callback hands a buffer over on its thread, and
    // the GUI thread's event loop then takes it.
    void arrive(MidiInputRole role, const uint8_t *bytes, size_t size)
    {
        deliverQueued(role, bytes, size);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    // What another layer handed over, as if it had come to this one.
    void pass(MidiInputRole role, const QByteArray &bytes) { deliver(role, bytes); }

    QList<QByteArray> sent;
};

// The system's port layer with no MIDI system to reach (a JACK server of
// another program on this machine is never joined), made once for the
// process: the MIDI library leaves a buffer behind for every layer made
// without a server. What it hands over goes on through the input's own
// loopback.
MidiPortLayer &systemLayer()
{
    static const std::unique_ptr<MidiPortLayer> layer = [] {
        qputenv("JACK_DEFAULT_SERVER", "vaz8-fuzz-no-server");
        qputenv("JACK_NO_START_SERVER", "1");
        return makeRtMidiPortLayer(QStringLiteral("vaz8 fuzz"));
    }();
    return *layer;
}

// As the MIDI library hands a buffer to the layer's callback on its thread,
// and the GUI thread's event loop then takes it.
void arriveFromSystem(MidiPortLayer &layer, MidiInputRole role, const uint8_t *bytes, size_t size)
{
    const RtMidiInputCallback callback = rtMidiInputCallback(layer, role);
    if (!callback.call)
        std::abort();
    std::vector<unsigned char> message(bytes, bytes + size);
    callback.call(0.0, &message, callback.context);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

constexpr qint64 kReceives[] = {0, BankReceive::UserBanks, BankReceive::FactoryBanks, BankReceive::StackBank};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const quint8 setup = data[1];
    FuzzHarness::beginInput(data[0]);
    std::unique_ptr<BankReceive> receive;
    if (setup & 0x01) {
        receive = std::make_unique<BankReceive>();
        receive->ShowREC(kReceives[(setup >> 4) & 3]);
    }
    if (setup & 0x02)
        MIDI_Module::setSysexReceiver(checkAssembled);
    const bool keyboard = setup & 0x08;
    auto owned = std::make_unique<Loopback>();
    Loopback &ports = *owned;
    MIDI_Port_Module::installLayer(std::move(owned));
    MidiPortLayer *const systemPorts = (setup & 0x40) ? &systemLayer() : nullptr;
    if (systemPorts)
        systemPorts->setReceiver(
            [&ports](MidiInputRole role, const QByteArray &bytes) { ports.pass(role, bytes); });

    size_t at = 2;
    while (at < size) {
        const size_t n = data[at] == 0 ? size - at - 1 : qMin<size_t>(data[at], size - at - 1);
        ++at;
        const MidiInputRole role = keyboard ? MidiInputRole::Kbd : MidiInputRole::In;
        if (systemPorts)
            arriveFromSystem(*systemPorts, role, data + at, n);
        else
            ports.arrive(role, data + at, n);
        at += n;
        if (keyboard && !MidiSession::current().input.sMIDIMes.isEmpty())
            std::abort();
        if (MidiSession::current().input.sMIDIMes.size() > MIDI_Module::MaxSysexLength)
            std::abort();
        // The main window's timers fire between two buffers of a slow stream.
        if (data[0] & 0x80)
            FuzzHarness::runArmedTimers();
    }
    FuzzHarness::runArmedTimers();
    if (MidiSession::current().input.PRMC.Count != 0 || MidiSession::current().input.CC_MESS.Count != 0)
        std::abort();
    for (const auto *edit :
         {ProgramSession::current().programEdit(0), ProgramSession::current().programEdit(1)})
        if (edit && edit->Data.size() != VAV_Program::ImageSize)
            std::abort();
    if (keyboard)
        for (const QByteArray &m : ports.sent)
            if (!m.isEmpty() && (quint8(m.front()) == 0xF0 || quint8(m.front()) == 0xF7))
                std::abort();
    receive.reset();
    if (systemPorts)
        systemPorts->setReceiver(nullptr);
    MIDI_Port_Module::installLayer(nullptr);
    FuzzHarness::endInput();
    return 0;
}
