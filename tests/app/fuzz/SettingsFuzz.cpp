// Feeds arbitrary bytes to the parsers of the settings text files. The first
// byte picks the file; the rest is its content. Whatever a parser accepts
// must serialise to the writer's number of lines, and that must parse again
// and serialise to the same bytes. Then the bytes are the settings file the
// editor reads at start-up: what it applies must be written back and read
// again to the same file, and what the editor derives from it (the MIDI
// channel, the main window's place on a screen) must stay in range.
#include "common/fuzz/FuzzHarness.h"

#include "midi/MIDISettings.h"
#include "midi/MIDI_Module.h"
#include "setup/Preferences_Module.h"

#include <QByteArray>
#include <QFile>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    FuzzHarness::beginInput(0);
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
