#include "midi/MIDISettings.h"

#include "app/AtomicFile.h"
#include "midi/MIDI_Module.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace MIDISettings {

bool XP_ON = false;

namespace {
QString s_pathOverride;
std::function<void(const QString &)> s_hook;

QString onOff(bool v)
{
    return v ? QStringLiteral("on") : QStringLiteral("off");
}

// A name is one line of the file; a port name with a line break must not
// shift the lines after it.
QString oneLine(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

bool is(const QString &line, const char *word)
{
    return line.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
} // namespace

QString MIDI_File_Name()
{
    return QStringLiteral("cwkdsivaz8.ini");
}

QString filePath()
{
    if (!s_pathOverride.isEmpty())
        return s_pathOverride;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(MIDI_File_Name());
}

void setFilePathForTests(const QString &path)
{
    s_pathOverride = path;
}

QStringList lines()
{
    using namespace MIDI_Module;
    return {QString::number(MIDI_IN_NUMBER),
            QString::number(MIDI_OUT_NUMBER),
            QString::number(MIDI_KBD_NUMBER),
            oneLine(MIDI_IN_STRING),
            oneLine(MIDI_KBD_STRING),
            oneLine(MIDI_OUT_STRING),
            onOff(ClockOn),
            onOff(RealTmCnt),
            onOff(VsysexOn),
            onOff(XP_ON)};
}

void applyLines(const QStringList &l)
{
    using namespace MIDI_Module;
    const auto n = l.size();
    if (n > 0)
        MIDI_IN_NUMBER = l[0].trimmed().toLongLong();
    if (n > 1)
        MIDI_OUT_NUMBER = l[1].trimmed().toLongLong();
    if (n > 2)
        MIDI_KBD_NUMBER = l[2].trimmed().toLongLong();
    if (n > 3)
        MIDI_IN_STRING = l[3];
    if (n > 4)
        MIDI_KBD_STRING = l[4];
    if (n > 5)
        MIDI_OUT_STRING = l[5];
    // The clock flag is only ever switched on from the file.
    if (n > 6 && is(l[6], "on"))
        ClockOn = true;
    if (n > 7)
        RealTmCnt = !is(l[7], "off");
    if (n > 8)
        VsysexOn = is(l[8], "on");
    if (n > 9)
        XP_ON = is(l[9], "on");
}

bool ReadWriteMIDI(const QString &mode)
{
    if (s_hook) {
        s_hook(mode);
        return true;
    }
    const QString path = filePath();
    if (mode.compare(QLatin1String("W"), Qt::CaseInsensitive) == 0) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        return AtomicFile::writeLines(path, lines());
    }
    QFile f(path);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return true;
    QString text = QString::fromUtf8(f.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList l = text.split(QLatin1Char('\n'));
    if (!l.isEmpty() && l.back().isEmpty())
        l.removeLast();
    applyLines(l);
    return true;
}

void setReadWriteHook(std::function<void(const QString &)> hook)
{
    s_hook = std::move(hook);
}

void reset()
{
    XP_ON = false;
    s_hook = nullptr;
}

} // namespace MIDISettings
