// Feeds arbitrary bytes to the library's file readers and to the stores that
// take them: the program library (whose categories share the file's bytes),
// the snapshot list, the stack library, the stored banks at start-up and the
// all-user-data block. What a reader accepts must come back byte for byte
// through its writer where the format allows; what a store took must stay
// its own when the bytes it came from or a neighbouring category change.
//
// The first byte picks the reader: from 0xE0 up the stack library as the
// editor's own files give it (bit 4: Library › Load, else the autosave read
// at start-up and written back at quit); from 0xC0 the stack library; from
// 0xB0 the program library's files (bits 0-1: 0 the autosave read at
// start-up and written back at quit, 1 Library › Load, 2 and 3 Snapshots ›
// Load); from 0xA0 the program import of the library window (a picked
// single-program file, the stored-program dumps of a SysEx file, a library
// file; the low four bits answer its questions); below, by
// its value modulo 3, the program library, the stored banks (bit 2: stack
// records, bit 4 then the double banks instead of the split ones; bits 5 and
// 6 both: the quit's save after the load) and the all-user-data block (bit 3
// puts its header before a short input). A file the editor reads at start-up
// and writes back at quit stays as it was, or was read whole and is written
// with all it held; a file opened by the user that could not be taken whole
// is said. The made seeds (MakeSeeds.cpp) carry the sizes that unlock the
// size branches: one program bank (65,536 bytes), the bytes of 26 stack banks
// (a user-data block of none of its sizes), the three sizes of the user-data
// block (366,132 / 431,668 / 751,464 bytes), each in the compact form of
// Compact.h, which the bytes after the first may take.
#include "common/fuzz/Compact.h"
#include "common/fuzz/FuzzHarness.h"

#include "base/PrefStore_Module.h"
#include "library/Default_Load_Save_Module.h"
#include "library/Libraries.h"
#include "library/LibraryFormat.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "library/ProgramImport.h"
#include "library/QSnapShots.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace LibraryFormat;

namespace
{

// The longest file the readers are given: the largest all-user-data block.
constexpr qsizetype LongestFile = 751464;

template <typename Blocks> std::array<QByteArray, CategorySlots> deepCopy(const Blocks &blocks)
{
    std::array<QByteArray, CategorySlots> copy;
    for (size_t c = 0; c < CategorySlots; ++c)
        copy[c] = QByteArray(blocks[c].constData(), blocks[c].size());
    return copy;
}

// The program library: the file's records land in the categories sharing
// its bytes. Neither overwriting those bytes nor renaming an entry of one
// category may change anything else, and the store writes what it holds.
void programStore(QByteArray bytes, const Parsed<LibraryContent> &parsed)
{
    Library_Class &lib = *FuzzHarness::libraries().PLIB;
    lib.file_Load(bytes);
    qsizetype total = 0;
    for (const QByteArray &block : lib.DATAS) {
        if (block.size() % ProgramSize != 0)
            std::abort();
        total += block.size() / ProgramSize;
    }
    if (total != (parsed ? parsed.value->count() : 0))
        std::abort();

    const auto before = deepCopy(lib.DATAS);
    bytes.fill('\xA5');
    int renamed = -1;
    for (int c = 0; c < CategorySlots && renamed < 0; ++c)
        if (lib.getCatSize(c) > 0)
            renamed = c;
    if (renamed >= 0)
        lib.set_Name(renamed, 0, QStringLiteral("FUZZED NAME"));
    for (int c = 0; c < CategorySlots; ++c) {
        const QByteArray &now = lib.DATAS[size_t(c)];
        if (c != renamed ? now != before[size_t(c)]
                         : now.size() != before[size_t(c)].size() ||
                               now.mid(ProgramSize) != before[size_t(c)].mid(ProgramSize))
            std::abort();
    }

    QByteArray all;
    for (const QByteArray &block : lib.DATAS)
        all += block;
    const auto again = parseLibrary(lib.file_Collect());
    if (!again || again.value->cut)
        std::abort();
    QByteArray back;
    for (const QByteArray &r : again.value->records())
        back += r;
    if (back != all)
        std::abort();
}

void snapshots(const QByteArray &bytes, const Parsed<LibraryContent> &parsed)
{
    if (!QSnapShots::Load_Snap_File(FuzzHarness::libraries(), bytes))
        return;
    // Only a file with its markers gives snapshots, each a whole program.
    if (!parsed || FuzzHarness::libraries().SnapPrgCount > parsed.value->count())
        std::abort();
    for (qint64 i = 0; i < FuzzHarness::libraries().SnapPrgCount; ++i) {
        const auto program = QSnapShots::at(FuzzHarness::libraries(), i);
        if (!program || program->Data.size() != ProgramSize)
            std::abort();
    }
}

void stackStore(const QByteArray &bytes, const Parsed<StackLibraryContent> &parsed)
{
    Library_StackClass &lib = *FuzzHarness::libraries().SLIB;
    if (lib.file_Load(bytes) != bool(parsed))
        std::abort();
    for (const QByteArray &block : lib.DATAS)
        if (block.size() % StackEntrySize != 0)
            std::abort();
    const auto again = parseStackLibrary(lib.file_Collect());
    if (!again)
        std::abort();
    for (size_t c = 0; c < CategorySlots; ++c)
        if (again.value->blocks[c] != lib.DATAS[c])
            std::abort();
    // The list's rows read each entry's name, and a rename writes the first
    // entry of a category anew: the entry stays whole, takes the name, and
    // the category's other entries are untouched.
    for (qint64 c = 0; c < CategorySlots; ++c) {
        const QByteArray block = lib.DATAS[size_t(c)];
        const qint64 entries = block.size() / StackEntrySize;
        for (qint64 i = 0; i < entries; ++i)
            if (lib.get_Name(c, i).size() > 20)
                std::abort();
        if (entries == 0)
            continue;
        lib.Set_Name(c, 0, QStringLiteral("Renamed"));
        const QByteArray renamed = lib.DATAS[size_t(c)];
        if (renamed.size() != block.size() || lib.get_Name(c, 0).trimmed() != QStringLiteral("Renamed") ||
            QByteArrayView(renamed).sliced(StackEntrySize) != QByteArrayView(block).sliced(StackEntrySize))
            std::abort();
    }
}

// The stored banks at start-up: each whole bank of the stored file is read
// into its place unchanged, and so comes back when the banks are collected
// for the quit. The records are compared in their places: collecting the
// 2,560 program records is 1.3 MB of fresh memory.
template <typename Banks>
void checkStoredRecords(const Banks &banks, const QByteArray &bytes, int recordSize, int records)
{
    for (int k = 0; k < records; ++k) {
        const auto &record = banks[size_t(k / 128)][size_t(k % 128)];
        if (!record || QByteArrayView(record->Data) !=
                           QByteArrayView(bytes).sliced(qsizetype(k) * recordSize, recordSize))
            std::abort();
    }
}

// A record someone holds through the load (a window's selection) stays as
// it was; its place gets a record of its own.
template <typename Banks> void checkHeldRecord(const Banks &banks, const auto &held, const QByteArray &was)
{
    if (!held || banks[0][0] == held.get() || held->Data != was)
        std::abort();
}

// The bytes of a stored file, read into a buffer kept from input to input:
// a fresh block for the 1.3 MB of program banks is fresh memory for the
// address checker, every time.
QByteArrayView storedFile(const char *name)
{
    static QByteArray buffer;
    QFile file(FuzzHarness::productFolder() + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const qint64 size = file.size();
    if (buffer.size() < size)
        buffer.resize(size);
    if (file.read(buffer.data(), size) != size)
        std::abort();
    return QByteArrayView(buffer.constData(), size);
}

// A written file holds every record of its rows in its place, cut or
// padded with zeros to the record size; compared where the records lie.
template <typename Banks> bool holdsBanks(QByteArrayView file, const Banks &banks, int rows, int recordSize)
{
    if (file.size() != qsizetype(rows) * 128 * recordSize)
        return false;
    for (int k = 0; k < rows * 128; ++k) {
        const auto &record = banks[size_t(k / 128)][size_t(k % 128)];
        const QByteArrayView place = file.sliced(qsizetype(k) * recordSize, recordSize);
        const QByteArrayView own =
            record ? QByteArrayView(record->Data).first(qMin<qsizetype>(record->Data.size(), recordSize))
                   : QByteArrayView();
        if (!place.startsWith(own))
            return false;
        for (qsizetype i = own.size(); i < recordSize; ++i)
            if (place[i] != '\0')
                return false;
    }
    return true;
}

// The quit's save: a file that did not read whole and whose banks did not
// change stays as it is; every other file holds the banks as they stand,
// or, read whole and unchanged since, stays as it was read.
void checkSave(Default_Load_Save_Module::HeldFiles &held, const char *name, const QByteArray &bytes)
{
    using namespace Default_Load_Save_Module;
    const bool wasHeld[] = {held[0].held(), held[1].held(), held[2].held()};
    if (!Save_VAZ8_data(held))
        std::abort();
    const ProgramSession &s = ProgramSession::current();
    const char *files[] = {ProgramBanksFile, SplitBanksFile, DoubleBanksFile};
    for (size_t i = 0; i < 3; ++i) {
        const QByteArrayView now = storedFile(files[i]);
        const bool asRead = files[i] == name && now == QByteArrayView(bytes);
        if (wasHeld[i]
                ? !asRead
                : !asRead && !(i == 0   ? holdsBanks(now, s.programBanks(), StoredProgramBanks, ProgramSize)
                               : i == 1 ? holdsBanks(now, s.stackBanks(true), StoredSplitBanks, StackSize)
                                        : holdsBanks(now, s.stackBanks(false), StoredDoubleBanks, StackSize)))
            std::abort();
    }
}

void storedBanks(const QByteArray &bytes, bool stacks, bool doubles, bool save)
{
    using namespace Default_Load_Save_Module;
    const char *name = !stacks ? ProgramBanksFile : (doubles ? DoubleBanksFile : SplitBanksFile);
    const int recordSize = stacks ? StackSize : ProgramSize;
    const int rows = !stacks ? StoredProgramBanks : (doubles ? StoredDoubleBanks : StoredSplitBanks);
    for (const char *file : {ProgramBanksFile, SplitBanksFile, DoubleBanksFile})
        QFile::remove(FuzzHarness::productFolder() + QLatin1String(file));
    FuzzHarness::writeFile(QLatin1String(name), bytes);
    ProgramSession &session = ProgramSession::current();
    const auto heldProgram = session.programAt(0, 0);
    const auto heldStack = session.stackAt(!doubles, 0, 0);
    const QByteArray programWas = heldProgram ? heldProgram->Data : QByteArray();
    const QByteArray stackWas = heldStack ? heldStack->Data : QByteArray();
    HeldFiles held;
    Load_VAZ8_data(held);
    // A file larger than any stored file is held unread.
    const int records =
        bytes.size() > largestStoredFile(rows, recordSize) ? 0 : wholeBanks(bytes, recordSize, rows) * 128;
    if (!stacks) {
        checkStoredRecords(session.programBanks(), bytes, recordSize, records);
        checkHeldRecord(session.programBanks(), heldProgram, programWas);
    } else {
        checkStoredRecords(session.stackBanks(!doubles), bytes, recordSize, records);
        checkHeldRecord(session.stackBanks(!doubles), heldStack, stackWas);
    }
    if (save)
        checkSave(held, name, bytes);
}

// What the library window takes from a dropped or opened file: a single
// program is a whole image, and every stored-program dump of a SysEx file
// gives one, in file order, among the file's complete messages.
void programImport(const QByteArray &bytes)
{
    if (const auto image = ProgramImport::singleProgramImage(bytes)) {
        if (image->size() != ProgramSize)
            std::abort();
        const qint64 category = ProgramImport::categoryOf(*image);
        if (category < 0 || category >= CategorySlots)
            std::abort();
    }
    // Every message is whole: F0 first, F7 last, no status byte between (a
    // cut one never merges with the next).
    const QList<QByteArray> messages = SysexMessage::completeMessages(bytes);
    for (const QByteArray &m : messages) {
        if (m.size() < 2 || quint8(m.front()) != 0xF0 || quint8(m.back()) != 0xF7)
            std::abort();
        for (qsizetype i = 1; i + 1 < m.size(); ++i)
            if (quint8(m.at(i)) & 0x80)
                std::abort();
    }
    const QVector<QByteArray> images = ProgramImport::storedProgramImages(bytes);
    if (images.size() > messages.size())
        std::abort();
    for (const QByteArray &image : images)
        if (image.size() != ProgramSize)
            std::abort();
}

bool saidSomething();

// The library window's Import command on the same bytes as a file the user
// picks: the window hears of a change exactly when something was added, the
// library holds whole records only, and a file nothing was taken from is
// said, unless the user declined the sort question of its dumps.
void importIntoLibrary(const QByteArray &bytes, quint8 choices)
{
    FuzzHarness::beginInput(choices);
    FuzzHarness::offerFile(bytes, QStringLiteral("import.syx"));
    Library_Class &library = *FuzzHarness::libraries().PLIB;
    int changes = 0;
    const bool added = ProgramImport::importChosen(library, 0, [&changes] { ++changes; });
    if (changes != (added ? 1 : 0))
        std::abort();
    if (!added && !saidSomething() && ProgramImport::storedProgramImages(bytes).isEmpty())
        std::abort();
    for (const QByteArray &block : library.DATAS)
        if (block.size() % ProgramSize != 0)
            std::abort();
    FuzzHarness::endInput();
}

// The autosaves of the two libraries in the product folder, which the
// start reads and the quit writes back.
constexpr char ProgramAutosave[] = "vaz8lib.ini";
constexpr char StackAutosave[] = "vaz8_Stklib.ini";

// The bytes of a file of the product folder, for the stores that write small
// files: a copy of their own is no cost worth a kept buffer.
QByteArray productFile(const char *name)
{
    QFile file(FuzzHarness::productFolder() + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return file.readAll();
}

bool saidSomething()
{
    for (const QString &call : FuzzHarness::record().calls)
        if (call.startsWith(QLatin1String("message ")))
            return true;
    return false;
}

// The records a program library file gives the library, as the library
// writes them: each filed under its category (a record naming no category
// slot under 0, its category byte changed to say so), the categories in
// order, each in file order.
QByteArray filedRecords(const LibraryContent &file)
{
    QByteArray out;
    for (int c = 0; c < CategorySlots; ++c)
        for (qsizetype k = 0; k < file.count(); ++k) {
            const quint8 own = quint8(file.record(k)[VAV_Program::CategoryOffset]);
            if ((own < CategorySlots ? own : 0) != c)
                continue;
            const qsizetype at = out.size();
            out.append(file.record(k), ProgramSize);
            out[at + VAV_Program::CategoryOffset] = char(c);
        }
    return out;
}

// A library's autosave holding bytes, read at start-up and written at the
// quit: every block read holds whole records and the write succeeds. What
// the file holds after.
template <class Library, class Save>
QByteArray readAtStartWrittenAtQuit(const char *name, const QByteArray &bytes, Library &lib,
                                    qsizetype recordSize, Save save)
{
    FuzzHarness::writeFile(QLatin1String(name), bytes);
    lib.PreLoad_Lib();
    for (const QByteArray &block : lib.DATAS)
        if (block.size() % recordSize != 0)
            std::abort();
    if (!save())
        std::abort();
    return productFile(name);
}

// The program library's autosave, read at start-up and written back at quit:
// the file stays as it was (a file that did not read whole is held) or holds
// every record and every category name it held before.
void programAutosave(const QByteArray &bytes)
{
    Library_Class &lib = *FuzzHarness::libraries().PLIB;
    const QByteArray now = readAtStartWrittenAtQuit(ProgramAutosave, bytes, lib, ProgramSize,
                                                    [&lib] { return lib.PreSave_Lib(); });
    if (now == bytes)
        return;
    // An autosave under 100 bytes is too short to hold a program and is not
    // read: the library starts empty with its default names, and the quit
    // writes it as it stands.
    if (bytes.size() < 100)
        return;
    const auto was = parseLibrary(bytes);
    const auto written = parseLibrary(now);
    // A file cut short is held, unless it held nothing: the part of a record
    // a file too short to hold one ends in is no program.
    if (!written || written.value->cut || (was && was.value->cut && was.value->count() > 0))
        std::abort();
    if (!was) {
        if (bytes.size() >= ProgramSize)
            std::abort();
        return;
    }
    QByteArray back;
    for (const QByteArray &r : written.value->records())
        back += r;
    if (back != filedRecords(*was.value))
        std::abort();
    // A name that holds a category's tag (a damaged names block) is read up
    // to that tag, and written back it moves where its neighbours are read
    // from too: such a block need not read back the same.
    const auto holdsTag = [](const QString &name) { return name.contains(QLatin1String("CATEGORY")); };
    if (was.value->hasNames && std::none_of(was.value->names.begin(), was.value->names.end(), holdsTag))
        for (size_t c = 0; c < was.value->names.size(); ++c) {
            const QString &name = was.value->names[c];
            if (!name.isEmpty() && written.value->names[c] != name)
                std::abort();
        }
}

// The stack library's autosave, the same way: as it was, or every entry of
// every category it held.
void stackAutosave(const QByteArray &bytes)
{
    Library_StackClass &lib = *FuzzHarness::libraries().SLIB;
    const QByteArray now = readAtStartWrittenAtQuit(StackAutosave, bytes, lib, StackEntrySize,
                                                    [&lib] { return lib.file_Save_Library_Default(); });
    if (now == bytes)
        return;
    const auto was = parseStackLibrary(bytes);
    const auto written = parseStackLibrary(now);
    if (!written)
        std::abort();
    if (!was) {
        if (!bytes.isEmpty())
            std::abort();
        return;
    }
    if (!was.value->unread.empty() || was.value->cutIn >= 0 || written.value->blocks != was.value->blocks)
        std::abort();
}

// Library › Load of the program library: the library takes the file's whole
// records; a file it could not take whole is said.
void programLoadAs(const QByteArray &bytes)
{
    FuzzHarness::offerFile(bytes, QStringLiteral("offered.vaz8_lib"));
    Library_Class &lib = *FuzzHarness::libraries().PLIB;
    const bool loaded = lib.file_Load_Library_As();
    const auto parsed = parseLibrary(bytes);
    const bool library = parsed && bytes.size() >= ProgramSize;
    qsizetype total = 0;
    for (const QByteArray &block : lib.DATAS) {
        if (block.size() % ProgramSize != 0)
            std::abort();
        total += block.size() / ProgramSize;
    }
    if (total != (library ? parsed.value->count() : 0) || loaded != (library && total > 0))
        std::abort();
    if ((!library || parsed.value->cut) && !saidSomething())
        std::abort();
}

// The same for the stack library.
void stackLoadAs(const QByteArray &bytes)
{
    FuzzHarness::offerFile(bytes, QStringLiteral("offered.vaz8_stklib"));
    Library_StackClass &lib = *FuzzHarness::libraries().SLIB;
    const bool loaded = lib.file_Load_Library_As();
    const auto parsed = parseStackLibrary(bytes);
    if (loaded != bool(parsed))
        std::abort();
    for (size_t c = 0; c < CategorySlots; ++c)
        if (lib.DATAS[c] != (parsed ? parsed.value->blocks[c] : QByteArray()))
            std::abort();
    if ((!parsed || !parsed.value->unread.empty() || parsed.value->cutIn >= 0) && !saidSomething())
        std::abort();
    // The same file loaded by its path, as the class's method that nothing
    // of the editor calls loads it, leaves the library as it is.
    const auto held = lib.DATAS;
    lib.file_Load_Library(FuzzHarness::preferencesFolder() + QStringLiteral("offered.vaz8_stklib"));
    if (lib.DATAS != held)
        std::abort();
}

// Snapshots › Load: a library file read whole adds each of its programs;
// any other file adds none and says why.
void snapshotsLoad(const QByteArray &bytes)
{
    FuzzHarness::offerFile(bytes, QStringLiteral("offered.vaz8_lib"));
    Libraries &libraries = FuzzHarness::libraries();
    const bool loaded = QSnapShots::Load_Snap_Shots(libraries, QString());
    const auto parsed = parseLibrary(bytes);
    const bool whole = parsed && !parsed.value->cut && parsed.value->count() > 0;
    if (loaded != whole || libraries.SnapPrgCount != (whole ? parsed.value->count() : 0))
        std::abort();
    if (!whole && !saidSomething())
        std::abort();
    for (qint64 i = 0; i < libraries.SnapPrgCount; ++i) {
        const auto program = QSnapShots::at(libraries, i);
        if (!program || QByteArrayView(program->Data) != QByteArrayView(parsed.value->record(i), ProgramSize))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const quint8 first = data[0];
    const int reader = first >= 0xE0   ? 5
                       : first >= 0xC0 ? 3
                       : first >= 0xB0 ? 6
                       : first >= 0xA0 ? 4
                                       : first % 3;
    // The input past its first byte, in a buffer kept from input to input:
    // a block of 750 kB made anew for every input was fresh memory for the
    // address checker. A store that keeps a share of it has its own copy
    // made when the next input writes the buffer.
    static QByteArray kept;
    Compact::take(kept, 0, reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1), LongestFile);
    const QByteArray input = kept;
    const QByteArray &bytes = input;
    switch (reader) {
    case 0: {
        const auto parsed = parseLibrary(bytes);
        if (parsed) {
            std::array<QByteArray, CategorySlots> blocks;
            for (const QByteArray &r : parsed.value->records()) {
                if (r.size() != ProgramSize)
                    std::abort();
                blocks[0] += r;
            }
            QStringList names;
            for (const QString &n : parsed.value->names)
                names << n;
            const auto again = parseLibrary(serialiseLibrary(blocks, names));
            if (!again || again.value->records() != parsed.value->records())
                std::abort();
        }
        FuzzHarness::beginInput(data[0]);
        programStore(bytes, parsed);
        snapshots(bytes, parsed);
        FuzzHarness::endInput();
        break;
    }
    case 1: {
        const bool stacks = data[0] & 4;
        // The banks read are the file's first whole banks, compared in place.
        const qsizetype bankSize = 128 * qsizetype(stacks ? StackSize : ProgramSize);
        const auto parsed = parseBanks(bytes, stacks ? StackSize : ProgramSize, 25);
        if (parsed) {
            if (parsed.value->size() > 25)
                std::abort();
            for (qsizetype b = 0; b < parsed.value->size(); ++b)
                if (parsed.value->at(b) != QByteArrayView(bytes).sliced(b * bankSize, bankSize))
                    std::abort();
        }
        FuzzHarness::beginInput(data[0]);
        storedBanks(bytes, stacks, data[0] & 16, (data[0] & 0x60) == 0x60);
        FuzzHarness::endInput();
        break;
    }
    case 3: {
        // What the stack library reads is whole entries, and reads back the same.
        const auto parsed = parseStackLibrary(bytes);
        if (parsed) {
            std::array<QByteArray, CategorySlots> blocks;
            for (int c = 0; c < CategorySlots; ++c) {
                if (parsed.value->blocks[size_t(c)].size() % StackEntrySize != 0)
                    std::abort();
                blocks[size_t(c)] = parsed.value->blocks[size_t(c)];
            }
            const auto again = parseStackLibrary(serialiseStackLibrary(blocks));
            if (!again || again.value->blocks != parsed.value->blocks)
                std::abort();
        }
        FuzzHarness::beginInput(data[0]);
        stackStore(bytes, parsed);
        FuzzHarness::endInput();
        break;
    }
    case 4:
        programImport(input);
        importIntoLibrary(input, first & 0x0F);
        break;
    case 5:
        FuzzHarness::beginInput(data[0]);
        if (data[0] & 0x10)
            stackLoadAs(bytes);
        else
            stackAutosave(bytes);
        FuzzHarness::endInput();
        break;
    case 6:
        FuzzHarness::beginInput(data[0]);
        if ((data[0] & 3) == 0)
            programAutosave(bytes);
        else if ((data[0] & 3) == 1)
            programLoadAs(bytes);
        else
            snapshotsLoad(bytes);
        FuzzHarness::endInput();
        break;
    default: {
        // A short input may be given the block's first marker, so that what
        // follows it is read as programs.
        static const QByteArray firstMarker = serialiseUserData({}).left(13);
        QByteArray block = input;
        if (block.size() < UserDataSize && (data[0] & 8))
            block = firstMarker + block;
        // Every section read is whole, and what was read reads back the same.
        // The block is read in place, as the loaders read it: a copy of each
        // section and of the whole block for every input is fresh memory
        // that the address checker maps anew each time, and made inputs of
        // this size cost a hundred times the others.
        const auto parsed = parseUserDataInPlace(block);
        if (parsed) {
            const UserDataView &v = *parsed.value;
            for (const QByteArrayView bank : v.programBanks)
                if (bank.size() != 65536)
                    std::abort();
            if ((!v.stacks.isEmpty() && v.stacks.size() != 38400) ||
                (v.plusStacks && v.plusStacks->size() != 300544) ||
                (v.binauralStacks && v.binauralStacks->size() != 19200))
                std::abort();
            // Written again (padded to the smallest block the reader takes)
            // from sections that stay where the block holds them, it reads the
            // same.
            const auto shared = [](QByteArrayView bytes) {
                return QByteArray::fromRawData(bytes.data(), bytes.size());
            };
            UserData d;
            for (const QByteArrayView bank : v.programBanks)
                d.programBanks << shared(bank);
            d.stacks = shared(v.stacks);
            if (v.plusStacks)
                d.plusStacks = shared(*v.plusStacks);
            if (v.binauralStacks)
                d.binauralStacks = shared(*v.binauralStacks);
            QByteArray written = serialiseUserData(d);
            if (written.size() < UserDataSizeFiveBanks)
                written.append(UserDataSizeFiveBanks - written.size(), ' ');
            // The programs section ends at the first end tag a whole number of
            // banks on, so bytes of the block that read as that tag there (in
            // a bank or a later section) may take its end: such a block need
            // not read back the same, and reads it as the reader's rule says.
            static const QByteArray tags = serialiseUserData({});
            const QByteArray programsEnd = tags.sliced(13, 13);
            const auto holdsTag = [&programsEnd](QByteArrayView bytes) {
                return bytes.indexOf(programsEnd) >= 0;
            };
            bool ambiguous = holdsTag(v.stacks) || (v.plusStacks && holdsTag(*v.plusStacks)) ||
                             (v.binauralStacks && holdsTag(*v.binauralStacks));
            for (const QByteArrayView bank : v.programBanks)
                ambiguous = ambiguous || holdsTag(bank);
            // A fixed section the block did not hold whole is written empty,
            // its end tag right after its start tag; where the bytes its
            // exact length on (in a later section) read as its end tag too,
            // the reader takes them as that section, as its rule says. The
            // editor never writes such a block: it writes every section whole.
            const qsizetype fixedSizes[3] = {38400, 300544, 19200};
            const qsizetype contents[3] = {v.stacks.size(), v.plusStacks ? v.plusStacks->size() : 0,
                                           v.binauralStacks ? v.binauralStacks->size() : 0};
            qsizetype at = 13 + v.programBanks.size() * 65536 + 13;
            for (int s = 0; s < 3; ++s) {
                const QByteArrayView end = QByteArrayView(tags).sliced(13 + 26 * (s + 1), 13);
                if (contents[s] == 0 && written.mid(at + 13 + fixedSizes[s], 13) == end)
                    ambiguous = true;
                at += 13 + contents[s] + 13;
            }
            const auto again = ambiguous
                                   ? decltype(parseUserDataInPlace(written))::fail(FormatError::WrongMarker)
                                   : parseUserDataInPlace(written);
            const auto same = [](const std::optional<QByteArrayView> &a,
                                 const std::optional<QByteArrayView> &b) {
                return a.has_value() == b.has_value() && (!a || *a == *b);
            };
            if (again) {
                const UserDataView &w = *again.value;
                if (w.programBanks.size() != v.programBanks.size() || w.stacks != v.stacks ||
                    !same(w.plusStacks, v.plusStacks) || !same(w.binauralStacks, v.binauralStacks))
                    std::abort();
                for (qsizetype b = 0; b < w.programBanks.size(); ++b)
                    if (w.programBanks[b] != v.programBanks[b])
                        std::abort();
            }
        }
        break;
    }
    }
    return 0;
}
