#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

#include "base/FormatResult.h"

// The small settings that outlive a run, kept one value a line at fixed line
// numbers in text files of the user's preferences folder: "vaz8pro.ini"
// (ports, channel, send interval, volume, zoom, layout), "vaz8rf.ini"
// (control preferences, colours, main window geometry) and the MIDI settings
// file, whose lines belong to the MIDI layer.
namespace Preferences_Module
{

// One of the control settings (`Preferences::Pref_Control`) as the panel's
// controls read it at every wheel and drag event; 0 for an element outside
// the list.
qint64 controlPreference(int element);

QString INI_File_Name();
QString MIDI_File_Name();
QString PREF_File_Name();
QString PAD_File_Name();

// "vaz8pro.ini" as its reader sees it. `lines` keeps the file's lines so
// that lines 0, 1 and 48 go back as they came.
struct IniFile {
    QStringList lines;
    qint64 inNumber = 0, outNumber = 0, kbdNumber = 0;
    qint64 channel = 0, spoolPeriod = 0, volume = 0;
    // The editor zooms from 0.5 to 1: a zoom of 0 (also an empty or missing
    // line) reads as 0.5, others are brought into that range.
    float zoom = 0.5f;
    bool horizontal = false;
};
// WrongSize for a file of more than 101 lines; nothing else is refused.
Parsed<IniFile> parseIni(const QByteArray &bytes);
// The 49 lines the writer gives, whatever `lines` holds.
QByteArray serialiseIni(const IniFile &ini);

// "vaz8rf.ini": six colour slots, the 21 control settings, three editor
// values and the main window's geometry.
struct PrefFile {
    std::array<QString, 6> colours;
    std::array<qint64, 21> control{};
    qint64 edType = 0, edVScale = 0, edHScale = 0;
    qint64 winL = 0, winT = 0, winW = 0, winH = 0;
};
// WrongSize for a file of more than 101 lines.
Parsed<PrefFile> parsePref(const QByteArray &bytes);
QByteArray serialisePref(const PrefFile &pref);

// "R" reads "vaz8pro.ini" into the current preferences and the settings
// of the MIDI layer and the panel, "W" rewrites it. Returns false
// only when a write failed (the previous file then stays). A file that is
// refused changes nothing and is logged.
bool ReadWriteIni(const QString &mode);
// The MIDI settings file, read and written by the MIDI layer's own code.
bool ReadWriteMIDI(const QString &mode);
// true reads "vaz8rf.ini", false rewrites it; false only when a write failed.
bool ReadWrite_PREF(bool read);

// "- Not Assigned -" for 0 up to "Arpeggiator" for 25, else empty.
QString Default_Category(qint64 n);

// Where the main window opens: its width and height from the saved ones,
// fitted into the screen's available width AW and height AH, centred across.
struct WindowPlace {
    int left, width, height;
};
WindowPlace set_EditXposition(int AW, int AH);

// Values of the text files: the decimal number a line begins with, 0 when
// it begins with none.
double numberAt(const QString &line);
qint64 integerAt(const QString &line);

} // namespace Preferences_Module
