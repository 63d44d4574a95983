/*
 * Loads and saves the editor's settings as plain text files in which a value is known by its line
 * position alone, so reading and writing must keep the same order. ReadWriteIni() spreads its
 * values over the MIDI, keyboard, editor and transfer modules, while ReadWrite_PREF() works on the
 * variables of this namespace. Reading these two files reports true even when there is no usable
 * file; a false result comes from a failed write. The number parsers turn unreadable text into 0,
 * so a damaged line does not stop the load.
 */
#include "app/Preferences_Module.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>

#include "app/AtomicFile.h"
#include "app/PrefStore_Module.h"
#include "editor/Group_Voice_Module.h"
#include "keyboard/Key_Piano_Module.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "transfer/WinSend_supportModule.h"

namespace Preferences_Module
{

std::array<qint64, 21> Pref_Control{};
// Only entries 0 to 5 are loaded and saved.
std::array<QString, 21> PrefColor{};
qint64 ED_TYPE = 0, ED_V_SCALE = 0, ED_H_SCALE = 0;
qint64 ED_WIN_L = 0, ED_WIN_T = 0, ED_WIN_W = 0, ED_WIN_H = 0;
QStringList ssA;

namespace
{
// Line indexes 0 to 48.
constexpr int IniLines = 49;
// 6 colours, 21 controls and 7 editor values make 34.
constexpr int PrefLines = 34;
constexpr int BufferLines = 101;

// No separator is put between folder and name, so the folder must end with one. An empty result
// means there is no folder, and both reading and writing then fail.
QString pathOf(const QString &name)
{
    const QString folder = PrefStore_Module::app_Pref_Path();
    return folder.isEmpty() ? QString() : folder + name;
}

// The whole file as lines; nullopt-like false when it cannot be read or has
// more lines than the buffer holds, in which case nothing may be applied.
bool readLines(const QString &path, QStringList &lines)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines = text.split(QLatin1Char('\n'));
    // A final line ending adds no line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    // 101 lines pass, 102 do not. The list is already filled by then, so callers must go by the
    // result.
    return lines.size() <= BufferLines;
}

// A short file gives empty strings for its missing lines, which the number parsers read as 0.
QString lineAt(const QStringList &lines, int i)
{
    return i < lines.size() ? lines.at(i) : QString();
}

bool writeLines(const QString &name, const QStringList &lines)
{
    const QString path = pathOf(name);
    if (path.isEmpty())
        return false;
    // The text is built in full first, so the file is written by a single call.
    QByteArray text;
    for (const QString &line : lines) {
        text += line.toUtf8();
        text += '\n';
    }
    return AtomicFile::write(path, text);
}

QString number(qint64 v)
{
    return QString::number(v);
}
} // namespace

QString INI_File_Name()
{
    return QStringLiteral("vaz8pro.ini");
}

QString MIDI_File_Name()
{
    return QStringLiteral("cwkdsivaz8.ini");
}

QString PREF_File_Name()
{
    return QStringLiteral("vaz8rf.ini");
}

QString PAD_File_Name()
{
    return QStringLiteral("Vaz8soundPadT.prfn");
}

double numberAt(const QString &line)
{
    // Takes the number at the start of the line and ignores the rest: "12abc" gives 12, ".5" gives
    // 0.5, "abc" gives 0. Exponents are not read, so "1e3" gives 1.
    static const QRegularExpression lead(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = lead.match(line);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

qint64 integerAt(const QString &line)
{
    const double v = numberAt(line);
    // The limit lies below 2^53, where a double still holds every whole number exactly, and keeps
    // the cast in range. The fraction is cut towards zero: "-2.7" gives -2.
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
        return 0;
    return qint64(std::trunc(v));
}

bool ReadWriteIni(const QString &mode)
{
    if (mode == QLatin1String("R")) {
        // Set before the file is opened, so these defaults hold when it cannot be read; the port
        // numbers, channel and volume then stay as they were.
        Group_Voice_Module::is_HOR = false;
        Group_Voice_Module::ScaleED = 0.5f;
        // Without a file the interval still has to be one the send windows
        // can pace with.
        WinSend_supportModule::TimerSpoolPeriod =
            qBound(qint64(1), WinSend_supportModule::TimerSpoolPeriod, qint64(1000));
        QStringList lines;
        if (!readLines(pathOf(INI_File_Name()), lines))
            return true;
        ssA = lines;
        MIDI_Module::MIDI_IN_NUMBER = integerAt(lineAt(lines, 2));
        MIDI_Module::MIDI_OUT_NUMBER = integerAt(lineAt(lines, 3));
        MIDI_Module::MIDI_KBD_NUMBER = integerAt(lineAt(lines, 4));
        // A channel outside 0..15 would turn the editor's channel messages
        // into other status bytes.
        const qint64 channel = integerAt(lineAt(lines, 29));
        MIDI_Module::set_MIDI_cH(channel < 0 ? 0 : channel);
        // Read back from the MIDI module, so the keyboard uses the channel that module actually
        // holds.
        Key_Piano_Module::MIDI_CH = MIDI_Module::midiChannel();
        // The send windows' sliders go from 1 to 1000 ms; 0 would send a
        // whole bank with no gap at all.
        WinSend_supportModule::TimerSpoolPeriod =
            qBound(qint64(1), integerAt(lineAt(lines, 30)), qint64(1000));
        Key_Piano_Module::MIDIVolume = integerAt(lineAt(lines, 32));
        float zoom = float(numberAt(lineAt(lines, 34)));
        // Zero also stands for a missing or unreadable line. Other values are held to 0.5 to 1.0:
        // 0.3 becomes 0.5 and 1.7 becomes 1.0.
        if (zoom == 0.0f)
            zoom = 0.5f;
        Group_Voice_Module::ScaleED = qBound(0.5f, zoom, 1.0f);
        Group_Voice_Module::is_HOR = integerAt(lineAt(lines, 35)) != 0;
        return true;
    }
    if (mode == QLatin1String("W")) {
        QStringList out;
        out.reserve(IniLines);
        out << lineAt(ssA, 0) << lineAt(ssA, 1);
        out << number(MIDI_Module::MIDI_IN_NUMBER) << number(MIDI_Module::MIDI_OUT_NUMBER)
            << number(MIDI_Module::MIDI_KBD_NUMBER);
        for (int i = 5; i <= 28; ++i)
            out << QString();
        out << number(MIDI_Module::midiChannel());
        out << number(WinSend_supportModule::TimerSpoolPeriod);
        out << QString();
        out << number(Key_Piano_Module::MIDIVolume);
        out << QString();
        // Nine significant digits are enough for a float to read back unchanged.
        out << QString::number(double(Group_Voice_Module::ScaleED), 'g', 9);
        out << (Group_Voice_Module::is_HOR ? QStringLiteral("1") : QStringLiteral("0"));
        for (int i = 36; i <= 47; ++i)
            out << QString();
        out << lineAt(ssA, 48);
        return writeLines(INI_File_Name(), out);
    }
    return true;
}

bool ReadWriteMIDI(const QString &mode)
{
    return MIDISettings::ReadWriteMIDI(mode);
}

bool ReadWrite_PREF(bool read)
{
    if (read) {
        QStringList lines;
        if (!readLines(pathOf(PREF_File_Name()), lines))
            return true;
        for (int i = 0; i <= 5; ++i)
            PrefColor[size_t(i)] = lineAt(lines, i);
        for (int n = 0; n <= 20; ++n)
            Pref_Control[size_t(n)] = integerAt(lineAt(lines, 6 + n));
        ED_TYPE = integerAt(lineAt(lines, 27));
        ED_V_SCALE = integerAt(lineAt(lines, 28));
        ED_H_SCALE = integerAt(lineAt(lines, 29));
        ED_WIN_L = integerAt(lineAt(lines, 30));
        ED_WIN_T = integerAt(lineAt(lines, 31));
        ED_WIN_W = integerAt(lineAt(lines, 32));
        ED_WIN_H = integerAt(lineAt(lines, 33));
        return true;
    }
    QStringList out;
    out.reserve(PrefLines);
    for (int i = 0; i <= 5; ++i)
        out << PrefColor[size_t(i)];
    for (int n = 0; n <= 20; ++n)
        out << number(Pref_Control[size_t(n)]);
    out << number(ED_TYPE) << number(ED_V_SCALE) << number(ED_H_SCALE);
    out << number(ED_WIN_L) << number(ED_WIN_T) << number(ED_WIN_W) << number(ED_WIN_H);
    return writeLines(PREF_File_Name(), out);
}

QString Default_Category(qint64 n)
{
    static const char *const names[26] = {
        "- Not Assigned -", "Keys",        "Pads",       "Organs", "Strings",
        "Soft Lead",        "Bright Lead", "Res Lead",   "Sync",   "Soft Bass",
        "Bright Bass",      "Res Bass",    "Sub Bass",   "Brass",  "Instrument",
        "Evolution",        "Motion",      "Synth",      "Vox",    "Bells",
        "Harmonics",        "Sequence",    "Percussion", "Noise",  "Sound FX",
        "Arpeggiator"};
    // Numbers outside 0 to 25 give an empty name instead of reading past the table.
    return (n >= 0 && n <= 25) ? QLatin1String(names[n]) : QString();
}

// Fits the saved window size to the available AW by AH area and centres it across. With nothing
// saved, 1920 by 1080 gives width 1720, height 980 and left 100.
WindowPlace set_EditXposition(int AW, int AH)
{
    qint64 w = ED_WIN_W, h = ED_WIN_H;
    if (w < 500)
        w = AW - 200;
    if (h < 600)
        h = AH - 100;
    // A width saved on a larger screen is cut down before left is worked out: 2000 on 1920 becomes
    // 1840, with left 40.
    if (w > AW)
        w = AW - 80;
    qint64 left = qint64(std::trunc((AW - w) / 2.0));
    if (left < 0)
        left = 0;
    if (h > AH - 80)
        h = AH - 80;
    // The fitted size replaces the saved one, so the next ReadWrite_PREF(false) stores it;
    // ED_WIN_L is left alone.
    ED_WIN_W = w;
    ED_WIN_H = h;
    return {int(left), int(w), int(h)};
}

void reset()
{
    // Clears this namespace's variables only; values ReadWriteIni() put into other modules remain.
    Pref_Control.fill(0);
    for (QString &c : PrefColor)
        c.clear();
    ED_TYPE = ED_V_SCALE = ED_H_SCALE = 0;
    ED_WIN_L = ED_WIN_T = ED_WIN_W = ED_WIN_H = 0;
    ssA.clear();
}

} // namespace Preferences_Module
