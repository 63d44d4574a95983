// Feeds arbitrary bytes to the parsers of the settings text files. The first
// byte picks the file; the rest is its content. Whatever a parser accepts
// must serialise to the writer's number of lines, and that must parse again
// and serialise to the same bytes. Then the bytes are the settings file the
// editor reads at start-up: what it applies must be written back and read
// again to the same file, and what the editor derives from it (the MIDI
// channel, the main window's place on a screen) must stay in range.
//
// With bit 7 of the first byte the rest is instead what follows the first
// three lines of the settings folder's lock, as another editor on this
// computer left it: those lines name this process, which lives, so the
// start-up never takes the folder, and tells the user why it closes; a
// lock larger than any lock is never handed to the lock, and the start runs
// unlocked and says why.
#include "common/fuzz/FuzzHarness.h"

#include "app/StartUp.h"
#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "setup/Preferences_Module.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{

template <class Parse, class Serialise>
void check(const QByteArray &bytes, Parse parse, Serialise serialise, int lines)
{
    const auto first = parse(bytes);
    if (!first)
        return;
    const QByteArray written = serialise(*first.value);
    if (written.count('\n') != lines)
        std::abort();
    const auto again = parse(written);
    if (!again || serialise(*again.value) != written)
        std::abort();
}

QByteArray fileBytes(const QString &name)
{
    QFile file(FuzzHarness::preferencesFolder() + name);
    return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ? file.readAll() : QByteArray();
}

// Reads the file as the start-up does, writes it as the quit does, and does
// both again: the second file is the first.
template <class ReadWrite> void applied(const QString &name, const QByteArray &bytes, ReadWrite readWrite)
{
    FuzzHarness::writeFile(name, bytes, false);
    readWrite(true);
    const qint64 channel = MIDI_Module::midiChannel();
    if (channel < 0 || channel > 15)
        std::abort();
    const auto place = Preferences_Module::set_EditXposition(1600, 1000);
    if (place.left < 0 || place.width > 1600 || place.height > 1000)
        std::abort();
    if (!readWrite(false))
        std::abort();
    const QByteArray written = fileBytes(name);
    readWrite(true);
    if (!readWrite(false) || fileBytes(name) != written)
        std::abort();
}

// The start-up before a lock that a live editor of this computer left,
// whose lines from the fourth on are bytes. Unless the lock's own reader
// takes it for a stale one (a fifth line names another boot of the
// computer), the folder stays the other editor's, its lock as it was, and
// the user is told once: of another computer when the fourth line names
// another machine, else of the editor that runs.
void heldLock(const QByteArray &bytes)
{
    const QString path = StartUp::lockFilePath();
    const QByteArray lock = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                            QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8() + '\n' +
                            QSysInfo::machineHostName().toUtf8() + '\n' + bytes;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(lock) != lock.size())
        std::abort();
    file.close();
    StartUp::Stores stores;
    const bool started = StartUp::holdSettingsFolder(stores);
    const QStringList &calls = FuzzHarness::record().calls;
    const auto leftAsItWas = [&path, &lock] {
        QFile again(path);
        if (!again.open(QIODevice::ReadOnly) || again.readAll() != lock)
            std::abort();
        again.close();
        QFile::remove(path);
    };
    if (lock.size() > StartUp::LargestLock) {
        // Told once the start is over, as everything the start tells.
        QCoreApplication::sendPostedEvents();
        if (!started || stores.folderLock || calls.size() != 1 ||
            !calls.at(0).startsWith(QStringLiteral("message ")) ||
            !calls.at(0).contains(QStringLiteral("larger than any lock")))
            std::abort();
        leftAsItWas();
        return;
    }
    if (started != bool(stores.folderLock))
        std::abort();
    if (stores.folderLock)
        return;
    const QList<QByteArray> lines = lock.left(4096).split('\n');
    const QByteArray machine = lines.size() > 3 ? lines.at(3).trimmed() : QByteArray();
    const bool another = !machine.isEmpty() && machine != QSysInfo::machineUniqueId();
    if (calls.size() != 1 || !calls.at(0).startsWith(QStringLiteral("message ")) ||
        calls.at(0).contains(QStringLiteral("but not on this computer")) != another ||
        calls.at(0).contains(QStringLiteral("already running")) == another)
        std::abort();
    leftAsItWas();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    FuzzHarness::beginInput(0);
    if (data[0] & 0x80) {
        heldLock(bytes);
        FuzzHarness::endInput();
        return 0;
    }
    using namespace Preferences_Module;
    const auto mode = [](bool read) { return read ? QStringLiteral("R") : QStringLiteral("W"); };
    switch (data[0] % 3) {
    case 0:
        check(bytes, parseIni, serialiseIni, 49);
        applied(INI_File_Name(), bytes, [&](bool read) { return ReadWriteIni(mode(read)); });
        break;
    case 1:
        check(bytes, parsePref, serialisePref, 34);
        applied(PREF_File_Name(), bytes, [](bool read) { return ReadWrite_PREF(read); });
        break;
    default:
        check(bytes, MIDISettings::parse, MIDISettings::serialise, 10);
        applied(MIDI_File_Name(), bytes, [&](bool read) { return MIDISettings::ReadWriteMIDI(mode(read)); });
        break;
    }
    FuzzHarness::endInput();
    return 0;
}
