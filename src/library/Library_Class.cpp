/*
 * Holds each category's programs as one unbroken run of 512-byte records, so an entry is reached
 * by arithmetic on its index. Files come in through load, which parses the content, appends the
 * records to the categories and takes the names; saving collects the same two members, DATAS and
 * Cat_Label, back into file bytes. AddItem, set_Name and load call changed() once per operation,
 * not per record. The copy buffer stands apart: programs are copied into it, and pastes read its
 * first COPY_COUNT entries.
 */
#include "library/Library_Class.h"
#include "base/Log.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "base/WholeFile.h"
#include "library/Libraries.h"
#include "library/LibraryFormat.h"
#include "library/QSnapShots.h"
#include "library/SharedBytes.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Program.h"
#include "setup/Preferences_Module.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"

namespace
{
constexpr int Size = LibraryFormat::ProgramSize;
const QString AutosaveName = QString::fromLatin1(Library_Class::AutosaveFile);
// How the user knows the autosave.
QString programAutosaveNamed()
{
    return QStringLiteral("The program library \"") + AutosaveName + QLatin1Char('"');
}
const QString LibraryFilter = QStringLiteral("VA-Z8 Program Library (*.vaz8_lib)");
} // namespace

Library_Class::Library_Class()
{
    // Every slot gets an entry, the hidden ones too: load later assigns Cat_Label[c] by index,
    // which needs the list to be that long already.
    for (int c = 0; c < Categories; ++c)
        Cat_Label << Preferences_Module::Default_Category(c);
}

// Position of one byte of an entry inside its category's block, or -1 when the entry does not
// exist; callers test for that before they touch the block. Byte 124 of item 3 lies at 3 * 512 +
// 124 = 1660.
qint64 Library_Class::offset(qint64 category, qint64 item, qint64 byte) const
{
    return exists(category, item) ? item * Size + byte : -1;
}

// Files the record without announcing it, so that load can add many and call changed() once;
// AddItem is the announcing form. A record of another length is refused, since it would shift the
// offsets of the entries appended after it.
bool Library_Class::addRecord(QByteArray record, qint64 category)
{
    if (record.size() != Size)
        return false;
    if (!validCategory(category))
        category = 0;
    // Set after the fallback, so that the byte agrees with the block that holds the record:
    // category 40 is filed under 0 and the byte becomes 0.
    record[VAV_Program::CategoryOffset] = char(quint8(category));
    DATAS[size_t(category)] += record;
    return true;
}

void Library_Class::AddItem(QByteArray record, qint64 category)
{
    if (addRecord(std::move(record), category))
        changed();
}

QString Library_Class::get_Name(qint64 category, qint64 item)
{
    const qint64 p = offset(category, item, VAV_Program::NameOffset);
    if (p < 0)
        return QString();
    QByteArray name = DATAS[size_t(category)].mid(p, VAV_Program::NameLength);
    for (char &c : name)
        if (quint8(c) < 20)
            c = ' ';
    return QString::fromLatin1(name);
}

void Library_Class::set_Name(qint64 category, qint64 item, const QString &name)
{
    const qint64 p = offset(category, item, VAV_Program::NameOffset);
    if (p < 0)
        return;
    // Exactly NameLength bytes come out whatever the name's length, so the replace below
    // overwrites in place and moves no later record; "Pad" becomes three letters and 17 spaces.
    const QByteArray bytes =
        name.left(VAV_Program::NameLength).toLatin1().leftJustified(VAV_Program::NameLength, ' ', true);
    DATAS[size_t(category)].replace(p, VAV_Program::NameLength, bytes);
    changed();
}

void Library_Class::ReplaceItem(qint64 category, qint64 item, const QByteArray &record)
{
    // A longer block gives its first 512 bytes.
    if (record.size() >= Size)
        replaceEntry(category, item, record.left(Size));
}

void Library_Class::SEND_Item(qint64 item, qint64 category)
{
    VAV_Program program;
    program.Data = getItem(item, category);
    if (program.Data.size() == Size)
        ZZZZZ::Send_Edit_Program(program, ProgramSession::current().LIVEEDIT);
}

qint64 Library_Class::get_Cat(qint64 category, qint64 item) const
{
    const qint64 p = offset(category, item, VAV_Program::CategoryOffset);
    // A missing entry answers 0, the same as an entry of category 0, so a caller that must tell
    // them apart has to check existence first.
    return p < 0 ? 0 : quint8(DATAS[size_t(category)].at(p));
}

bool Library_Class::get_Arp(qint64 category, qint64 item) const
{
    const qint64 p = offset(category, item, 80);
    return p >= 0 && DATAS[size_t(category)].at(p) != 0;
}

bool Library_Class::get_Uni(qint64 category, qint64 item) const
{
    const qint64 p = offset(category, item, 74);
    return p >= 0 && DATAS[size_t(category)].at(p) != 0;
}

// --- the file ---

QByteArray Library_Class::file_Collect() const
{
    return LibraryFormat::serialiseLibrary(DATAS, Cat_Label);
}

QByteArray Library_Class::cat_getCategories() const
{
    QByteArray out;
    for (int c = 0; c < Categories; ++c)
        out += cat_FormatHeader(c).toLatin1();
    return out;
}

QString Library_Class::cat_FormatHeader(qint64 category) const
{
    // A category without a label gives its tag alone. Category 5 labelled "Pad" gives
    // "CATEGORY05Pad".
    const QString label =
        category >= 0 && category < Cat_Label.size() ? Cat_Label.at(int(category)) : QString();
    return QString::fromLatin1(LibraryFormat::categoryTag(int(category))) + label;
}

bool Library_Class::file_Load(const QByteArray &content, const QString &source, QString *problem)
{
    return load(content, source, problem);
}

// Adds to what the categories already hold, so loading the same content twice doubles its entries.
// Refused content leaves the entries and names as they were; only DATA_FILE has changed by then.
bool Library_Class::load(const QByteArray &content, const QString &source, QString *problem)
{
    DATA_FILE = content;
    const auto parsed = LibraryFormat::parseLibrary(content);
    if (!parsed) {
        qCWarning(lcLibrary) << "library content refused:" << formatErrorText(parsed.error);
        if (problem)
            *problem = source + QStringLiteral(" could not be read: it holds no program library.");
        return false;
    }
    // Records come in runs of one category (the library writes them so):
    // each run is appended in one piece, and one announcement goes out for
    // the whole file, not one for each entry.
    const LibraryFormat::LibraryContent &file = *parsed.value;
    const qsizetype n = file.count();
    auto categoryAt = [&file](qsizetype k) { return quint8(file.record(k)[VAV_Program::CategoryOffset]); };
    for (qsizetype k = 0; k < n;) {
        // Say the records name categories 3, 3, 3 and 7: the first pass finds k = 0 and end = 3
        // and takes 1536 bytes in one go, the second takes the single record at 3. Since end
        // starts at k + 1, each pass moves forward.
        const quint8 category = categoryAt(k);
        qsizetype end = k + 1;
        while (end < n && categoryAt(end) == category)
            ++end;
        if (validCategory(category)) {
            // The run was grouped by byte 124, so its records already name this category and need
            // no rewriting by addRecord.
            QByteArray &block = DATAS[size_t(category)];
            const qsizetype from = file.first + k * Size;
            // An empty category shares the file's bytes: nothing is copied
            // until the category is changed.
            if (block.isEmpty())
                block = SharedBytes::slice(file.file, from, (end - k) * Size);
            else
                block.append(file.record(k), (end - k) * Size);
        } else {
            // A record naming no category slot is filed under 0 and says so.
            for (qsizetype r = k; r < end; ++r)
                addRecord(QByteArray(file.record(r), Size), category);
        }
        k = end;
    }
    // The names of a library file are taken even when it holds no entry, so
    // that names given to an empty library come back; a file without a names
    // block leaves the user's names as they are.
    if (parsed.value->hasNames) {
        // Slots 26 to 30 keep the labels they have. A blank name in the file resets its slot to
        // the default rather than keeping the user's name.
        for (int c = 0; c < NamedCategories; ++c) {
            const QString &name = parsed.value->names[size_t(c)];
            Cat_Label[c] = name.isEmpty() ? Preferences_Module::Default_Category(c) : name;
        }
    }
    if (parsed.value->hasNames || n > 0)
        changed();
    if (file.cut) {
        qCWarning(lcLibrary) << "library content cut short after" << n << "whole records";
        if (problem)
            *problem = source +
                       (n == 1 ? QStringLiteral(" is cut short: 1 program was read; ")
                               : QStringLiteral(" is cut short: %1 programs were read; ").arg(n)) +
                       QStringLiteral("what followed is missing.");
    }
    // A file that brought only names returns false although they were taken and announced. A file
    // cut short returns true if it gave at least one whole record, with problem filled as well.
    return n > 0;
}

bool Library_Class::PreSave_Lib()
{
    return LibraryFiles::saveAutosave(autosave_, AutosaveName, programAutosaveNamed(),
                                      [this] { return file_Collect(); });
}

void Library_Class::PreLoad_Lib()
{
    const QString named = programAutosaveNamed();
    LibraryFiles::readAutosave(
        autosave_, AutosaveName, named, [this] { return file_Collect(); },
        [this, &named](const QByteArray &content, QString *problem) { load(content, named, problem); });
}

bool Library_Class::file_Save_Library_As(const QString &suggestedName)
{
    return LibraryFiles::saveAs(hasEntries(), QStringLiteral("Save VA-Z8 Program Library"), LibraryFilter,
                                suggestedName, [this] { return file_Collect(); });
}

// Reader of outside input: a program library file chosen to be loaded.
bool Library_Class::file_Load_Library_As()
{
    const QString path = Dialogs::openFile(QStringLiteral("Load VA-Z8 Program Library"), LibraryFilter);
    // Emptied before the path is looked at, so a dismissed dialog or a failed read leaves no
    // content of an earlier load behind.
    DATA_FILE = QByteArray();
    if (path.isEmpty())
        return false;
    const std::optional<QByteArray> read = WholeFile::readOrTell(path, LibraryFiles::Largest);
    if (!read)
        return false;
    const QByteArray &content = *read;
    DATA_FILE = content;
    const QString source = QStringLiteral("The file \"") + QFileInfo(path).fileName() + QLatin1Char('"');
    // Under one record's size there is nothing a library could hold.
    QString problem;
    const bool loaded = content.size() >= Size ? load(content, source, &problem) : false;
    if (content.size() < Size)
        problem = source + QStringLiteral(" could not be read: it holds no program library.");
    // The text decides, not loaded: a file cut short can load its whole records and still have
    // something to tell.
    if (!problem.isEmpty())
        Dialogs::message(problem);
    return loaded;
}

// --- the copy buffer ---

void Library_Class::append(const QByteArray &image)
{
    auto program = std::make_shared<VAV_Program>();
    program->Data = image;
    LibraryFiles::put(COPY, COPY_COUNT, std::move(program), CopyCapacity);
}

void Library_Class::copy_Add_Programs(const QVector<std::shared_ptr<VAV_Program>> &programs, bool clear)
{
    // Clearing just sets the count to 0 and leaves the vector alone, so COPY_COUNT, not
    // COPY.size(), says how many entries are valid.
    if (clear)
        COPY_COUNT = 0;
    for (const auto &p : programs)
        if (p)
            append(p->GetData());
}

void Library_Class::copy_Add_ProgramsFromLib(const QVector<qint64> &items, qint64 category, bool clear)
{
    if (clear)
        COPY_COUNT = 0;
    for (const qint64 item : items) {
        const QByteArray image = getItem(item, category);
        if (image.size() == Size)
            append(image);
    }
}

void Library_Class::copy_Add_OneProgram(const VAV_Program &program, bool clear)
{
    if (clear)
        COPY_COUNT = 0;
    append(program.GetData());
}

QStringList Library_Class::pasteTexts(qint64 bank, qint64 first, qint64 last)
{
    // A single slot is asked about by name, so that the user sees what is about to be overwritten;
    // a slot with no program gives an empty name. A range shows only its two ends.
    if (first == last) {
        const auto program = ProgramSession::current().programAt(bank, first);
        const QString name = program ? program->Name().trimmed() : QString();
        return {QStringLiteral("Write/Replace Program: "), Declaration_Module::FormatBankProg(bank, first) +
                                                               QLatin1Char(' ') + name +
                                                               QStringLiteral(" in the Bank?")};
    }
    return {QStringLiteral("Write/Replace Programs: "),
            Declaration_Module::FormatBankProg(bank, first) + QStringLiteral("  . . . ") +
                Declaration_Module::FormatBankProg(bank, last) + QStringLiteral(" in the Bank?")};
}

void Library_Class::copy_PasteToBank(qint64 bank, qint64 first)
{
    if (first < 0 || COPY_COUNT < 1)
        return;
    // A paste stops at the bank's last slot: 20 programs from slot 120 would reach 139, so last
    // becomes 127 and the first 8 are written.
    const qint64 last = qMin<qint64>(first + COPY_COUNT - 1, 127);
    // Only the user banks are kept in the instrument; the factory banks are
    // the editor's reference copies.
    if (ProgramSession::refusesProgramsIn(bank))
        return;
    const QStringList texts = pasteTexts(bank, first, last);
    QVector<qint64> places;
    QList<QByteArray> images;
    // The two lists are filled in step, so entry i of one belongs to entry i of the other: with
    // first at 120, slot 122 takes COPY[2].
    for (qint64 slot = first; slot <= last; ++slot) {
        places << slot;
        images << COPY[size_t(slot - first)]->GetData();
    }
    // The write queue names the bank the programs go to, the one written,
    // and sends them paced once the user agrees.
    SysexHooks::hooks().writePrograms(bank, places, images, texts.value(0), texts.value(1));
}

void Library_Class::copy_PasteToEdit()
{
    if (COPY_COUNT >= 1)
        ZZZZZ::Send_Edit_Program(*COPY[0], true);
}

QString Library_Class::Copy_RangeString(bool rangeForm) const
{
    return LibraryFiles::rangeText(COPY_COUNT, rangeForm,
                                   [this](qint64 k) { return COPY[size_t(k)]->Name().trimmed(); });
}

void Library_Class::copy_Add_ProgramsFromSnap(const Libraries &libraries, const QVector<qint64> &rows)
{
    COPY_COUNT = 0;
    // Walks the snapshot list rather than rows, so the buffer follows list order, a row named
    // twice is copied once and rows outside the list are ignored: rows 5, 2, 2 give 2, then 5.
    for (qint64 row = 0; row < libraries.SnapPrgCount; ++row)
        if (rows.contains(row))
            if (auto snap = QSnapShots::at(libraries, row))
                append(snap->GetData());
}

void Library_Class::copy_PasteToSnaps(Libraries &libraries)
{
    for (qint64 i = 0; i < COPY_COUNT; ++i)
        QSnapShots::AddSnapShot(libraries, *COPY[size_t(i)]);
}

qint64 Library_Class::pop_Category()
{
    QVector<ModelHooks::MenuItem> items;
    // Each item carries its category number as its value, so the choice is returned as it comes;
    // the hidden slots are not offered.
    for (int c = 0; c < NamedCategories; ++c)
        items.append({Cat_Label.value(c), c, true});
    const auto chosen = ModelHooks::hooks().popup(items, std::nullopt, std::nullopt);
    if (!chosen || *chosen < 0 || *chosen >= NamedCategories)
        return -1;
    return *chosen;
}

void Library_Class::copy_Add_EditProgram()
{
    ZUR_MIDI_Module::req_DUMP_toCOPY();
}
