#include "setup/Preferences_Module.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <cmath>

#include "base/AtomicFile.h"
#include "base/PrefStore_Module.h"
#include "base/SettingsText.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "model/Group_Voice_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"
#include "sysex/SysexSession.h"

namespace Preferences_Module
{

Q_LOGGING_CATEGORY(lcSettingsFiles, "vaz8.app.settings", QtWarningMsg)

namespace
{
constexpr int IniLines = 49;
constexpr int PrefLines = 34;
constexpr int BufferLines = 101;

using SettingsText::lineAt;

QString pathOf(const QString &name)
{
    const QString folder = PrefStore_Module::app_Pref_Path();
    return folder.isEmpty() ? QString() : folder + name;
}

bool writeFile(const QString &name, QByteArray (*collect)(), Keeper &kept)
{
    return SettingsText::write(pathOf(name), collect, lcSettingsFiles, kept);
}

QString number(qint64 v)
{
    return QString::number(v);
}

// Whether line holds an integer from lo to hi.
bool within(const QString &line, qint64 lo, qint64 hi)
{
    const qint64 v = integerAt(line);
    return v >= lo && v <= hi;
}

// The lines of "vaz8pro.ini" as the user knows them; a value outside what
// the editor itself sets is told as a damaged line is.
SettingsText::Layout iniLayout()
{
    SettingsText::Layout layout;
    layout.settings = QStringList(IniLines, QString());
    for (int i = 2; i <= 4; ++i)
        layout.settings[i] = QStringLiteral("the MIDI port numbers");
    layout.settings[29] = QStringLiteral("the MIDI channel");
    layout.settings[30] = QStringLiteral("the send interval");
    layout.settings[32] = QStringLiteral("the note velocity");
    layout.settings[34] = QStringLiteral("the zoom");
    layout.settings[35] = QStringLiteral("the panels' layout");
    layout.takes = [](int line, const QString &text) {
        switch (line) {
        case 29:
            return within(text, 0, 15);
        case 30:
            // 0 until a send window first sets it; its sliders go to 1000.
            return within(text, 0, 1000);
        case 32:
            return within(text, 0, 127);
        case 34: {
            const double zoom = numberAt(text);
            return zoom >= 0.5 && zoom <= 1.0;
        }
        default:
            return true;
        }
    };
    // The zoom is written to nine digits, which bring every single-precision
    // value back: a shorter decimal of the same value is the same zoom.
    layout.same = [](int line, const QString &text, const QString &back) {
        bool number = false;
        const double v = text.trimmed().toDouble(&number);
        return line == 34 && number && text == text.trimmed() && float(v) == float(numberAt(back));
    };
    return layout;
}

// The lines of "vaz8rf.ini" as the user knows them. A control setting is
// the row of a choice: the wheel's direction 1 or -1, the others a row of
// at most three; entries no window sets yet hold no more than one does.
SettingsText::Layout prefLayout()
{
    SettingsText::Layout layout;
    layout.settings = QStringList(PrefLines, QString());
    for (int i = 0; i <= 5; ++i)
        layout.settings[i] = QStringLiteral("the colours");
    layout.settings[6] = QStringLiteral("the mouse wheel's direction");
    layout.settings[7] = QStringLiteral("the knob drag mode");
    layout.settings[8] = QStringLiteral("the transport choice");
    for (int i = 9; i <= 26; ++i)
        layout.settings[i] = QStringLiteral("the other control settings");
    for (int i = 27; i <= 29; ++i)
        layout.settings[i] = QStringLiteral("the editor values");
    for (int i = 30; i <= 33; ++i)
        layout.settings[i] = QStringLiteral("the main window's place and size");
    layout.takes = [](int line, const QString &text) {
        if (line == 6)
            return integerAt(text) == 1 || integerAt(text) == -1;
        if (line == 7)
            return within(text, 0, 2);
        if (line == 8)
            return within(text, 0, 1);
        if (line >= 9 && line <= 26)
            return within(text, -1, 2);
        return true;
    };
    return layout;
}
} // namespace

// Reader of outside input: the settings file.
Parsed<IniFile> parseIni(const QByteArray &bytes)
{
    return SettingsText::parseWith<IniFile>(bytes, BufferLines, [](const QStringList &l) {
        IniFile ini;
        ini.lines = l;
        ini.inNumber = integerAt(lineAt(l, 2));
        ini.outNumber = integerAt(lineAt(l, 3));
        ini.kbdNumber = integerAt(lineAt(l, 4));
        ini.channel = integerAt(lineAt(l, 29));
        ini.spoolPeriod = integerAt(lineAt(l, 30));
        ini.volume = integerAt(lineAt(l, 32));
        // The editor zooms from 0.5 to 1; anything else stored (0, an empty
        // line, a hand-edited value) starts at the smallest zoom.
        ini.zoom = Group_Voice_Module::acceptedZoom(numberAt(lineAt(l, 34)));
        ini.horizontal = integerAt(lineAt(l, 35)) != 0;
        return ini;
    });
}

QByteArray serialiseIni(const IniFile &ini)
{
    QStringList out;
    out.reserve(IniLines);
    out << lineAt(ini.lines, 0) << lineAt(ini.lines, 1);
    out << number(ini.inNumber) << number(ini.outNumber) << number(ini.kbdNumber);
    for (int i = 5; i <= 28; ++i)
        out << QString();
    out << number(ini.channel) << number(ini.spoolPeriod) << QString() << number(ini.volume) << QString();
    // Nine digits bring every single-precision zoom back exactly.
    out << QString::number(double(ini.zoom), 'g', 9);
    out << (ini.horizontal ? QStringLiteral("1") : QStringLiteral("0"));
    for (int i = 36; i <= 47; ++i)
        out << QString();
    out << lineAt(ini.lines, 48);
    return SettingsText::serialiseLines(out);
}

// Reader of outside input: the preferences file.
Parsed<PrefFile> parsePref(const QByteArray &bytes)
{
    return SettingsText::parseWith<PrefFile>(bytes, BufferLines, [](const QStringList &l) {
        PrefFile pref;
        for (int i = 0; i <= 5; ++i)
            pref.colours[size_t(i)] = lineAt(l, i);
        for (int n = 0; n <= 20; ++n)
            pref.control[size_t(n)] = integerAt(lineAt(l, 6 + n));
        pref.edType = integerAt(lineAt(l, 27));
        pref.edVScale = integerAt(lineAt(l, 28));
        pref.edHScale = integerAt(lineAt(l, 29));
        pref.winL = integerAt(lineAt(l, 30));
        pref.winT = integerAt(lineAt(l, 31));
        pref.winW = integerAt(lineAt(l, 32));
        pref.winH = integerAt(lineAt(l, 33));
        return pref;
    });
}

QByteArray serialisePref(const PrefFile &pref)
{
    QStringList out;
    out.reserve(PrefLines);
    // A colour slot is one line: a line break in it must not shift the rest.
    for (const QString &colour : pref.colours)
        out << SettingsText::oneLine(colour);
    for (qint64 v : pref.control)
        out << number(v);
    out << number(pref.edType) << number(pref.edVScale) << number(pref.edHScale);
    out << number(pref.winL) << number(pref.winT) << number(pref.winW) << number(pref.winH);
    return SettingsText::serialiseLines(out);
}

qint64 controlPreference(int element)
{
    const auto &control = Preferences::current().Pref_Control;
    if (element < 0 || size_t(element) >= control.size())
        return 0;
    return control[size_t(element)];
}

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
    static const QRegularExpression lead(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = lead.match(line);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

qint64 integerAt(const QString &line)
{
    const double v = numberAt(line);
    if (!std::isfinite(v) || std::fabs(v) > 9.0e15)
        return 0;
    return qint64(std::trunc(v));
}

namespace
{
// Each file's bytes as the settings stand now.
QByteArray iniAsItStands()
{
    IniFile ini;
    ini.lines = Preferences::current().ssA;
    ini.inNumber = MidiSession::current().ports.MIDI_IN_NUMBER;
    ini.outNumber = MidiSession::current().ports.MIDI_OUT_NUMBER;
    ini.kbdNumber = MidiSession::current().ports.MIDI_KBD_NUMBER;
    ini.channel = MIDI_Module::midiChannel();
    ini.spoolPeriod = SysexSession::current().TimerSpoolPeriod;
    ini.volume = Preferences::current().MIDIVolume;
    ini.zoom = PanelLayout::current().ScaleED;
    ini.horizontal = PanelLayout::current().is_HOR;
    return serialiseIni(ini);
}

QByteArray prefAsItStands()
{
    const Preferences &prefs = Preferences::current();
    PrefFile pref;
    for (size_t i = 0; i < pref.colours.size(); ++i)
        pref.colours[i] = prefs.PrefColor[i];
    pref.control = prefs.Pref_Control;
    pref.edType = prefs.ED_TYPE;
    pref.edVScale = prefs.ED_V_SCALE;
    pref.edHScale = prefs.ED_H_SCALE;
    pref.winL = prefs.ED_WIN_L;
    pref.winT = prefs.ED_WIN_T;
    pref.winW = prefs.ED_WIN_W;
    pref.winH = prefs.ED_WIN_H;
    return serialisePref(pref);
}
} // namespace

// Reader of outside input: the settings file at start-up.
bool ReadWriteIni(const QString &mode)
{
    if (mode == QLatin1String("R")) {
        PanelLayout::current().is_HOR = false;
        PanelLayout::current().ScaleED = 0.5f;
        const std::optional<IniFile> read =
            SettingsText::read(pathOf(INI_File_Name()), &parseIni, &serialiseIni, lcSettingsFiles,
                               Preferences::current().iniFile, &iniAsItStands, iniLayout());
        if (!read)
            return true;
        const IniFile &ini = *read;
        Preferences::current().ssA = ini.lines;
        // Every value comes from its line where the file holds that line
        // whole, and is what it had where not (SettingsText::read).
        MidiSession::current().ports.MIDI_IN_NUMBER = ini.inNumber;
        MidiSession::current().ports.MIDI_OUT_NUMBER = ini.outNumber;
        MidiSession::current().ports.MIDI_KBD_NUMBER = ini.kbdNumber;
        // A channel outside 0..15 would turn the editor's channel messages
        // into other status bytes.
        MIDI_Module::set_MIDI_cH(ini.channel < 0 ? 0 : ini.channel);
        ProgramSession::current().MIDI_CH = MIDI_Module::midiChannel();
        // Taken as stored. A value the send windows' sliders cannot show (0
        // at a first start, above 1000) is left alone here: the first send
        // window to open replaces it with its slider's initial position, so
        // a fresh install paces at that and not at the slider's minimum.
        SysexSession::current().TimerSpoolPeriod = ini.spoolPeriod;
        Preferences::current().MIDIVolume = ini.volume;
        PanelLayout::current().ScaleED = ini.zoom;
        PanelLayout::current().is_HOR = ini.horizontal;
        return true;
    }
    if (mode == QLatin1String("W"))
        return writeFile(INI_File_Name(), &iniAsItStands, Preferences::current().iniFile);
    return true;
}

bool ReadWriteMIDI(const QString &mode)
{
    return MIDISettings::ReadWriteMIDI(mode);
}

// Reader of outside input: the preferences file at start-up.
bool ReadWrite_PREF(bool read)
{
    Preferences &prefs = Preferences::current();
    if (read) {
        const std::optional<PrefFile> read =
            SettingsText::read(pathOf(PREF_File_Name()), &parsePref, &serialisePref, lcSettingsFiles,
                               prefs.prefFile, &prefAsItStands, prefLayout());
        if (!read)
            return true;
        const PrefFile &pref = *read;
        for (size_t i = 0; i < pref.colours.size(); ++i)
            prefs.PrefColor[i] = pref.colours[i];
        prefs.Pref_Control = pref.control;
        prefs.ED_TYPE = pref.edType;
        prefs.ED_V_SCALE = pref.edVScale;
        prefs.ED_H_SCALE = pref.edHScale;
        prefs.ED_WIN_L = pref.winL;
        prefs.ED_WIN_T = pref.winT;
        prefs.ED_WIN_W = pref.winW;
        prefs.ED_WIN_H = pref.winH;
        return true;
    }
    return writeFile(PREF_File_Name(), &prefAsItStands, prefs.prefFile);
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
    return (n >= 0 && n <= 25) ? QLatin1String(names[n]) : QString();
}

WindowPlace set_EditXposition(int AW, int AH)
{
    Preferences &prefs = Preferences::current();
    qint64 w = prefs.ED_WIN_W, h = prefs.ED_WIN_H;
    if (w < 500)
        w = AW - 200;
    if (h < 600)
        h = AH - 100;
    if (w > AW)
        w = AW - 80;
    qint64 left = qint64(std::trunc((AW - w) / 2.0));
    if (left < 0)
        left = 0;
    if (h > AH - 80)
        h = AH - 80;
    prefs.ED_WIN_W = w;
    prefs.ED_WIN_H = h;
    return {int(left), int(w), int(h)};
}

} // namespace Preferences_Module
