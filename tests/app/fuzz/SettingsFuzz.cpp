// Feeds arbitrary bytes to the parsers of the settings text files. The first
// byte picks the file; the rest is its content. Whatever a parser accepts
// must serialise to the writer's number of lines, and that must parse again
// and serialise to the same bytes.
#include "midi/MIDISettings.h"
#include "setup/Preferences_Module.h"

#include <QByteArray>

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        check(bytes, Preferences_Module::parseIni, Preferences_Module::serialiseIni, 49);
        break;
    case 1:
        check(bytes, Preferences_Module::parsePref, Preferences_Module::serialisePref, 34);
        break;
    default:
        check(bytes, MIDISettings::parse, MIDISettings::serialise, 10);
        break;
    }
    return 0;
}
