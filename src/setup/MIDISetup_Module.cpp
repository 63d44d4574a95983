#include "setup/MIDISetup_Module.h"

#include "midi/MIDI_Module.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Declaration_Module.h"
#include "setup/SetupLog.h"

#include <QRegularExpression>

namespace MIDISetup_Module
{

namespace
{

bool inputOpen(MidiInputRole role)
{
    const MidiPortLayer *layer = MIDI_Port_Module::layer();
    return layer && layer->inputOpen(role);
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
    using namespace MIDI_Module;
    MIDI_IN_NUMBER = row;
    MIDI_Port_Module::MIDI_IN_ACTIVATE();
    if (inputOpen(MidiInputRole::In))
        return true;
    qCInfo(lcSetup) << "instrument input" << row << "did not open";
    MIDI_IN_NUMBER = -1;
    return false;
}

bool chooseOutput(qint64 row)
{
    using namespace MIDI_Module;
    MIDI_OUT_NUMBER = row;
    MIDI_Port_Module::MIDI_OUT_ACTIVATE();
    const MidiPortLayer *layer = MIDI_Port_Module::layer();
    if (layer && layer->outputOpen())
        return true;
    qCInfo(lcSetup) << "instrument output" << row << "did not open";
    MIDI_OUT_NUMBER = -1;
    return false;
}

bool chooseKeyboard(qint64 row)
{
    using namespace MIDI_Module;
    MIDI_KBD_NUMBER = row;
    MIDI_Port_Module::MIDI_KBD_ACTIVATE();
    if (inputOpen(MidiInputRole::Kbd))
        return true;
    qCInfo(lcSetup) << "keyboard input" << row << "did not open";
    MIDI_KBD_NUMBER = -1;
    return false;
}

void keyboardOff()
{
    MIDI_Port_Module::MIDI_KBD_DEACTIVATE();
    MIDI_Module::MIDI_KBD_STRING.clear();
}

bool DeviceList_Changed()
{
    MidiPortLayer *layer = MIDI_Port_Module::layer();
    if (!layer)
        return false;
    return layer->outputNames().size() != MIDI_Module::MIDIPORT_OUT_COUNT ||
           layer->inputNames().size() != MIDI_Module::MIDIPORT_IN_COUNT;
}

bool SearchForIF()
{
    using namespace MIDI_Module;
    if (Declaration_Module::LINE_ON)
        return false;
    enumerate();
    const QString in = knownInputName();
    const QString out = knownOutputName();
    // Every matching input is opened in turn; the last one stays.
    for (qint64 i = 0; i < MIDIPORT_IN_COUNT; ++i)
        if (isKnownName(MIDIPORT_IN_NAME.value(i + 1), in))
            chooseInput(i);
    for (qint64 j = 0; j < MIDIPORT_OUT_COUNT; ++j)
        if (isKnownName(MIDIPORT_OUT_NAME.value(j + 1), out)) {
            chooseOutput(j);
            Poll();
            return true;
        }
    return false;
}

void closeLayer()
{
    MIDI_Port_Module::KillMIDI();
}

void startLayer()
{
    MIDI_Port_Module::Initialize_MIDI();
}

} // namespace MIDISetup_Module
