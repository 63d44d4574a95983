#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The MIDI settings file "cwkdsivaz8.ini": ten lines carrying the port model
// between runs (IN, OUT, KBD numbers; IN, KBD, OUT names; the clock,
// real-time, SysEx and XP flags as "on"/"off").
namespace MIDISettings {

// Kept only in this file; nothing else reads it.
extern bool XP_ON;

QString MIDI_File_Name();
// The preferences folder's copy of the file.
QString filePath();
// Tests point the file elsewhere; empty restores the default.
void setFilePathForTests(const QString &path);

QStringList lines();
// Lines that are missing leave their values alone; extra lines are ignored.
void applyLines(const QStringList &lines);

// "R" reads the file when it exists; "W" writes it through the atomic writer.
// Returns false only when a write failed.
bool ReadWriteMIDI(const QString &mode);

// The application's settings code may take the file over; when set, it is
// called instead of the default above.
void setReadWriteHook(std::function<void(const QString &mode)> hook);

void reset();

} // namespace MIDISettings
