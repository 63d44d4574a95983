#pragma once

#include <QByteArray>
#include <QString>

#include "base/FormatResult.h"
#include <functional>

// The MIDI settings file "cwkdsivaz8.ini": ten lines carrying the port model
// between runs (IN, OUT, KBD numbers; IN, KBD, OUT names; the clock,
// real-time, SysEx and XP flags as "on"/"off"). Port names are UTF-8, so
// that a port called "Gerät Ü-Port 2" or by a Japanese name is found again.
namespace MIDISettings
{

struct PortSettings {
    qint64 inNumber = -1, outNumber = -1, kbdNumber = -1;
    QString inName, kbdName, outName;
    // As read: "on" for clock, sysex and xp; anything but "off" for realTime.
    bool clock = false, realTime = true, sysex = false, xp = false;
};

// WrongSize for a file of more than 41 lines: none of it is applied.
Parsed<PortSettings> parse(const QByteArray &bytes);
// Always the ten lines; a name with a line break is written on one line.
QByteArray serialise(const PortSettings &settings);

// The port model's values now, and the values of a file put into it.
PortSettings current();
void apply(const PortSettings &settings);

QString MIDI_File_Name();
// The preferences folder's copy of the file.
QString filePath();
// Tests point the file of the session elsewhere; empty restores the default.
void setFilePathForTests(const QString &path);

// "R" reads the file when it exists; a refused file changes nothing and is
// logged. "W" writes it through the atomic writer. Returns false only when
// a write failed.
bool ReadWriteMIDI(const QString &mode);

} // namespace MIDISettings
