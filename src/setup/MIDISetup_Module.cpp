#include "setup/MIDISetup_Module.h"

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

// The number of the listed port of that name, -1 when none is listed.
qint64 listedAs(const QStringList &names, qint64 count, const QString &name)
{
    if (name.isEmpty())
        return -1;
    for (qint64 i = 0; i < count; ++i)
        if (names.value(i + 1).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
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

bool chooseInput(qint64 row)
{
    ports().MIDI_IN_NUMBER = row;
    MIDI_Port_Module::MIDI_IN_ACTIVATE();
    if (inputOpen(MidiInputRole::In))
        return true;
    qCInfo(lcSetup) << "instrument input" << row << "did not open";
    ports().MIDI_IN_NUMBER = -1;
    return false;
}

bool chooseOutput(qint64 row)
{
    ports().MIDI_OUT_NUMBER = row;
    MIDI_Port_Module::MIDI_OUT_ACTIVATE();
    const MidiPortLayer *layer = MIDI_Port_Module::layer();
    if (layer && layer->outputOpen())
        return true;
    qCInfo(lcSetup) << "instrument output" << row << "did not open";
    ports().MIDI_OUT_NUMBER = -1;
    return false;
}

bool chooseKeyboard(qint64 row)
{
    ports().MIDI_KBD_NUMBER = row;
    MIDI_Port_Module::MIDI_KBD_ACTIVATE();
    if (inputOpen(MidiInputRole::Kbd))
        return true;
    qCInfo(lcSetup) << "keyboard input" << row << "did not open";
    ports().MIDI_KBD_NUMBER = -1;
    return false;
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

bool SearchForIF()
{
    using namespace MIDI_Module;
    if (SysexSession::current().LINE_ON)
        return false;
    enumerate();
    const QString in = knownInputName();
    const QString out = knownOutputName();
    // Every matching input is opened in turn; the last one stays.
    for (qint64 i = 0; i < ports().MIDIPORT_IN_COUNT; ++i)
        if (isKnownName(ports().MIDIPORT_IN_NAME.value(i + 1), in))
            chooseInput(i);
    for (qint64 j = 0; j < ports().MIDIPORT_OUT_COUNT; ++j)
        if (isKnownName(ports().MIDIPORT_OUT_NAME.value(j + 1), out)) {
            chooseOutput(j);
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
    const qint64 in = listedAs(ports().MIDIPORT_IN_NAME, ports().MIDIPORT_IN_COUNT, ports().MIDI_IN_STRING);
    const qint64 out =
        listedAs(ports().MIDIPORT_OUT_NAME, ports().MIDIPORT_OUT_COUNT, ports().MIDI_OUT_STRING);
    bool opened = false;
    if (in >= 0)
        opened = chooseInput(in) || opened;
    if (out >= 0)
        opened = chooseOutput(out) || opened;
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
