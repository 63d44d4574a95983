/*
 * Cuts a settings file into its fixed-size blocks and joins them again; position alone tells the
 * blocks apart, so order and sizes must agree in parse and serialise.
 */
#include "tools/EngineSettingsFormat.h"

namespace EngineSettingsFormat
{

namespace
{

// left never returns more than size bytes, so the fill count cannot be negative: 40 bytes brought
// to 100 gain 60 zeros.
QByteArray sized(const QByteArray &block, int size)
{
    QByteArray out = block.left(size);
    out.append(QByteArray(size - out.size(), '\0'));
    return out;
}

} // namespace

Parsed<Settings> parse(const QByteArray &bytes)
{
    if (bytes.size() < FilterSize)
        return Parsed<Settings>::fail(FormatError::Truncated);
    Settings out;
    out.filter = bytes.mid(0, FilterSize);
    out.wholeBlocks = 1;
    if (bytes.size() < FilterSize + ButsetSize)
        return Parsed<Settings>::ok(out);
    out.butset = bytes.mid(FilterSize, ButsetSize);
    out.wholeBlocks = 2;
    // A file of 2050 bytes stops here with wholeBlocks 2 and its last 50 bytes unread.
    if (bytes.size() < FileSize)
        return Parsed<Settings>::ok(out);
    out.padset = bytes.mid(FilterSize + ButsetSize, PadsetSize);
    out.wholeBlocks = 3;
    // 2150 bytes give no record, 2250 give bytes 2100 to 2199.
    if (bytes.size() >= FileSize + MomdadSize)
        out.momdad = bytes.mid(FileSize, MomdadSize);
    return Parsed<Settings>::ok(out);
}

QByteArray serialise(const Settings &settings)
{
    QByteArray out;
    out.reserve(FileSize);
    out += sized(settings.filter, FilterSize);
    out += sized(settings.butset, ButsetSize);
    out += sized(settings.padset, PadsetSize);
    if (settings.momdad)
        out += sized(*settings.momdad, MomdadSize);
    return out;
}

} // namespace EngineSettingsFormat
