/*
 * Keeps a list of program snapshots in the Libraries object, and saves it to and loads it from
 * program library files. SnapPrgCount decides how many entries of SnapPrg are valid, so reads go
 * through at(), which checks both. SnapKept holds the bytes of snapshots that were saved or
 * loaded; comparing the list with it tells what quitting would lose.
 */
#include "library/QSnapShots.h"

#include <QLoggingCategory>

#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/WholeFile.h"
#include "library/CategoryBlocks.h"
#include "library/Libraries.h"
#include "library/LibraryFormat.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include <QVector>

namespace QSnapShots
{

void AddSnapShot(Libraries &libraries, const VAV_Program &program)
{
    auto copy = std::make_shared<VAV_Program>();
    copy->CopyFrom(program);
    // Entries past the count are dropped first, so the new one lands at index SnapPrgCount: with a
    // count of 3 and 5 stored, the list shrinks to 3 and the copy becomes entry 3.
    libraries.SnapPrg.resize(size_t(libraries.SnapPrgCount));
    libraries.SnapPrg.push_back(copy);
    ++libraries.SnapPrgCount;
    emit ModelEvents::instance().snapshotsChanged();
}

std::shared_ptr<VAV_Program> at(const Libraries &libraries, qint64 n)
{
    if (n < 0 || n >= libraries.SnapPrgCount || size_t(n) >= libraries.SnapPrg.size())
        return nullptr;
    return libraries.SnapPrg[size_t(n)];
}

void TakeSnapShot(Libraries &libraries)
{
    if (ProgramSession::current().STACK_SD != 0)
        return;
    // Layer 1 selects edit program 1, and any other layer value selects 0.
    const auto &edit = ProgramSession::current().programEdit(VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0);
    if (edit)
        AddSnapShot(libraries, *edit);
}

void Clear(Libraries &libraries)
{
    // SnapKept is left alone, so a program saved earlier and captured again after clearing still
    // counts as saved.
    libraries.SnapPrgCount = 0;
    libraries.SnapPrg.clear();
    emit ModelEvents::instance().snapshotsChanged();
}

qint64 notSaved(const Libraries &libraries)
{
    qint64 count = 0;
    // The match is by content, not by entry: two identical unsaved snapshots count as 2, and
    // saving either content settles both.
    for (qint64 i = 0; i < libraries.SnapPrgCount; ++i)
        if (const auto snap = at(libraries, i); snap && !libraries.SnapKept.contains(snap->GetData()))
            ++count;
    return count;
}

QString lostAtQuit(const Libraries &libraries)
{
    const qint64 count = notSaved(libraries);
    if (count == 0)
        return QString();
    return (count == 1 ? QStringLiteral("1 snapshot")
                       : QString::number(count) + QStringLiteral(" snapshots")) +
           QStringLiteral(" not saved with Save Programs will be lost.");
}

bool Save_Snap_Shots(Libraries &libraries, const QString &suggestedName)
{
    const qint64 count = libraries.SnapPrgCount;
    if (count < 1) {
        Dialogs::message(QStringLiteral("Nothing to save."));
        return false;
    }
    // Collected before the dialog opens, so the records written and those marked as kept
    // afterwards are the same list.
    QVector<QByteArray> records;
    for (qint64 i = 0; i < count; ++i)
        if (const auto snap = at(libraries, i))
            records << snap->GetData();
    const bool saved = Dialogs::saveAs(QStringLiteral("Save VA-Z8 Program Library"),
                                       QStringLiteral("VA-Z8 Program Library (*.vaz8_lib)"), suggestedName,
                                       [&records] { return LibraryFormat::serialiseSnapshots(records); });
    // Marked only after a successful save; otherwise the snapshots go on counting as unsaved.
    if (saved)
        for (const QByteArray &record : records)
            libraries.SnapKept.insert(record);
    return saved;
}

// Reader of outside input: the snapshots file.
bool Load_Snap_Shots(Libraries &libraries, const QString &)
{
    const QString path = Dialogs::openFile(QStringLiteral("Load VA-Z8 Programs"),
                                           QStringLiteral("VA-Z8 Program Library (*.vaz8_lib)"));
    if (path.isEmpty())
        return false;
    // A file that cannot be taken whole says why and adds nothing.
    auto refuse = [&path](FileRefusal why) {
        Dialogs::message(fileRefusedText(path, why, QStringLiteral("program library")));
        return false;
    };
    const std::optional<QByteArray> read = WholeFile::readOrTell(path, LibraryFiles::Largest);
    if (!read)
        return false;
    const QByteArray &content = *read;
    // Checked before parsing, so an empty file is reported as empty and not as a format error.
    if (content.isEmpty())
        return refuse(FileRefusal::Empty);
    const auto parsed = LibraryFormat::parseLibrary(content);
    if (!parsed)
        return refuse(refusalOf(parsed.error));
    // A cut file still parses, so it needs its own test. It stands before the test for no records,
    // so that a file cut before its first record is called cut short.
    if (parsed.value->cut)
        return refuse(FileRefusal::CutShort);
    if (parsed.value->records().isEmpty()) {
        Dialogs::message(QStringLiteral("No VA-Z8 Programs Data found in this file!"));
        return false;
    }
    return Load_Snap_File(libraries, content);
}

bool Load_Snap_File(Libraries &libraries, const QByteArray &content)
{
    // Parsed again because this function can also be called with content nobody has checked.
    // Everything is validated before the first snapshot is added, so a refusal leaves the list as
    // it was; the reason goes to the log, not to a dialog.
    const auto parsed = LibraryFormat::parseLibrary(content);
    if (!parsed || parsed.value->cut) {
        qCWarning(lcLibrary) << "snapshot file refused:"
                             << formatErrorText(parsed ? FormatError::Truncated : parsed.error);
        return false;
    }
    for (const QByteArray &record : parsed.value->records()) {
        VAV_Program program;
        program.Data = record;
        // Read from a file, the snapshot is kept there.
        libraries.SnapKept.insert(program.GetData());
        AddSnapShot(libraries, program);
    }
    // Also reached when the library holds no records; Load_Snap_Shots turns that case away
    // beforehand.
    return true;
}

} // namespace QSnapShots
