/*
 * Carries programs from one list to another during a drag. A drag_row function copies the selected
 * programs into DRAG through start() and puts the source list's tag into the item; Source_A and
 * Source_B hold the start row and the target row. A drop function then compares the tag with the
 * target's own to choose between exchanging, storing and ignoring. Starting a drag clears the
 * rows, so Source_B has to be called after the start and before a drop that needs a target row.
 * The live part of DRAG is its first DRAG_COUNT entries.
 */
#include "lists/drag_Class_Prg.h"

#include "lists/ListsSession.h"

#include "base/Dialogs.h"
#include "model/ModelSend.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Program.h"
#include "phantom/PhantomClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZZZZZ.h"

// The tag is all that tells a drop rule which kind of list a drag came from, so the six texts must
// stay different from each other. The spaces inside them count.
const QString drag_Class_Prg::TagBank = QStringLiteral("drag bank prg");
const QString drag_Class_Prg::TagBrowser = QStringLiteral("drag prx prg");
const QString drag_Class_Prg::TagLib = QStringLiteral("drag lib  prg");
const QString drag_Class_Prg::TagPhantom = QStringLiteral("drag phan prg");
const QString drag_Class_Prg::TagTop = QStringLiteral("drag top  prg");
const QString drag_Class_Prg::TagKids = QStringLiteral("drag kid  prg");

namespace
{

QString trimmedName(const std::shared_ptr<const VAV_Program> &program)
{
    return program ? program->trimName() : QString();
}

// Null for bytes of any other length, which includes the empty answer for a missing library entry;
// start() skips such rows.
std::shared_ptr<VAV_Program> programFromBytes(const QByteArray &image)
{
    if (image.size() != VAV_Program::ImageSize)
        return nullptr;
    auto program = std::make_shared<VAV_Program>();
    program->SetData(image);
    return program;
}

// One set for the whole process, shared by the controllers of all sessions.
drag_Class_Prg::Hooks dragProgramHooks;

} // namespace

drag_Class_Prg::Hooks &drag_Class_Prg::hooks()
{
    return dragProgramHooks;
}

void drag_Class_Prg::reset()
{
    // Only the count goes back; DRAG keeps its size and its old copies until they are overwritten.
    // Loops over the payload must therefore stop at DRAG_COUNT, not at DRAG.size().
    DRAG_COUNT = 0;
    exBn_A = exPr_A = exBn_B = exPr_B = -1;
}

void drag_Class_Prg::Source_A(qint64 bank, qint64 row)
{
    if (row < 0)
        return;
    exBn_A = bank;
    exPr_A = row;
}

void drag_Class_Prg::Source_B(qint64 bank, qint64 row)
{
    if (row < 0) {
        exBn_B = exPr_B = -1;
        return;
    }
    exBn_B = bank;
    exPr_B = row;
}

void drag_Class_Prg::add_Program(const VAV_Program &program, bool clear)
{
    if (clear)
        DRAG_COUNT = 0;
    if (DRAG_COUNT >= Capacity || !program.OK())
        return;
    // A copy of its own, so a change to the source slot during the drag does not reach the
    // payload.
    auto copy = std::make_shared<VAV_Program>();
    copy->CopyFrom(program);
    // Grows only when no old entry can be reused: after a drag of three programs, a drag of one
    // overwrites DRAG[0] and the size stays 3.
    if (qsizetype(DRAG.size()) <= DRAG_COUNT)
        DRAG.resize(size_t(DRAG_COUNT + 1));
    DRAG[size_t(DRAG_COUNT)] = copy;
    ++DRAG_COUNT;
}

// Common part of the drag starts; programAt fetches the program of a row. Rows without a program
// are skipped, so the payload can be shorter than the selection, and with nothing gathered the
// item's text is left alone.
bool drag_Class_Prg::start(const QList<int> &selectedRows, DragItem &item, const QString &tag,
                           const std::function<std::shared_ptr<const VAV_Program>(qint64 row)> &programAt)
{
    reset();
    QList<int> rows = selectedRows;
    // The selection may come in the order of the clicks; rows 7, 2, 5 are carried as 2, 5, 7, so a
    // drop keeps the order of the list.
    std::sort(rows.begin(), rows.end());
    for (const int r : rows) {
        if (const auto program = programAt(r))
            add_Program(*program, false);
    }
    if (DRAG_COUNT == 0)
        return false;
    item.text = tag;
    return true;
}

bool drag_Class_Prg::drag_row_PRG(const QList<int> &selectedRows, DragItem &item, const QString &tag,
                                  qint64 bank, qint64 row)
{
    if (row < 0)
        return false;
    if (!start(selectedRows, item, tag,
               [bank](qint64 r) { return ProgramSession::current().programAt(bank, r); }))
        return false;
    // Set after start(), whose reset() would wipe it.
    Source_A(bank, row);
    return true;
}

bool drag_Class_Prg::drag_row_LIBLIST(const QList<int> &selectedRows, DragItem &item, qint64 category,
                                      qint64 row)
{
    if (row < 0)
        return false;
    if (!start(selectedRows, item, TagLib,
               [category](qint64 r) { return programFromBytes(hooks().libraryItem(category, r)); }))
        return false;
    // For a library drag the bank field holds the category.
    Source_A(category, row);
    return true;
}

bool drag_Class_Prg::drag_row_PHAN(PhantomClass *store, const QList<int> &selectedRows, DragItem &item,
                                   qint64 row)
{
    if (!store)
        return false;
    if (!start(selectedRows, item, TagPhantom, [store](qint64 r) {
            return r >= 0 && r < PhantomClass::Programs ? store->PHAN_P[size_t(r)] : nullptr;
        }))
        return false;
    // A negative row leaves the source unset. The drag still works on other lists, but
    // Drag_End_Phan then has nothing to exchange.
    Source_A(0, row);
    return true;
}

// Records no source row, because a drop back on the same list is refused by DRAG_CANCEL and never
// becomes an exchange.
bool drag_Class_Prg::drag_row_TOPKIDS(const QList<int> &selectedRows, DragItem &item, qint64)
{
    return start(selectedRows, item, TagTop, [](qint64 r) {
        const ProgramSession &session = ProgramSession::current();
        return r >= 0 && r < session.TopKidsCount ? session.TopKids[size_t(r)] : nullptr;
    });
}

bool drag_Class_Prg::drag_row_KIDS(const QList<int> &selectedRows, DragItem &item, qint64)
{
    return start(selectedRows, item, TagKids, [](qint64 r) {
        const ProgramSession &session = ProgramSession::current();
        return r >= 0 && r < qint64(session.MW_Kid.size()) ? session.MW_Kid[size_t(r)] : nullptr;
    });
}

bool drag_Class_Prg::isProgramDrag(const QString &text)
{
    return text == TagBank || text == TagBrowser || text == TagLib || text == TagPhantom || text == TagTop ||
           text == TagKids;
}

bool drag_Class_Prg::refuseBank(qint64 bank)
{
    return ProgramSession::refusesProgramsIn(bank);
}

// A drag that returns to a list with its own tag exchanges two slots; any other program drag
// overwrites slots of bank from the target row on. A drag between the browser and the bank manager
// has differing tags and so overwrites.
qint64 drag_Class_Prg::drop_toBanks(const DragItem &item, qint64 bank, const QString &tag)
{
    // Anything that is not a program drag, or a drag whose payload is gone,
    // writes nothing.
    if (!isProgramDrag(item.text) || DRAG_COUNT == 0) {
        reset();
        return -1;
    }
    if (item.text == tag && (tag == TagBrowser || tag == TagBank)) {
        // An exchange needs one program on each side, so several rows dropped on their own kind of
        // list do nothing.
        if (DRAG_COUNT > 1) {
            reset();
            return -1;
        }
        const bool same = exBn_A == exBn_B && exPr_A == exPr_B;
        if (exPr_A < 0 || exPr_B < 0 || same) {
            // Nothing to exchange: the row under the pointer stays selected.
            const qint64 select = exPr_B;
            // The row was read first, since reset() sets exPr_B to -1.
            reset();
            return select;
        }
        if (refuseBank(exBn_A) || refuseBank(exBn_B)) {
            reset();
            return -1;
        }
        Drag_End();
        // Needed although Drag_End also resets: it returns early, with the payload still loaded,
        // when one of the slots has no program.
        reset();
        return -1;
    }
    if (exPr_B < 0) {
        reset();
        return -1;
    }
    if (refuseBank(bank)) {
        reset();
        return -1;
    }
    const qint64 s = exPr_B;
    if (DRAG_COUNT == 1) {
        ModelSend::Send_Write_Program(*DRAG.front(), bank, s);
        reset();
        return -1;
    }
    // Programs that would run past the end of the bank are left out: 20 programs dropped on row
    // 120 would reach 139, so e is 127 and the first 8 are written.
    const qint64 e = qMin<qint64>(s + DRAG_COUNT - 1, 127);
    // Up to 128 store messages: the paced write queue sends them, one
    // interval apart, once the user agrees in its box, as a paste does; each
    // slot takes its program as its message leaves.
    const QString textB = Declaration_Module::FormatBankProg(bank, s) + QLatin1Char(' ') +
                          trimmedName(ProgramSession::current().programAt(bank, s)) +
                          QStringLiteral("... to  ") + Declaration_Module::FormatBankProg(bank, e) +
                          QLatin1Char(' ') + trimmedName(ProgramSession::current().programAt(bank, e)) +
                          QLatin1Char('?');
    QVector<qint64> places;
    QList<QByteArray> images;
    for (qint64 k = s; k <= e; ++k) {
        places << k;
        images << DRAG[size_t(k - s)]->GetData();
    }
    // The images are byte arrays of their own, so the controller can be emptied before the queue
    // has sent them.
    reset();
    SysexHooks::hooks().writePrograms(bank, places, images, QStringLiteral("Replace Presets: "), textB);
    return -1;
}

void drag_Class_Prg::Drag_End()
{
    if (exPr_A < 0 || exPr_B < 0 || (exBn_A == exBn_B && exPr_A == exPr_B))
        return;
    const auto a = ProgramSession::current().programAt(exBn_A, exPr_A);
    const auto b = ProgramSession::current().programAt(exBn_B, exPr_B);
    if (!a || !b)
        return;
    // Both are copied before either slot is written.
    VAV_Program copyA, copyB;
    copyA.CopyFrom(*a);
    copyB.CopyFrom(*b);
    // reset() on the next line clears the fields, so the swap gets its slot numbers from these
    // locals.
    const qint64 bankA = exBn_A, rowA = exPr_A, bankB = exBn_B, rowB = exPr_B;
    reset();
    // Both slots change once both writes have left; a swap stopped half way
    // keeps both programs and says where.
    ZZZZZ::Swap_Programs(copyA, bankA, rowA, copyB, bankB, rowB);
}

void drag_Class_Prg::drop_toLibList(const DragItem &item, qint64 category, const QString &tag)
{
    if (!isProgramDrag(item.text) || DRAG_COUNT == 0) {
        reset();
        return;
    }
    // Inside the library list one entry changes places with the target row; a drag of several
    // entries is dropped without effect.
    if (item.text == tag && tag == TagLib) {
        if (DRAG_COUNT == 1)
            Drag_End_Lib(category);
        reset();
        return;
    }
    // The library takes its own copy of each program; the payload, and the
    // banks it came from, keep their category.
    for (qint64 i = 0; i < DRAG_COUNT; ++i)
        hooks().libraryAdd(DRAG[size_t(i)]->GetData(), category);
    reset();
}

// Exchanges two entries of one category by their images. If either row has no entry, neither is
// written.
void drag_Class_Prg::Drag_End_Lib(qint64 category)
{
    if (exPr_A < 0 || exPr_B < 0 || (exBn_A == exBn_B && exPr_A == exPr_B))
        return;
    const QByteArray a = hooks().libraryItem(category, exPr_A);
    const QByteArray b = hooks().libraryItem(category, exPr_B);
    if (a.isEmpty() || b.isEmpty())
        return;
    const qint64 rowA = exPr_A, rowB = exPr_B;
    // Both images were fetched above; fetching b's partner after this line would return b, and a
    // would be lost.
    hooks().libraryReplace(category, rowA, b);
    hooks().libraryReplace(category, rowB, a);
    reset();
}

// True leaves the work to the caller, which is why the payload can be cleared here without storing
// anything.
bool drag_Class_Prg::drop_toLibCat(const DragItem &item, qint64 category)
{
    if (DRAG_COUNT == 0 || !isProgramDrag(item.text)) {
        reset();
        return false;
    }
    if (item.text == TagLib) {
        reset();
        return true;
    }
    // Passing the item's own text as the tag is harmless because library drags have already
    // returned, so this call appends.
    drop_toLibList(item, category, item.text);
    return false;
}

void drag_Class_Prg::drop_toPhantom(PhantomClass *store, const DragItem &item)
{
    if (!isProgramDrag(item.text)) {
        reset();
        return;
    }
    if (item.text != TagPhantom)
        add_ToPhantom(store);
    else if (DRAG_COUNT == 1)
        Drag_End_Phan(store);
    // Covers the early returns of both helpers, such as a "No" to the question or a store that is
    // not active.
    reset();
}

void drag_Class_Prg::add_ToPhantom(PhantomClass *store)
{
    if (!store || !store->ACTIVE)
        return;
    if (!store->assert_BP()) {
        Dialogs::message(QStringLiteral("Select destination."));
        return;
    }
    if (DRAG_COUNT == 0)
        return;
    // The target is the store's own selected program, not the row in exPr_B.
    const qint64 s = store->phan_PROG;
    if (s < 0 || s >= PhantomClass::Programs)
        return;
    // Cut at the store's last program, as a drop on a bank is cut at 127.
    const qint64 e = qMin<qint64>(s + DRAG_COUNT - 1, PhantomClass::Programs - 1);
    QString question = QStringLiteral("Replace: ") + Declaration_Module::FormatGroupProg(s) +
                       QLatin1Char(' ') + trimmedName(store->PHAN_P[size_t(s)]);
    // For several programs the question names the first and the last one to be replaced.
    if (DRAG_COUNT > 1)
        question += QStringLiteral("...  ...") + Declaration_Module::FormatGroupProg(e) + QLatin1Char(' ') +
                    trimmedName(store->PHAN_P[size_t(e)]);
    question += QLatin1Char('?');
    if (!Dialogs::confirm(question))
        return;
    for (qint64 k = s; k <= e; ++k) {
        auto copy = std::make_shared<VAV_Program>();
        copy->CopyFrom(*DRAG[size_t(k - s)]);
        // The entry gets a new object instead of new contents, so a holder of the old pointer
        // keeps the old program.
        store->PHAN_P[size_t(k)] = copy;
        store->Update_Row(k);
    }
    reset();
}

void drag_Class_Prg::Drag_End_Phan(PhantomClass *store)
{
    // A factory bank shown in the list is never written.
    if (!store || !store->ACTIVE || exPr_A < 0 || exPr_B < 0 || exPr_A == exPr_B)
        return;
    if (exPr_A >= PhantomClass::Programs || exPr_B >= PhantomClass::Programs)
        return;
    // References to the store's entries, so the swap below exchanges the pointers in the store and
    // copies no program data. Only rows are compared above, as both lie in the shown bank.
    auto &a = store->PHAN_P[size_t(exPr_A)];
    auto &b = store->PHAN_P[size_t(exPr_B)];
    if (!a || !b)
        return;
    std::swap(a, b);
    const qint64 rowA = exPr_A, rowB = exPr_B;
    store->Update_Row(rowA);
    store->Update_Row(rowB);
    reset();
}

bool drag_Class_Prg::DRAG_CANCEL(const QString &tag, const QString &own)
{
    if (DRAG_COUNT == 0)
        return true;
    // With TagTop as own, a TagKids drag goes on to the drop, while a TagTop or TagBrowser drag is
    // refused and emptied.
    if (tag == own ||
        !(tag == TagKids || tag == TagTop || tag == TagLib || tag == TagBank || tag == TagPhantom)) {
        reset();
        return true;
    }
    return false;
}

void drag_Class_Prg::drop_toTopKids(const DragItem &item)
{
    if (DRAG_CANCEL(item.text, TagTop))
        return;
    // Added one by one in payload order, which is the row order of the source list.
    for (qint64 i = 0; i < DRAG_COUNT; ++i)
        ProgramSession::current().AddTopKid(*DRAG[size_t(i)]);
    reset();
}

// One program gives one line. Five give the first name and "... " with the fifth; those between
// are not shown.
QStringList drag_Class_Prg::pictureLines() const
{
    if (DRAG_COUNT == 0)
        return {};
    QStringList lines{trimmedName(DRAG.front())};
    if (DRAG_COUNT != 1)
        lines << QStringLiteral("... ") + trimmedName(DRAG[size_t(DRAG_COUNT - 1)]);
    return lines;
}

namespace List_Module
{

drag_Class_Prg &DRAG_P()
{
    return ListsSession::current().programController;
}

// Has to come after the drop rule has run: called earlier, it would leave that rule an empty
// payload.
void dragEnded()
{
    DRAG_P().reset();
    DRAG_S().reset();
}

} // namespace List_Module
