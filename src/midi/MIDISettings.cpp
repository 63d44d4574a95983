/*
 * Carries the port settings between the session's MidiPorts and a text file, with PortSettings as
 * the value in between. ReadWriteMIDI() drives both ways: writing turns current() into bytes
 * through serialise(), while reading hands parse() to SettingsText and passes the result to
 * apply(). A line is known by its position alone, so layout(), parse() and serialise() must keep
 * the same order.
 */
#include "midi/MIDISettings.h"

#include "base/PrefStore_Module.h"
#include "base/SettingsText.h"
#include "midi/MidiSession.h"

#include <QLoggingCategory>

namespace MIDISettings
{

Q_LOGGING_CATEGORY(lcMidiSettings, "vaz8.midi.settings", QtWarningMsg)

namespace
{
constexpr int BufferLines = 41;

QString onOff(bool v)
{
    return v ? QStringLiteral("on") : QStringLiteral("off");
}

// Case is ignored, so "ON" counts as on although onOff() writes lower case.
bool is(const QString &line, const char *word)
{
    return line.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The file's lines as the user knows them; each value it holds is checked
// by reading it back (a flag is "on" or "off").
SettingsText::Layout layout()
{
    SettingsText::Layout out;
    // Entry n names line n of the file, which is why the three number lines repeat one text.
    out.settings =
        QStringList{QStringLiteral("the MIDI port numbers"), QStringLiteral("the MIDI port numbers"),
                    QStringLiteral("the MIDI port numbers"), QStringLiteral("the MIDI IN port"),
                    QStringLiteral("the keyboard port"),     QStringLiteral("the MIDI OUT port"),
                    QStringLiteral("the clock flag"),        QStringLiteral("the real-time flag"),
                    QStringLiteral("the SysEx flag"),        QStringLiteral("the XP flag")};
    return out;
}
} // namespace

// Reader of outside input: the MIDI settings file.
Parsed<PortSettings> parse(const QByteArray &bytes)
{
    return SettingsText::parseWith<PortSettings>(bytes, BufferLines, [](const QStringList &l) {
        const auto at = [&l](int i) { return SettingsText::lineAt(l, i); };
        PortSettings s;
        // Text that is no number gives 0 from toLongLong(), not the -1 a fresh PortSettings holds.
        s.inNumber = at(0).trimmed().toLongLong();
        s.outNumber = at(1).trimmed().toLongLong();
        s.kbdNumber = at(2).trimmed().toLongLong();
        // The names run IN, KBD, OUT, while the numbers above run IN, OUT, KBD.
        s.inName = at(3);
        s.kbdName = at(4);
        s.outName = at(5);
        s.clock = is(at(6), "on");
        // Tested the other way round from its neighbours: an unknown word such as "yes" leaves
        // real-time on but reads as off for the clock, SysEx and XP flags.
        s.realTime = !is(at(7), "off");
        s.sysex = is(at(8), "on");
        s.xp = is(at(9), "on");
        return s;
    });
}

QByteArray serialise(const PortSettings &s)
{
    // A port name is one line of the file.
    using SettingsText::oneLine;
    return SettingsText::serialiseLines({QString::number(s.inNumber), QString::number(s.outNumber),
                                         QString::number(s.kbdNumber), oneLine(s.inName), oneLine(s.kbdName),
                                         oneLine(s.outName), onOff(s.clock), onOff(s.realTime),
                                         onOff(s.sysex), onOff(s.xp)});
}

PortSettings current()
{
    const MidiPorts &p = MidiSession::current().ports;
    PortSettings s;
    s.inNumber = p.MIDI_IN_NUMBER;
    s.outNumber = p.MIDI_OUT_NUMBER;
    s.kbdNumber = p.MIDI_KBD_NUMBER;
    s.inName = p.MIDI_IN_STRING;
    s.kbdName = p.MIDI_KBD_STRING;
    s.outName = p.MIDI_OUT_STRING;
    s.clock = p.ClockOn;
    s.realTime = p.RealTmCnt;
    s.sysex = p.VsysexOn;
    s.xp = p.XP_ON;
    return s;
}

// Only fills the port model; no port is opened or closed here.
void apply(const PortSettings &s)
{
    MidiPorts &p = MidiSession::current().ports;
    p.MIDI_IN_NUMBER = s.inNumber;
    p.MIDI_OUT_NUMBER = s.outNumber;
    p.MIDI_KBD_NUMBER = s.kbdNumber;
    p.MIDI_IN_STRING = s.inName;
    p.MIDI_KBD_STRING = s.kbdName;
    p.MIDI_OUT_STRING = s.outName;
    // The clock flag is only ever switched on from the file.
    if (s.clock)
        p.ClockOn = true;
    p.RealTmCnt = s.realTime;
    p.VsysexOn = s.sysex;
    p.XP_ON = s.xp;
}

QString MIDI_File_Name()
{
    return QStringLiteral("cwkdsivaz8.ini");
}

QString filePath()
{
    // A path set on the session wins over the preferences folder.
    if (const QString &path = MidiSession::current().settingsPath; !path.isEmpty())
        return path;
    // Beside the other settings text files, wherever the store is pointed.
    return PrefStore_Module::app_Pref_Path() + MIDI_File_Name();
}

void setFilePathForTests(const QString &path)
{
    MidiSession::current().settingsPath = path;
}

// Reader of outside input: the MIDI settings file at start-up.
bool ReadWriteMIDI(const QString &mode)
{
    Keeper &kept = MidiSession::current().settingsFile;
    // Only "W", in either case, writes; every other mode falls through to the read.
    if (mode.compare(QLatin1String("W"), Qt::CaseInsensitive) == 0)
        return SettingsText::write(
            filePath(), [] { return serialise(current()); }, lcMidiSettings, kept);
    // Without a value from read(), apply() is skipped and the port model keeps what it had. The
    // lambda builds the current settings only if SettingsText calls it.
    if (const std::optional<PortSettings> read = SettingsText::read(
            filePath(), &parse, &serialise, lcMidiSettings, kept, [] { return serialise(current()); },
            layout()))
        apply(*read);
    return true;
}

} // namespace MIDISettings
