// Feeds arbitrary bytes to the generator and morpher settings file's parser
// and to the engine that takes them. A file needs 2100 bytes, so the first
// input byte gives a run of filler bytes put before the rest: its low five
// bits count 100 bytes. Inputs stay small and still reach every size around
// the whole file and the parent-slot record after it.
// Whatever the parser accepts must serialise to the 2100 bytes it read, with
// the parent-slot record when it had one (a file cut short: its whole blocks,
// then zero bytes), which parse again to the same blocks; the engine must
// change only on success, and only in the ranges its reader copies of the
// blocks the file held whole.
//
// With bit 5 the same bytes are instead the generator's settings file (the
// morpher's with bit 6) in the preferences folder, which the tool reads as it
// opens and writes as it closes: a file it refuses leaves the settings as
// they were, and one it takes, written back, gives the same settings again.
//
// With bit 7 of the first byte the rest is the X-Y pad's file: read through
// its keeper as the pad's window reads it, what it takes is a record a pad
// gives back as it is; the pad presets gain its preset once however often
// it is read; the preset collected again is that record, and every
// assignment drives none or a byte inside a program.
#include "common/fuzz/FuzzHarness.h"

#include "base/Dialogs.h"
#include "base/Keeper.h"
#include "base/SettingsText.h"
#include "tools/EngineSettingsFormat.h"
#include "tools/GeneratParClass.h"
#include "tools/PadPresetClass.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace
{

// The pad's file read through its keeper, as the X-Y pad's window reads it
// when it opens: a file of at most a record is read field by field, and its
// record, with none for every assignment that did not read, is taken once
// when it holds at least the name; a longer one is taken only when its
// first record reads whole. The keeper holds the file unless it was one
// whole record. What was taken, if anything.
std::optional<QByteArray> padKept(const QByteArray &bytes)
{
    DialogSession dialogs;
    const DialogSession::Installed dialogsInstalled(dialogs);
    const QString name = QStringLiteral("pad.bin");
    FuzzHarness::writeFile(name, bytes, false);
    QByteArray taken;
    int takes = 0;
    Keeper file;
    file.attach(FuzzHarness::preferencesFolder() + name, QStringLiteral("The X-Y pad settings file"),
                QStringLiteral("the pad's set-up is changed"), SettingsText::Largest,
                Keeper::ofBytes([&taken] { return taken; }));
    const bool read = PadPresetClass::readPadFile(file, [&](QByteArray r) {
        taken = std::move(r);
        ++takes;
    });
    constexpr qsizetype Record = PadPresetClass::RecordSize;
    const std::optional<PadPresetClass::RecordRead> fields =
        bytes.size() <= Record ? PadPresetClass::readRecord(bytes) : std::nullopt;
    const bool longKept = bytes.size() > Record && PadPresetClass::recordKept(bytes.left(Record));
    const std::optional<QByteArray> expected = fields     ? std::optional(fields->record)
                                               : longKept ? std::optional(bytes.left(Record))
                                                          : std::nullopt;
    if (read != bool(expected) || takes != (expected ? 1 : 0) || (expected && taken != *expected))
        std::abort();
    // What a field-by-field read takes is a record a pad gives back as it is.
    if (expected && !PadPresetClass::recordKept(*expected))
        std::abort();
    const bool whole = bytes.size() == Record && fields && fields->whole();
    if (file.held() == whole || (whole && taken != bytes))
        std::abort();
    return read ? std::optional(taken) : std::nullopt;
}

// The pad's file as the X-Y pad takes it when it opens, and its record read
// again as the tool's view hands it over: the saved set-up is one preset
// after the factory ones, however often it is read.
void padFile(const QByteArray &bytes)
{
    const std::optional<QByteArray> record = padKept(bytes);
    if (!record)
        return;
    PadPresetClass pads;
    const qint64 before = pads.Size();
    for (int time = 0; time < 2; ++time) {
        const qint64 preset = pads.Load_Saved(*record);
        if (preset != pads.PST_Factory_Size + 1 || pads.Size() != before + 1 || pads.Cur_Pad != preset)
            std::abort();
    }
    for (qint64 parameter : {pads.Par_Pad_XA(), pads.Par_Pad_XB(), pads.Par_Pad_YA(), pads.Par_Pad_YB()})
        if (parameter < -1 || parameter >= 512)
            std::abort();
    if (pads.Pad_Collect() != *record)
        std::abort();
}

void settingsFile(const QByteArray &bytes, bool morpher)
{
    // A refused file asks its question once the current event has returned;
    // the input's own dialog session takes that step and drops it with the
    // input, instead of piling up one step an input for the whole run.
    DialogSession dialogs;
    const DialogSession::Installed dialogsInstalled(dialogs);
    const qint64 which = morpher ? GeneratParClass::Morpher : GeneratParClass::Generator;
    FuzzHarness::writeFile(GeneratParClass::fileName(which), bytes);
    GeneratParClass engine;
    const QByteArray before = EngineSettingsFormat::serialise(engine.settings());
    const bool loaded = engine.Read_Pref(which);
    if (!engine.Pref_Loaded)
        std::abort();
    // Taken when some block of it reads; then at least its first block is whole.
    if (loaded != bool(GeneratParClass().readFile(bytes)) ||
        (loaded && bytes.size() < EngineSettingsFormat::FilterSize))
        std::abort();
    const QByteArray taken = EngineSettingsFormat::serialise(engine.settings());
    if (!loaded) {
        if (taken != before)
            std::abort();
        return;
    }
    // The view hands the pad the settings' pad record.
    PadPresetClass pads;
    const qint64 padsBefore = pads.Size();
    pads.Load_Saved(engine.GF_PADSET);
    if (pads.Size() != padsBefore + 1)
        std::abort();
    if (!engine.File_Save_Instance(which))
        std::abort();
    // Written back, the file gives the tool the settings it had.
    GeneratParClass again;
    if (!again.File_Load_Instance(which) || EngineSettingsFormat::serialise(again.settings()) != taken)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] & 0x80) {
        padFile(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)));
        return 0;
    }
    const qsizetype filler = (data[0] & 0x1F) * 100;
    const QByteArray bytes = QByteArray(filler, '\x01') +
                             QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (data[0] & 0x20) {
        settingsFile(bytes, data[0] & 0x40);
        return 0;
    }
    using EngineSettingsFormat::FileSize;
    using EngineSettingsFormat::FilterSize;
    const Parsed<EngineSettingsFormat::Settings> first = EngineSettingsFormat::parse(bytes);
    if (bool(first) != (bytes.size() >= FilterSize))
        std::abort();
    if (!first)
        return 0;
    // The blocks a file cut short held whole, and zero bytes for the rest.
    const int blocks = first.value->wholeBlocks;
    const qsizetype read = blocks == 3 ? FileSize : blocks * qsizetype(FilterSize);
    if (blocks != (bytes.size() >= FileSize ? 3 : bytes.size() >= 2 * FilterSize ? 2 : 1))
        std::abort();
    const QByteArray written = EngineSettingsFormat::serialise(*first.value);
    const qsizetype whole = FileSize + (first.value->momdad ? EngineSettingsFormat::MomdadSize : 0);
    if (written.size() != whole || written.left(read) != bytes.left(read) ||
        (blocks < 3 && written.mid(read) != QByteArray(whole - read, '\0')) ||
        (blocks == 3 && written != bytes.left(whole)))
        std::abort();
    const Parsed<EngineSettingsFormat::Settings> again = EngineSettingsFormat::parse(written);
    if (!again || EngineSettingsFormat::serialise(*again.value) != written || again.value->wholeBlocks != 3 ||
        bool(again.value->momdad) != bool(first.value->momdad))
        std::abort();

    GeneratParClass engine;
    engine.GF_FILTER.fill('\x55');
    engine.GF_BUTSET.fill('\x66');
    engine.takeSettings(*first.value);
    if (engine.GF_FILTER.size() != 1000 || engine.GF_BUTSET.size() != 1000 ||
        engine.GF_PADSET.size() != 100 || engine.GF_MOMDAD.size() != 100)
        std::abort();
    if (engine.GF_FILTER.left(125) != bytes.left(125) || engine.GF_FILTER.mid(125) != QByteArray(875, '\x55'))
        std::abort();
    // A block the file did not hold whole is not taken.
    if (engine.GF_BUTSET.left(121) != (blocks > 1 ? bytes.mid(1000, 121) : QByteArray(121, '\x66')) ||
        engine.GF_BUTSET.mid(121) != QByteArray(879, '\x66'))
        std::abort();
    if (engine.GF_PADSET != (blocks > 2 ? bytes.mid(2000, 100) : QByteArray(100, '\0')))
        std::abort();
    const bool parents = bytes.size() >= 2200;
    if (engine.GF_MOMDAD != (parents ? bytes.mid(2100, 100) : QByteArray(100, '\0')))
        std::abort();
    return 0;
}
