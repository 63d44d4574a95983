#include "setup/MIDISetup_Module.h"

#include "base/Dialogs.h"
#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "setup/SetupLog.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"

#include <QRegularExpression>

namespace MIDISetup_Module
{

namespace
{

MidiPorts &ports()
{
    return MidiSession::current().ports;
}

bool inputOpen(MidiInputRole role)
{
    const MidiPortLayer *layer = MIDI_Port_Module::layer();
    return layer && layer->inputOpen(role);
}

// The number of the listed port of that name, -1 when none is listed. The
// name as listed comes first; a name saved in other letter case finds it
// too.
qint64 listedAs(const QStringList &names, qint64 count, const QString &name)
{
    if (name.isEmpty())
        return -1;
    for (const Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (qint64 i = 0; i < count; ++i)
            if (names.value(i + 1).compare(name, cs) == 0)
                return i;
    return -1;
}

// A role a port is chosen for, and how the port model opens its port.
struct ChosenPortRole {
    const char *what;
    qint64 MidiPorts::*number;
    bool output;
    void (*activate)();
    void (*deactivate)();
    bool (*isOpen)();
};

constexpr ChosenPortRole InstrumentInputRole{"instrument input",
                                             &MidiPorts::MIDI_IN_NUMBER,
                                             false,
                                             &MIDI_Port_Module::MIDI_IN_ACTIVATE,
                                             &MIDI_Port_Module::MIDI_IN_DEACTIVATE,
                                             [] { return inputOpen(MidiInputRole::In); }};
constexpr ChosenPortRole InstrumentOutputRole{"instrument output",
                                              &MidiPorts::MIDI_OUT_NUMBER,
                                              true,
                                              &MIDI_Port_Module::MIDI_OUT_ACTIVATE,
                                              &MIDI_Port_Module::MIDI_OUT_DEACTIVATE,
                                              &MIDI_Port_Module::OutputReady};
constexpr ChosenPortRole KeyboardInputRole{"keyboard input",
                                           &MidiPorts::MIDI_KBD_NUMBER,
                                           false,
                                           &MIDI_Port_Module::MIDI_KBD_ACTIVATE,
                                           &MIDI_Port_Module::MIDI_KBD_DEACTIVATE,
                                           [] { return inputOpen(MidiInputRole::Kbd); }};

// Every choice of a port goes through here. A list shows the names of the
// listing it was filled from, and ports that came or went since move the
// others: the ports are listed afresh, the port model and the layer's own
// lists together, and the port of that name in this listing is opened.
bool choosePortNamed(const ChosenPortRole &role, const QString &shown)
{
    // The port model's name may be the one asked for, and changes below.
    const QString name = shown;
    enumerate();
    MidiPorts &p = ports();
    const qint64 row = role.output ? listedAs(p.MIDIPORT_OUT_NAME, p.MIDIPORT_OUT_COUNT, name)
                                   : listedAs(p.MIDIPORT_IN_NAME, p.MIDIPORT_IN_COUNT, name);
    if (row >= 0) {
        p.*role.number = row;
        role.activate();
        if (role.isOpen())
            return true;
    } else {
        role.deactivate();
    }
    qCInfo(lcSetup) << role.what << name << "did not open";
    p.*role.number = -1;
    // A server that hangs refuses every port until it answers again: the
    // user who chose one is told why nothing opens.
    MIDI_Port_Module::tellIfServerHangs();
    return false;
}

} // namespace

QString knownInputName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("midiin2 (va-z8)");
#else
    // Device and port joined by ":" as CoreMIDI, JACK and ALSA show them;
    // ALSA adds the client and port numbers (see isKnownName).
    return QStringLiteral("va-z8:kbd/knob");
#endif
}

QString knownOutputName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("midiout2 (va-z8)");
#else
    return QStringLiteral("va-z8:sound");
#endif
}

bool isKnownName(const QString &listed, const QString &known)
{
    const QRegularExpression alsaNumbers(QStringLiteral(" \\d+:\\d+$"));
    QString name = listed.toLower();
    name.remove(alsaNumbers);
    return name == known;
}

void enumerate()
{
    MIDI_Port_Module::GetDeviceNames();
}

qint64 rowFor(qint64 &number, qint64 rows)
{
    if (number >= 0 && number < rows)
        return number;
    number = -1;
    return -1;
}

bool chooseInput(const QString &name)
{
    return choosePortNamed(InstrumentInputRole, name);
}

bool chooseOutput(const QString &name)
{
    return choosePortNamed(InstrumentOutputRole, name);
}

bool chooseKeyboard(const QString &name)
{
    return choosePortNamed(KeyboardInputRole, name);
}

void keyboardOff()
{
    MIDI_Port_Module::MIDI_KBD_DEACTIVATE();
    ports().MIDI_KBD_STRING.clear();
}

bool DeviceList_Changed()
{
    MidiPortLayer *layer = MIDI_Port_Module::layer();
    if (!layer)
        return false;
    return layer->outputNames().size() != ports().MIDIPORT_OUT_COUNT ||
           layer->inputNames().size() != ports().MIDIPORT_IN_COUNT;
}

bool savedPortCame()
{
    MidiPortLayer *layer = MIDI_Port_Module::layer();
    if (!layer)
        return false;
    const auto listed = [](const QStringList &names, const QString &saved) {
        return !saved.isEmpty() && names.contains(saved, Qt::CaseInsensitive);
    };
    return (!inputOpen(MidiInputRole::In) && listed(layer->inputNames(), ports().MIDI_IN_STRING)) ||
           (!layer->outputOpen() && listed(layer->outputNames(), ports().MIDI_OUT_STRING));
}

bool keyboardCame()
{
    MidiPortLayer *layer = MIDI_Port_Module::layer();
    const MidiPorts &p = ports();
    // The instrument's own port is never read as a keyboard too.
    if (!layer || p.MIDI_KBD_STRING.isEmpty() || inputOpen(MidiInputRole::Kbd) ||
        p.MIDI_KBD_STRING.compare(p.MIDI_IN_STRING, Qt::CaseInsensitive) == 0)
        return false;
    if (!layer->inputNames().contains(p.MIDI_KBD_STRING, Qt::CaseInsensitive))
        return false;
    return chooseKeyboard(p.MIDI_KBD_STRING);
}

bool SearchForIF()
{
    using namespace MIDI_Module;
    if (SysexSession::current().LINE_ON)
        return false;
    enumerate();
    // Each choice lists the ports afresh: the names are those of this look.
    const QStringList ins = ports().MIDIPORT_IN_NAME.mid(1);
    const QStringList outs = ports().MIDIPORT_OUT_NAME.mid(1);
    // Every matching input is opened in turn; the last one stays.
    for (const QString &name : ins)
        if (isKnownName(name, knownInputName()))
            chooseInput(name);
    for (const QString &name : outs)
        if (isKnownName(name, knownOutputName())) {
            chooseOutput(name);
            Poll();
            return true;
        }
    return false;
}

bool outputWent()
{
    return ZUR_MIDI_Module::outputWent();
}

bool reconnect()
{
    enumerate();
    const MidiPorts &p = ports();
    const bool in = listedAs(p.MIDIPORT_IN_NAME, p.MIDIPORT_IN_COUNT, p.MIDI_IN_STRING) >= 0;
    const bool out = listedAs(p.MIDIPORT_OUT_NAME, p.MIDIPORT_OUT_COUNT, p.MIDI_OUT_STRING) >= 0;
    bool opened = false;
    if (in)
        opened = chooseInput(p.MIDI_IN_STRING) || opened;
    if (out)
        opened = chooseOutput(p.MIDI_OUT_STRING) || opened;
    return opened;
}

void askForSound()
{
    ZUR_MIDI_Module::Dump_Request(SysexMessage::globalRequest());
    ZUR_MIDI_Module::BUFFER_REQUEST();
}

void closeLayer()
{
    MIDI_Port_Module::KillMIDI();
    // Nothing reaches the instrument until the new layer's ports have
    // opened and it has answered there.
    if (SysexSession::current().LINE_ON)
        ZUR_MIDI_Module::Set_OnOffLine(false);
}

void startLayer()
{
    MIDI_Port_Module::Restart_MIDI();
}

} // namespace MIDISetup_Module
