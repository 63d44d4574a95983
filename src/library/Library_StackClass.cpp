/*
 * Keeps stack entries of 700 bytes in one block per category and moves them between the library
 * file, a copy buffer, a drag buffer and the instrument. A new entry joins a block through
 * addEntry, which writes the category into it, while load replaces all 31 blocks at once. Raw
 * stacks are first wrapped by fromStack, whose result depends on the mode in force at that moment.
 * get_Name and Set_Name work through the shared scratch entry PTH, so a call overwrites what an
 * earlier one left there.
 */
#include "library/Library_StackClass.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>

#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/PrefStore_Module.h"
#include "base/WholeFile.h"
#include "library/LibraryFormat.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "sysex/STP_Class.h"
#include "sysex/ZUR_MIDI_Module.h"

namespace
{
constexpr int Size = PATCH_Class::EntrySize;
const QString AutosaveName = QString::fromLatin1(Library_StackClass::AutosaveFile);
// How the user knows the autosave.
QString stackAutosaveNamed()
{
    return QStringLiteral("The stack library \"") + AutosaveName + QLatin1Char('"');
}
const QString StackLibraryFilter = QStringLiteral("VA-Z8 Stack Library (*.vaz8_libstack)");
} // namespace

Library_StackClass::Library_StackClass() = default;

// Unlike in the program library, a category outside 0 to 30 is refused, not filed under 0. Nothing
// is announced here, so that drag_ToLib can add many entries and call changed() once.
bool Library_StackClass::addEntry(QByteArray entry, qint64 category)
{
    if (!validCategory(category))
        return false;
    PATCH_Class patch(entry);
    patch.set_Patch_Categ(category);
    DATAS[size_t(category)] += patch.get_PATCH();
    return true;
}

void Library_StackClass::AddItem(QByteArray entry, qint64 category)
{
    if (addEntry(std::move(entry), category))
        changed();
}

PATCH_Class Library_StackClass::fromStack(const QByteArray &stack)
{
    PATCH_Class patch;
    // The type is 1 in split mode and 2 otherwise, read from the current mode and not from the
    // stack's bytes, so the stack must be wrapped while its own mode is still in force.
    patch.set_STACK(stack, VAV_Mode_Module::is_SPLIT() ? 1 : 2);
    return patch;
}

qint64 Library_StackClass::ownCategory(const PATCH_Class &entry)
{
    // An entry naming no slot, such as 45, goes to category 0, so that addEntry does not refuse
    // it.
    const qint64 category = entry.get_Patch_Categ();
    return validCategory(category) ? category : 0;
}

void Library_StackClass::AddStack(const QByteArray &stack, qint64 category)
{
    // fromStack marks a stack as type 2 whenever the mode is not split, so a mode that is no stack
    // at all has to be turned away first.
    if (!VAV_Mode_Module::EDIT_B() || !VAV_Mode_Module::is_STACK())
        return;
    AddItem(fromStack(stack).get_PATCH(), category);
}

QString Library_StackClass::get_Name(qint64 category, qint64 item)
{
    const QByteArray entry = getItem(item, category);
    if (entry.isEmpty())
        return QString();
    PTH.set_PATCH(entry);
    return PTH.get_Patch_Name();
}

void Library_StackClass::Set_Name(qint64 category, qint64 item, const QString &name)
{
    const QByteArray entry = getItem(item, category);
    if (entry.isEmpty())
        return;
    PTH.set_PATCH(entry);
    // One byte a character: the first 20 characters of the name.
    PTH.set_Patch_Name(name.left(20));
    ReplaceItem(category, item, PTH.get_PATCH());
}

void Library_StackClass::ReplaceItem(qint64 category, qint64 item, const QByteArray &entry)
{
    // Only a whole entry replaces one.
    if (entry.size() == Size)
        replaceEntry(category, item, entry);
}

// --- the file ---

QByteArray Library_StackClass::file_Collect() const
{
    return LibraryFormat::serialiseStackLibrary(DATAS);
}

QString Library_StackClass::format_catHeader(qint64 category) const
{
    return QString::fromLatin1(LibraryFormat::stackCategoryHeader(int(category)));
}

QByteArray Library_StackClass::get_CategoryData(qint64 category) const
{
    if (!validCategory(category))
        return QByteArray();
    // Reads the content last handed to load, not the store: later edits do not show, and a
    // category that could not be read comes back empty. The content is parsed anew on each call,
    // so a loop over the categories repeats that work.
    const auto parsed = LibraryFormat::parseStackLibrary(DATA_FILE);
    return parsed ? parsed.value->blocks[size_t(category)] : QByteArray();
}

namespace
{
// "category 5 (Soft Lead)": the user knows the categories by their names.
QString categoryText(int category)
{
    const QString name = ModelHooks::categoryLabel(category).trimmed();
    return QStringLiteral("category ") + QString::number(category) +
           (name.isEmpty() ? QString() : QStringLiteral(" (") + name + QLatin1Char(')'));
}
} // namespace

bool Library_StackClass::file_Load(const QByteArray &content)
{
    return load(content, QString(), nullptr);
}

bool Library_StackClass::load(const QByteArray &content, const QString &source, QString *problem)
{
    DATA_FILE = content;
    const auto parsed = LibraryFormat::parseStackLibrary(content);
    if (!parsed) {
        // Empty content is refused without a log line or a problem text; file_Load_Library_As
        // words its own message for it.
        if (!content.isEmpty()) {
            qCWarning(lcLibrary) << "stack library content refused:" << formatErrorText(parsed.error);
            if (problem)
                *problem = source + QStringLiteral(" could not be read: it holds no stack library.");
        }
        return false;
    }
    const LibraryFormat::StackLibraryContent &file = *parsed.value;
    // Every category is overwritten, also where the block is empty because it was damaged or lay
    // past the cut: loading replaces the library, while the program library adds to its own. The
    // refusal above returns before this, so refused content leaves the entries as they were.
    for (int c = 0; c < Categories; ++c)
        DATAS[size_t(c)] = file.blocks[size_t(c)];
    changed();
    // Both kinds of loss can occur in one file and then share one sentence: with category 5 unread
    // and a cut in 9, it says that category 5 could not be read; it is cut short in category 9,
    // and what followed is missing.
    QStringList lost;
    if (!file.unread.empty()) {
        QStringList categories;
        for (const int c : file.unread)
            categories << categoryText(c);
        lost << categories.join(QStringLiteral(", ")) + QStringLiteral(" could not be read");
    }
    if (file.cutIn >= 0)
        lost << QStringLiteral("it is cut short in ") + categoryText(file.cutIn) +
                    QStringLiteral(", and what followed is missing");
    if (!lost.isEmpty()) {
        qCWarning(lcLibrary) << "stack library read in part:" << lost;
        if (problem)
            *problem =
                source + QStringLiteral(" is damaged: ") + lost.join(QStringLiteral("; ")) + QLatin1Char('.');
    }
    // True also for content read in part; only problem and the log tell the difference.
    return true;
}

bool Library_StackClass::file_Save_Library_Default()
{
    return LibraryFiles::saveAutosave(autosave_, AutosaveName, stackAutosaveNamed(),
                                      [this] { return file_Collect(); });
}

void Library_StackClass::PreLoad_Lib()
{
    const QString named = stackAutosaveNamed();
    LibraryFiles::readAutosave(
        autosave_, AutosaveName, named, [this] { return file_Collect(); },
        [this, &named](const QByteArray &content, QString *problem) { load(content, named, problem); });
}

bool Library_StackClass::file_Save_Library_As(const QString &suggestedName)
{
    return LibraryFiles::saveAs(hasEntries(), QStringLiteral("Save VA-Z8 Stack Library"), StackLibraryFilter,
                                suggestedName, [this] { return file_Collect(); });
}

// Reader of outside input: a stack library file chosen to be loaded.
bool Library_StackClass::file_Load_Library_As()
{
    const QString path = Dialogs::openFile(QStringLiteral("Load VA-Z8 Stack Library"), StackLibraryFilter);
    if (path.isEmpty()) {
        DATA_FILE = QByteArray();
        return false;
    }
    const std::optional<QByteArray> read = WholeFile::readOrTell(path, LibraryFiles::Largest);
    if (!read)
        return false;
    const QByteArray &content = *read;
    const QString source = QStringLiteral("The file \"") + QFileInfo(path).fileName() + QLatin1Char('"');
    QString problem;
    const bool loaded = load(content, source, &problem);
    if (content.isEmpty())
        problem = source + QStringLiteral(" could not be read: it holds no stack library.");
    if (!problem.isEmpty())
        Dialogs::message(problem);
    return loaded;
}

// Reader of outside input: a stack library file at a path.
void Library_StackClass::file_Load_Library(const QString &path)
{
    if (const std::optional<QByteArray> content = WholeFile::readOrTell(path, LibraryFiles::Largest))
        file_Load(*content);
}

// --- the clipboard and the drag buffer ---

void Library_StackClass::copy_Add_Stack(const STK_Program &stack, bool clear)
{
    if (clear)
        COPY_COUNT = 0;
    LibraryFiles::put(sCOPY, COPY_COUNT, fromStack(stack.Data), BufferCapacity);
}

void Library_StackClass::copy_Add_PatchesFromLib(const QVector<qint64> &items, qint64 category, bool clear)
{
    if (clear)
        COPY_COUNT = 0;
    for (const qint64 item : items) {
        const QByteArray entry = getItem(item, category);
        if (entry.size() == Size)
            LibraryFiles::put(sCOPY, COPY_COUNT, PATCH_Class(entry), BufferCapacity);
    }
}

void Library_StackClass::copy_Add_OnePatch(const PATCH_Class &entry, bool clear)
{
    if (clear)
        COPY_COUNT = 0;
    LibraryFiles::put(sCOPY, COPY_COUNT, entry, BufferCapacity);
}

void Library_StackClass::copy_Add_EditStack()
{
    ZUR_MIDI_Module::req_DUMP_toCOPY();
}

QString Library_StackClass::copy_RangeString(bool range) const
{
    return LibraryFiles::rangeText(COPY_COUNT, range,
                                   [this](qint64 k) { return sCOPY[size_t(k)].get_Patch_Name().trimmed(); });
}

void Library_StackClass::copy_PasteToEdit()
{
    if (COPY_COUNT < 1)
        return;
    // The new object's bytes are replaced whole by the stack of the first entry, the only one
    // pasted.
    STK_Program stack(newStackModule::getSM());
    stack.Data = sCOPY[0].get_STACK();
    StackActs::Send_Edit_DATA(ProgramSession::current(), stack, true);
}

void Library_StackClass::copy_PasteToBank(qint64 bank, qint64 slot)
{
    if (COPY_COUNT < 1)
        return;
    const PATCH_Class &entry = sCOPY[0];
    // Read once, so that the type byte written and the slot shown afterwards belong to the same
    // mode.
    const bool split = VAV_Mode_Module::is_SPLIT();
    bool stored = false;
    if (slot >= 0 && slot < 128) {
        // The stack goes into the bank of the mode the user is in, as the
        // paste into the edit buffer does: its own type byte would send a
        // split entry into the split bank of that number while the user
        // chose a double slot, overwriting a stack nobody targeted.
        QByteArray stack = entry.get_STACK();
        // The type byte is 2 for split and 3 otherwise, one higher than the 1 and 2 that fromStack
        // hands to set_STACK; the two codings must not be mixed.
        stack[STK_Program::TypeOffset] = char(split ? 2 : 3);
        STP_Class writer;
        stored =
            !writer.write_STACK_ROM_DATA(stack, entry.export_LOWER(), entry.export_UPPER(), bank, slot, true)
                 .isEmpty();
    }
    // Runs even when the slot is outside 0 to 127 or the write gave an empty result, which counts
    // as a failure; in both cases no stack is taken as current afterwards.
    newStackModule::reset_Stack_BankProg();
    // Only a stack that reached the instrument is shown as the one it plays.
    if (stored)
        newStackModule::takeStoredCurrentStack(split, bank, slot);
}

void Library_StackClass::drag_Add_Stack(const STK_Program &stack, bool clear)
{
    // DRAG has a count of its own, so a drag leaves the copied entries in sCOPY alone.
    if (clear)
        DRAG_COUNT = 0;
    LibraryFiles::put(DRAG, DRAG_COUNT, fromStack(stack.Data), BufferCapacity);
}

void Library_StackClass::drag_Add_Program(const PATCH_Class &entry, bool clear)
{
    if (clear)
        DRAG_COUNT = 0;
    PATCH_Class copy;
    copy.CopyFrom(entry);
    LibraryFiles::put(DRAG, DRAG_COUNT, std::move(copy), BufferCapacity);
}

// A negative category sends each entry to the category it carries; from 0 up, all go to the one
// given. A category above 30 is refused for each entry, and the drag buffer is emptied all the
// same.
void Library_StackClass::drag_ToLib(qint64 category)
{
    bool any = false;
    for (qint64 i = 0; i < DRAG_COUNT; ++i) {
        PATCH_Class &item = DRAG[size_t(i)];
        const qint64 target = category < 0 ? ownCategory(item) : category;
        if (category >= 0)
            item.set_Patch_Categ(category);
        // addEntry stands first so that it runs for every item; the other way round, || would skip
        // it after the first success.
        any = addEntry(item.get_PATCH(), target) || any;
    }
    DRAG_COUNT = 0;
    if (any)
        changed();
}
