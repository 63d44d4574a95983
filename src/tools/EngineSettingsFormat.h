#pragma once

#include <QByteArray>

#include <optional>

#include "base/FormatResult.h"

// The settings file of the sound generator ("soundGenK7.prfn") and of the
// morpher ("soundMorphK7.prfn"): the row exclusion flags (1000 bytes), the
// group box states (1000 bytes) and the X-Y pad set-up (100 bytes), one after
// the other, 2100 bytes in all. No header, marker or version: the file is
// known by its name and its length. A file may carry a 100-byte parent-slot
// record after the pad set-up; it is read when whole and written back with
// the rest, so that a file read and written again keeps it.
namespace EngineSettingsFormat
{

constexpr int FilterSize = 1000;
constexpr int ButsetSize = 1000;
constexpr int PadsetSize = 100;
constexpr int MomdadSize = 100;
constexpr int FileSize = FilterSize + ButsetSize + PadsetSize;

struct Settings {
    QByteArray filter = QByteArray(FilterSize, '\0');
    QByteArray butset = QByteArray(ButsetSize, '\0');
    QByteArray padset = QByteArray(PadsetSize, '\0');
    // Present only when the file holds the whole record after the pad set-up.
    std::optional<QByteArray> momdad;
    // How many of the three blocks (filter, butset, padset) the file held
    // whole: 3, or fewer for a file cut short, whose later blocks are all
    // zero bytes here and were not read.
    int wholeBlocks = 3;
};

// Truncated: fewer than 1000 bytes, not even the first block whole. Every
// block is read whole or not at all: a file that ends inside one gives the
// blocks before it (wholeBlocks), never half a block. Bytes after the
// parent-slot record are ignored.
Parsed<Settings> parse(const QByteArray &bytes);
// 2100 bytes, 2200 with a parent-slot record: each block is written at its
// size (a short block is filled with zero bytes).
QByteArray serialise(const Settings &settings);

} // namespace EngineSettingsFormat
