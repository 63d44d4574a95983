#include "library/Default_Load_Save_Module.h"
#include "base/Log.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <array>

#include <memory>

#include "base/AtomicFile.h"
#include "base/PrefStore_Module.h"
#include "library/LibraryFormat.h"
#include "library/SharedBytes.h"
#include "model/BankNames.h"
#include "model/BundleData.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

namespace Default_Load_Save_Module
{

namespace
{
using LibraryFormat::ProgramSize;
using LibraryFormat::StackSize;

// Which source each slot comes from: every whole record of the stored file
// first (a part bank at its end included, as a save cut short leaves it),
// then the factory file's record of that slot, so that a short stored file
// does not leave its later slots empty; slots neither reaches are filled fresh.
template <typename Store, typename Make, typename Fresh>
void distribute(int rows, Store store, const QByteArray &stored, const QByteArray &factory, int written,
                int recordSize, Make make, Fresh fresh)
{
    // Records share the file's bytes (SharedBytes): none is copied until it changes.
    const qsizetype limit = qsizetype(rows) * 128;
    const qsizetype own = qMin(stored.size() / recordSize, limit);
    const qsizetype spare = qMin(factory.size() / recordSize, limit);
    // A stored file with records decides how far the load goes; without one
    // the factory file does, as on the first run.
    const auto banksOf = [](qsizetype records) { return int((records + 127) / 128); };
    const int reach = qMin(rows, qMax(written, own == 0 ? banksOf(spare) : banksOf(own)));
    for (int bank = 0; bank < reach; ++bank) {
        store(bank, [&](int place) {
            const qsizetype index = qsizetype(bank) * 128 + place;
            const QByteArray *source = index < own ? &stored : (index < spare ? &factory : nullptr);
            return source ? make(SharedBytes::slice(*source, index * recordSize, recordSize)) : fresh();
        });
    }
}

// Every record of the first count banks in file order, as the file holds it:
// the record's bytes cut or padded with zeros to the record size, an empty
// place all zeros. Parts are handed to part(QByteArrayView) where they lie.
template <typename Banks, typename Part>
void eachRecord(const Banks &banks, int count, int recordSize, Part part)
{
    static const QByteArray zeros(qMax(ProgramSize, StackSize), '\0');
    for (int bank = 0; bank < count; ++bank) {
        for (int place = 0; place < 128; ++place) {
            const auto &item = banks[size_t(bank)][size_t(place)];
            const qsizetype used = item ? qMin<qsizetype>(item->Data.size(), recordSize) : 0;
            if (used > 0)
                part(QByteArrayView(item->Data.constData(), used));
            // Every slot keeps its place in the file, whatever it holds.
            if (used < recordSize)
                part(QByteArrayView(zeros.constData(), recordSize - used));
        }
    }
}

template <typename Banks> QByteArray collect(const Banks &banks, int count, int recordSize)
{
    // The file is raw records back to back (LibraryFormat::serialiseBanks),
    // assembled here in one buffer.
    QByteArray out;
    out.reserve(qsizetype(count) * 128 * recordSize);
    eachRecord(banks, count, recordSize,
               [&out](QByteArrayView part) { out.append(part.data(), part.size()); });
    return out;
}

// Each place's bytes of the first count banks, in file order (a null array
// for an empty place): shared, not copied.
template <typename Banks> std::vector<QByteArray> places(const Banks &banks, int count)
{
    std::vector<QByteArray> out;
    out.reserve(size_t(count) * 128);
    for (int bank = 0; bank < count; ++bank)
        for (int place = 0; place < 128; ++place) {
            const auto &item = banks[size_t(bank)][size_t(place)];
            out.push_back(item ? item->Data : QByteArray());
        }
    return out;
}

// Whether two places give the same record in the file: the same bytes up to
// the record size, where a shorter one is padded with zeros.
bool sameRecord(const QByteArray &a, const QByteArray &b, int recordSize)
{
    const QByteArrayView x = QByteArrayView(a).first(qMin<qsizetype>(a.size(), recordSize));
    const QByteArrayView y = QByteArrayView(b).first(qMin<qsizetype>(b.size(), recordSize));
    // A record left alone still shares its bytes with the one read.
    if (x.data() == y.data() && x.size() == y.size())
        return true;
    const qsizetype common = qMin(x.size(), y.size());
    if (x.first(common) != y.first(common))
        return false;
    const QByteArrayView rest = x.size() > y.size() ? x.sliced(common) : y.sliced(common);
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c == '\0'; });
}

// Whether the first count banks give the file they gave when read.
template <typename Banks>
bool unchangedSince(const Banks &banks, int count, int recordSize, const std::vector<QByteArray> &asRead)
{
    if (asRead.size() != size_t(count) * 128)
        return false;
    size_t k = 0;
    for (int bank = 0; bank < count; ++bank)
        for (int place = 0; place < 128; ++place, ++k) {
            const auto &item = banks[size_t(bank)][size_t(place)];
            if (!sameRecord(item ? item->Data : QByteArray(), asRead[k], recordSize))
                return false;
        }
    return true;
}

// The three files in the order Save_VAZ8_data writes them.
struct StoredFile {
    const char *name;
    const char *records;
    int written;
    int recordSize;
    QByteArray (*collect)();
    // The places of the rows written, as read; whether they still give that.
    std::vector<QByteArray> (*places)();
    bool (*unchangedSince)(const std::vector<QByteArray> &asRead);
};
const StoredFile storedFiles[] = {
    {ProgramBanksFile, "programs", StoredProgramBanks, ProgramSize, &collectPrograms,
     [] { return places(ProgramSession::current().programBanks(), StoredProgramBanks); },
     [](const std::vector<QByteArray> &asRead) {
         return unchangedSince(ProgramSession::current().programBanks(), StoredProgramBanks, ProgramSize,
                               asRead);
     }},
    {SplitBanksFile, "split stacks", StoredSplitBanks, StackSize, &collectSplits,
     [] { return places(ProgramSession::current().stackBanks(true), StoredSplitBanks); },
     [](const std::vector<QByteArray> &asRead) {
         return unchangedSince(ProgramSession::current().stackBanks(true), StoredSplitBanks, StackSize,
                               asRead);
     }},
    {DoubleBanksFile, "double stacks", StoredDoubleBanks, StackSize, &collectDoubles,
     [] { return places(ProgramSession::current().stackBanks(false), StoredDoubleBanks); },
     [](const std::vector<QByteArray> &asRead) {
         return unchangedSince(ProgramSession::current().stackBanks(false), StoredDoubleBanks, StackSize,
                               asRead);
     }},
};

// How the user knows a stored file.
QString namedFile(const StoredFile &file)
{
    return QStringLiteral("The stored banks file \"") + QString::fromLatin1(file.name) + QLatin1Char('"');
}

// What the user is told of a stored file that was read but does not hold
// exactly the records the quit writes (a save cut short, a damaged disk, a
// byte put in, which shifts every record after it); empty for a whole file.
QString problemOf(const StoredFile &file, qsizetype size)
{
    const qsizetype records = qsizetype(file.written) * 128;
    const qsizetype expected = records * file.recordSize;
    if (size == expected)
        return QString();
    const QString kind = QString::fromLatin1(file.records);
    const QString named = namedFile(file) + QStringLiteral(" could not be read whole: ");
    if (size > expected)
        return named +
               QStringLiteral("it holds %1 bytes more than its %2 ").arg(size - expected).arg(records) +
               kind +
               QStringLiteral(". They were read from its start, and any put in among them is shifted.");
    const qsizetype read = size / file.recordSize;
    if (read == 0)
        return named + QStringLiteral("it holds no whole record. The factory ") + kind +
               QStringLiteral(" were put in its place.");
    return named + QStringLiteral("%1 of %2 ").arg(read).arg(records) + kind +
           QStringLiteral(" were read. The factory ") + kind +
           QStringLiteral(" were put in the place of the rest.");
}

// The stored file becomes its keeper's; what is compared is the places of
// the rows written.
void keep(Keeper &keeper, const StoredFile &file)
{
    auto asStored = std::make_shared<std::vector<QByteArray>>();
    Keeper::Store store;
    store.mark = [asStored, &file] { *asStored = file.places(); };
    store.unchanged = [asStored, &file] { return file.unchangedSince(*asStored); };
    store.write = [&file](const QString &path, QString *why) {
        return AtomicFile::write(path, file.collect(), why);
    };
    // For a write on a worker: the bytes and the places as they stand now.
    store.snapshot = [asStored, &file] {
        const QByteArray bytes = file.collect();
        return Keeper::Snapshot{[bytes](const AtomicFile::Sink &sink) { return sink(bytes); },
                                [asStored, places = file.places()] { *asStored = places; }};
    };
    const qint64 largest = largestStoredFile(file.written, file.recordSize);
    keeper.attach(PrefStore_Module::PREFER_FOLDER() + QString::fromLatin1(file.name), namedFile(file),
                  QStringLiteral("the ") + QString::fromLatin1(file.records) +
                      QStringLiteral(" of its banks are changed"),
                  largest, std::move(store));
}

// A stack record of the kind (0 split, 1 double) holding image, or the
// kind's initial stack for a null image.
STK_Program stack(qint64 kind, QByteArray image)
{
    // A kind outside 0 and 1 leaves the record without the initial stack,
    // which the image would replace at once.
    constexpr qint64 NoInitialImage = 2;
    STK_Program s(image.isNull() ? kind : NoInitialImage);
    if (!image.isNull())
        s.Data = std::move(image);
    return s;
}
} // namespace

// Reader of outside input: the stored banks and libraries at start-up.
void Load_VAZ8_data(HeldFiles &held)
{
    // Each file that exists but cannot be read leaves its banks to the
    // factory data and is held once they hold that.
    std::array<QByteArray, 3> contents;
    std::array<QString, 3> problems;
    for (size_t i = 0; i < held.size(); ++i) {
        keep(held[i], storedFiles[i]);
        if (std::optional<QByteArray> read = held[i].read(&problems[i]))
            contents[i] = std::move(*read);
        else if (problems[i].isEmpty())
            problems[i] = QStringLiteral("-"); // no file: nothing to tell
    }
    const QByteArray &programs = contents[0];
    const QByteArray &splits = contents[1];
    const QByteArray &doubles = contents[2];
    ProgramSession &session = ProgramSession::current();
    distribute(
        int(session.programBanks().size()),
        [&session](int bank, const auto &record) { session.storeBankInEditorOnly(bank, record); }, programs,
        x_vaz8_program_banks::vaz8_program_banks(), StoredProgramBanks, ProgramSize,
        [](QByteArray image) {
            VAV_Program program;
            program.Data = std::move(image);
            return program;
        },
        [] {
            VAV_Program program;
            program.INITIALIZE();
            return program;
        });
    distribute(
        int(session.stackBanks(true).size()),
        [&session](int bank, const auto &record) { session.storeStackBankInEditorOnly(true, bank, record); },
        splits, x_vaz8_split_banks::vaz8_split_banks(), StoredSplitBanks, StackSize,
        [](QByteArray image) { return stack(0, std::move(image)); }, [] { return stack(0, QByteArray()); });
    distribute(
        int(session.stackBanks(false).size()),
        [&session](int bank, const auto &record) { session.storeStackBankInEditorOnly(false, bank, record); },
        doubles, x_vaz8_double_banks::vaz8_double_banks(), StoredDoubleBanks, StackSize,
        [](QByteArray image) { return stack(1, std::move(image)); }, [] { return stack(1, QByteArray()); });
    for (size_t i = 0; i < held.size(); ++i) {
        const StoredFile &file = storedFiles[i];
        if (problems[i] == QLatin1String("-"))
            continue;
        const QString problem = problems[i].isEmpty() ? problemOf(file, contents[i].size())
                                                      : problems[i] + QStringLiteral(" The factory ") +
                                                            QString::fromLatin1(file.records) +
                                                            QStringLiteral(" were put in its place.");
        if (problem.isEmpty()) {
            held[i].readWhole();
            continue;
        }
        qCWarning(lcLibrary) << file.name << "did not read whole; the factory data fills the rest";
        held[i].refused(problem);
    }
}

QByteArray collectPrograms()
{
    return collect(ProgramSession::current().programBanks(), StoredProgramBanks, ProgramSize);
}

QByteArray collectSplits()
{
    return collect(ProgramSession::current().stackBanks(true), StoredSplitBanks, StackSize);
}

QByteArray collectDoubles()
{
    return collect(ProgramSession::current().stackBanks(false), StoredDoubleBanks, StackSize);
}

bool Save_VAZ8_data(HeldFiles &held, QStringList *failed)
{
    // Each file is attempted whatever the one before did.
    QStringList notWritten;
    for (size_t i = 0; i < held.size(); ++i) {
        const StoredFile &file = storedFiles[i];
        if (!held[i].attached() ||
            held[i].path() != PrefStore_Module::PREFER_FOLDER() + QString::fromLatin1(file.name))
            keep(held[i], file);
        if (held[i].save())
            continue;
        qCWarning(lcLibrary) << file.name << "could not be written; its previous copy stays";
        notWritten << QString::fromLatin1(file.name);
    }
    if (failed)
        *failed = notWritten;
    return notWritten.isEmpty();
}

} // namespace Default_Load_Save_Module
