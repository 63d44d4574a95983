#include "midi/MIDI_Port_Module.h"

#include "base/Dialogs.h"
#include "base/Log.h"

#include "midi/JackServerWatch.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/RtMidiPortLayer.h"

namespace MIDI_Port_Module
{

namespace
{

MidiSession &session()
{
    return MidiSession::current();
}

std::unique_ptr<MidiPortLayer> makeLayer()
{
    if (const auto &factory = session().layerFactory)
        return factory();
    return makeSystemLayer(QStringLiteral("VA-Z8 Editor"));
}

void route(MidiInputRole role, const QByteArray &bytes)
{
    if (role == MidiInputRole::In)
        MIDIInPortIn_Read(bytes);
    else
        MIDIInPortKbd_Read(bytes);
}

bool sendOut(const QByteArray &bytes)
{
    MidiSession &midi = session();
    if (!midi.layer || !midi.layer->send(bytes)) {
        // Refused by an open output, it is missing at the instrument.
        if (midi.layer && midi.layer->outputOpen())
            midi.refusals.refused(midi.layer->takesNothingIn());
        return false;
    }
    midi.refusals.left();
    midi.hooks.triggerOut();
    return true;
}

QString entry(const QStringList &names, qint64 number)
{
    return names.value(static_cast<qsizetype>(number + 1));
}

// The layer in use goes; one whose system ended is kept, unclosed, and so is
// one whose server hangs in a call made for it, which may still reach it.
void dropLayer()
{
    MidiSession &midi = session();
    if (midi.layer && (midi.layer->endedSeen() || midi.layer->serverHangs()))
        midi.endedLayers.push_back(std::move(midi.layer));
    midi.layer.reset();
}

// A new layer from the factory, its lists read, and the ports of the names
// the port model holds opened, as the start of a run opens them.
void openLayer()
{
    MidiPorts &p = session().ports;
    // Every start-up builds the layer anew, so a reset sees ports that
    // appeared since.
    dropLayer();
    installLayer(makeLayer());
    // Without a MIDI system the lists stay empty; the user is told once the
    // start (at start-up or from a timer of "Reset") has returned. A server
    // that hangs is told below.
    if (!MidiSystemFound() && !ServerHangs())
        Dialogs::messageLater(noMidiSystemText());
    GetDeviceNames();

    p.MIDI_IN_NUMBER = p.MIDI_OUT_NUMBER = p.MIDI_KBD_NUMBER = -1;
    for (qint64 i = 0; i < p.MIDIPORT_IN_COUNT; ++i) {
        const QString &name = p.MIDIPORT_IN_NAME[i + 1];
        if (p.MIDI_IN_STRING.compare(name, Qt::CaseInsensitive) == 0)
            p.MIDI_IN_NUMBER = i;
        if (p.MIDI_KBD_STRING.compare(name, Qt::CaseInsensitive) == 0)
            p.MIDI_KBD_NUMBER = i;
    }
    for (qint64 j = 0; j < p.MIDIPORT_OUT_COUNT; ++j)
        if (p.MIDI_OUT_STRING.compare(p.MIDIPORT_OUT_NAME[j + 1], Qt::CaseInsensitive) == 0)
            p.MIDI_OUT_NUMBER = j;

    if (p.MIDI_OUT_NUMBER >= 0)
        MIDI_OUT_ACTIVATE();
    if (p.MIDI_IN_NUMBER >= 0)
        MIDI_IN_ACTIVATE();
    if (p.MIDI_KBD_NUMBER >= 0)
        MIDI_KBD_ACTIVATE();
    // A server that hangs opens none of the ports named, and a layer made
    // while it hangs finds none: the user who started or reset is told why.
    tellIfServerHangs();

    session().hooks.armInterfaceSearch();
}

} // namespace

void setLayerFactory(std::function<std::unique_ptr<MidiPortLayer>()> factory)
{
    session().layerFactory = std::move(factory);
}

std::unique_ptr<MidiPortLayer> makeSystemLayer(const QString &clientName)
{
    auto &watch = session().serverWatch;
    if (!watch)
        watch = makeJackServerWatch();
    return makeRtMidiPortLayer(clientName, watch);
}

MidiPortLayer *layer()
{
    return session().layer.get();
}

void installLayer(std::unique_ptr<MidiPortLayer> layer)
{
    dropLayer();
    auto &installed = session().layer;
    installed = std::move(layer);
    if (installed)
        installed->setReceiver(&route);
}

void Initialize_MIDI()
{
    MIDISettings::ReadWriteMIDI(QStringLiteral("R"));
    openLayer();
}

void Restart_MIDI()
{
    openLayer();
}

void KillMIDI()
{
    MIDISettings::ReadWriteMIDI(QStringLiteral("W"));
    ClosePorts();
}

void ClosePorts()
{
    // Ports of a system that ended are not closed (see dropLayer()).
    SystemEnded();
    MIDI_OUT_DEACTIVATE();
    MIDI_IN_DEACTIVATE();
    MIDI_KBD_DEACTIVATE();
    dropLayer();
}

void GetDeviceNames()
{
    MidiSession &midi = session();
    if (!midi.layer)
        return;
    const QStringList ins = midi.layer->inputNames();
    const QStringList outs = midi.layer->outputNames();
    // Sized to the ports found, however many there are; entry 0 stays unused.
    MidiPorts &p = midi.ports;
    p.MIDIPORT_IN_NAME = QStringList{QString()} + ins;
    p.MIDIPORT_OUT_NAME = QStringList{QString()} + outs;
    p.MIDIPORT_IN_COUNT = ins.size();
    p.MIDIPORT_OUT_COUNT = outs.size();
    // A number is a row of the last listing: the ports open now are found
    // again in this one by their names, as ports that came or went before
    // them move them. The keyboard's port is told apart from the
    // instrument's by its number, and MIDI Setup selects the rows by them.
    const auto renumber = [](qint64 &number, const QStringList &names, const QString &name, bool open) {
        const qsizetype at = name.isEmpty() ? -1 : names.indexOf(name);
        if (open && at > 0)
            number = at - 1;
    };
    renumber(p.MIDI_OUT_NUMBER, p.MIDIPORT_OUT_NAME, p.MIDI_OUT_STRING, midi.layer->outputOpen());
    renumber(p.MIDI_IN_NUMBER, p.MIDIPORT_IN_NAME, p.MIDI_IN_STRING,
             midi.layer->inputOpen(MidiInputRole::In));
    renumber(p.MIDI_KBD_NUMBER, p.MIDIPORT_IN_NAME, p.MIDI_KBD_STRING,
             midi.layer->inputOpen(MidiInputRole::Kbd));
}

bool MidiSystemFound()
{
    const auto &layer = session().layer;
    return layer && layer->systemFound();
}

bool OutputReady()
{
    const auto &layer = session().layer;
    return layer && layer->outputOpen();
}

bool CheckOutput()
{
    const auto &layer = session().layer;
    return layer && layer->checkOutput();
}

bool OutputGone()
{
    MidiSession &midi = session();
    MidiPorts &p = midi.ports;
    if (!midi.layer)
        return false;
    // A system that ends takes the output with it. The output stops
    // counting as open as soon as anything takes the end in (a look at the
    // lists or MIDI Setup's, this one), so the port model's output tells
    // that it went, once, whatever took the end in first.
    if (midi.layer->systemEnded()) {
        if (p.MIDI_OUT_NUMBER < 0)
            return false;
    } else if (!midi.layer->outputOpen() || midi.layer->checkOutput()) {
        return false;
    }
    qCInfo(lcMidi) << "the instrument's output" << p.MIDI_OUT_STRING << "has gone";
    p.MIDI_OUT_NUMBER = -1;
    return true;
}

bool SystemEnded()
{
    const auto &layer = session().layer;
    return layer && layer->systemEnded();
}

bool ServerHangs()
{
    // A layer made while the server hangs is on no server, and only the
    // watch's calls know that one still waits for it.
    const auto &layer = session().layer;
    const auto &watch = session().serverWatch;
    return (layer && layer->serverHangs()) || (watch && watch->calls().held());
}

QString serverHangsText()
{
    return QStringLiteral("The MIDI server does not answer: no port can be opened or closed until it does.");
}

void tellIfServerHangs()
{
    if (ServerHangs())
        Dialogs::messageLater(serverHangsText());
}

bool ServerAwaited()
{
    const auto &layer = session().layer;
    return layer && (layer->systemEnded() || layer->waitsForServer());
}

bool RenewLayer()
{
    if (!ServerAwaited() || !session().layer->systemRunsAfresh())
        return false;
    qCInfo(lcMidi) << "a MIDI system runs: the MIDI layer is made anew";
    openLayer();
    return true;
}

QString noMidiSystemText()
{
    return QStringLiteral("Couldn't create a MIDI Client...");
}

void MIDI_OUT_ACTIVATE()
{
    MidiPorts &p = session().ports;
    const auto &layer = session().layer;
    MIDI_OUT_DEACTIVATE();
    if (p.MIDI_OUT_NUMBER < 0) {
        p.MIDI_OUT_STRING.clear();
        return;
    }
    if (!layer || p.MIDI_OUT_NUMBER >= p.MIDIPORT_OUT_COUNT)
        return;
    if (layer->openOutput(static_cast<int>(p.MIDI_OUT_NUMBER)))
        p.MIDI_OUT_STRING = entry(p.MIDIPORT_OUT_NAME, p.MIDI_OUT_NUMBER);
}

void MIDI_IN_ACTIVATE()
{
    MidiPorts &p = session().ports;
    const auto &layer = session().layer;
    MIDI_IN_DEACTIVATE();
    if (p.MIDI_IN_NUMBER < 0) {
        p.MIDI_IN_STRING.clear();
        return;
    }
    if (!layer || p.MIDI_IN_NUMBER >= p.MIDIPORT_IN_COUNT)
        return;
    if (layer->openInput(MidiInputRole::In, static_cast<int>(p.MIDI_IN_NUMBER)))
        p.MIDI_IN_STRING = entry(p.MIDIPORT_IN_NAME, p.MIDI_IN_NUMBER);
}

void MIDI_KBD_ACTIVATE()
{
    MidiPorts &p = session().ports;
    const auto &layer = session().layer;
    MIDI_KBD_DEACTIVATE();
    if (p.MIDI_KBD_NUMBER < 0) {
        p.MIDI_KBD_STRING.clear();
        return;
    }
    // The instrument's own port is never read as a keyboard too: its notes
    // would be passed straight back to it.
    if (p.MIDI_KBD_NUMBER == p.MIDI_IN_NUMBER)
        return;
    if (!layer || p.MIDI_KBD_NUMBER >= p.MIDIPORT_IN_COUNT)
        return;
    if (layer->openInput(MidiInputRole::Kbd, static_cast<int>(p.MIDI_KBD_NUMBER)))
        p.MIDI_KBD_STRING = entry(p.MIDIPORT_IN_NAME, p.MIDI_KBD_NUMBER);
}

void MIDI_OUT_DEACTIVATE()
{
    if (const auto &layer = session().layer)
        layer->closeOutput();
}

void MIDI_IN_DEACTIVATE()
{
    if (const auto &layer = session().layer)
        layer->closeInput(MidiInputRole::In);
}

void MIDI_KBD_DEACTIVATE()
{
    if (const auto &layer = session().layer)
        layer->closeInput(MidiInputRole::Kbd);
}

bool MIDIActionOutSYX(const QByteArray &bytes)
{
    return sendOut(bytes);
}

bool MIDIActionOutCC(int status, int data1, int data2)
{
    const char m[3] = {char(status), char(data1), char(data2)};
    return sendOut(QByteArray(m, 3));
}

bool MIDIActionOutPR(int status, int program)
{
    const char m[2] = {char(status), char(program)};
    return sendOut(QByteArray(m, 2));
}

bool MIDIActionTHRU(const QByteArray &bytes)
{
    return sendOut(bytes);
}

void MIDIInPortIn_Read(const QByteArray &bytes)
{
    MIDI_Module::SysexFilter(bytes);
}

void MIDIInPortKbd_Read(const QByteArray &bytes)
{
    using namespace MIDI_Module;
    if (bytes.isEmpty())
        return;
    MidiSession &midi = session();
    const quint8 s = static_cast<quint8>(bytes[0]);
    if (s == 0xF0 || s == 0xF7)
        return; // SysEx from a keyboard is never passed on
    if (s > 0xF0) {
        if (midi.ports.ClockOn)
            MIDIActionTHRU(bytes);
        return;
    }
    // Passed on first, before anything is drawn.
    MIDIActionTHRU(bytes);
    const int kind = s & 0xF0;
    if ((kind == 0x80 || kind == 0x90) && bytes.size() >= 2 && (s & 0x0F) == midiChannel() &&
        midi.hooks.pianoOpen()) {
        const int note = static_cast<quint8>(bytes[1]);
        const bool on = kind == 0x90 && bytes.size() >= 3 && bytes[2] != 0;
        if (on)
            midi.hooks.noteOnR(note);
        else
            midi.hooks.noteOffR(note);
    }
    midi.hooks.triggerKbd();
}

} // namespace MIDI_Port_Module
