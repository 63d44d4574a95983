#include "midi/MIDI_Port_Module.h"

#include "base/Dialogs.h"

#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "midi/RtMidiPortLayer.h"

namespace MIDI_Port_Module
{

namespace
{

std::unique_ptr<MidiPortLayer> s_layer;
std::function<std::unique_ptr<MidiPortLayer>()> s_factory;

std::unique_ptr<MidiPortLayer> makeLayer()
{
    if (s_factory)
        return s_factory();
    return makeRtMidiPortLayer(QStringLiteral("VA-Z8 Editor"));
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
    if (!s_layer || !s_layer->send(bytes))
        return false;
    MIDI_Module::hooks().triggerOut();
    return true;
}

QString entry(const QStringList &names, qint64 number)
{
    return names.value(static_cast<qsizetype>(number + 1));
}

} // namespace

void setLayerFactory(std::function<std::unique_ptr<MidiPortLayer>()> factory)
{
    s_factory = std::move(factory);
}

MidiPortLayer *layer()
{
    return s_layer.get();
}

void installLayer(std::unique_ptr<MidiPortLayer> layer)
{
    s_layer = std::move(layer);
    if (s_layer)
        s_layer->setReceiver(&route);
}

void Initialize_MIDI()
{
    using namespace MIDI_Module;
    MIDISettings::ReadWriteMIDI(QStringLiteral("R"));
    // Every start-up builds the layer anew, so a reset sees ports that
    // appeared since.
    s_layer.reset();
    installLayer(makeLayer());
    // Without a MIDI system the lists stay empty; the user is told once the
    // start (at start-up or from a timer of "Reset") has returned.
    if (!MidiSystemFound())
        Dialogs::messageLater(noMidiSystemText());
    GetDeviceNames();

    MIDI_IN_NUMBER = MIDI_OUT_NUMBER = MIDI_KBD_NUMBER = -1;
    for (qint64 i = 0; i < MIDIPORT_IN_COUNT; ++i) {
        const QString &name = MIDIPORT_IN_NAME[i + 1];
        if (MIDI_IN_STRING.compare(name, Qt::CaseInsensitive) == 0)
            MIDI_IN_NUMBER = i;
        if (MIDI_KBD_STRING.compare(name, Qt::CaseInsensitive) == 0)
            MIDI_KBD_NUMBER = i;
    }
    for (qint64 j = 0; j < MIDIPORT_OUT_COUNT; ++j)
        if (MIDI_OUT_STRING.compare(MIDIPORT_OUT_NAME[j + 1], Qt::CaseInsensitive) == 0)
            MIDI_OUT_NUMBER = j;

    if (MIDI_OUT_NUMBER >= 0)
        MIDI_OUT_ACTIVATE();
    if (MIDI_IN_NUMBER >= 0)
        MIDI_IN_ACTIVATE();
    if (MIDI_KBD_NUMBER >= 0)
        MIDI_KBD_ACTIVATE();

    hooks().armInterfaceSearch();
}

void KillMIDI()
{
    MIDISettings::ReadWriteMIDI(QStringLiteral("W"));
    MIDI_OUT_DEACTIVATE();
    MIDI_IN_DEACTIVATE();
    MIDI_KBD_DEACTIVATE();
    s_layer.reset();
}

void GetDeviceNames()
{
    using namespace MIDI_Module;
    if (!s_layer)
        return;
    const QStringList ins = s_layer->inputNames();
    const QStringList outs = s_layer->outputNames();
    // Sized to the ports found, however many there are; entry 0 stays unused.
    MIDIPORT_IN_NAME = QStringList{QString()} + ins;
    MIDIPORT_OUT_NAME = QStringList{QString()} + outs;
    MIDIPORT_IN_COUNT = ins.size();
    MIDIPORT_OUT_COUNT = outs.size();
}

bool MidiSystemFound()
{
    return s_layer && s_layer->systemFound();
}

bool OutputReady()
{
    return s_layer && s_layer->outputOpen();
}

QString noMidiSystemText()
{
    return QStringLiteral("Couldn't create a MIDI Client...");
}

void MIDI_OUT_ACTIVATE()
{
    using namespace MIDI_Module;
    MIDI_OUT_DEACTIVATE();
    if (MIDI_OUT_NUMBER < 0) {
        MIDI_OUT_STRING.clear();
        return;
    }
    if (!s_layer || MIDI_OUT_NUMBER >= MIDIPORT_OUT_COUNT)
        return;
    if (s_layer->openOutput(static_cast<int>(MIDI_OUT_NUMBER)))
        MIDI_OUT_STRING = entry(MIDIPORT_OUT_NAME, MIDI_OUT_NUMBER);
}

void MIDI_IN_ACTIVATE()
{
    using namespace MIDI_Module;
    MIDI_IN_DEACTIVATE();
    if (MIDI_IN_NUMBER < 0) {
        MIDI_IN_STRING.clear();
        return;
    }
    if (!s_layer || MIDI_IN_NUMBER >= MIDIPORT_IN_COUNT)
        return;
    if (s_layer->openInput(MidiInputRole::In, static_cast<int>(MIDI_IN_NUMBER)))
        MIDI_IN_STRING = entry(MIDIPORT_IN_NAME, MIDI_IN_NUMBER);
}

void MIDI_KBD_ACTIVATE()
{
    using namespace MIDI_Module;
    MIDI_KBD_DEACTIVATE();
    if (MIDI_KBD_NUMBER < 0) {
        MIDI_KBD_STRING.clear();
        return;
    }
    // The instrument's own port is never read as a keyboard too: its notes
    // would be passed straight back to it.
    if (MIDI_KBD_NUMBER == MIDI_IN_NUMBER)
        return;
    if (!s_layer || MIDI_KBD_NUMBER >= MIDIPORT_IN_COUNT)
        return;
    if (s_layer->openInput(MidiInputRole::Kbd, static_cast<int>(MIDI_KBD_NUMBER)))
        MIDI_KBD_STRING = entry(MIDIPORT_IN_NAME, MIDI_KBD_NUMBER);
}

void MIDI_OUT_DEACTIVATE()
{
    if (s_layer)
        s_layer->closeOutput();
}

void MIDI_IN_DEACTIVATE()
{
    if (s_layer)
        s_layer->closeInput(MidiInputRole::In);
}

void MIDI_KBD_DEACTIVATE()
{
    if (s_layer)
        s_layer->closeInput(MidiInputRole::Kbd);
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
    const quint8 s = static_cast<quint8>(bytes[0]);
    if (s == 0xF0 || s == 0xF7)
        return; // SysEx from a keyboard is never passed on
    if (s > 0xF0) {
        if (ClockOn)
            MIDIActionTHRU(bytes);
        return;
    }
    // Passed on first, before anything is drawn.
    MIDIActionTHRU(bytes);
    const int kind = s & 0xF0;
    if ((kind == 0x80 || kind == 0x90) && bytes.size() >= 2 && (s & 0x0F) == midiChannel() &&
        hooks().pianoOpen()) {
        const int note = static_cast<quint8>(bytes[1]);
        const bool on = kind == 0x90 && bytes.size() >= 3 && bytes[2] != 0;
        if (on)
            hooks().noteOnR(note);
        else
            hooks().noteOffR(note);
    }
    hooks().triggerKbd();
}

void reset()
{
    s_layer.reset();
    s_factory = nullptr;
}

} // namespace MIDI_Port_Module
