/*
 * Shows the 128 slots of the edited layer's current bank and passes selection, copy, paste,
 * initialise, rename and drag on to the session, the library and the instrument. No program is
 * stored here: the bank and its programs are looked up again at each paint and command, so a
 * repaint is enough to show another bank. A chosen row goes through Action, which records the slot
 * before anything is sent. Copies land in the program library's copy buffer, which the paste
 * command reads.
 */
#include "library/ui/ListBox_Prog_Class.h"

#include "base/Dialogs.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/ui/renwin.h"
#include "lists/drag_Class_Prg.h"
#include "lists/ui/ProgramDragPicture.h"
#include "midi/MIDI_Module.h"
#include "model/Declarations.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/ui/ProgramRows.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZZZZZ.h"

#include <QPainter>

namespace
{

// Only layer 1 gives 1; any other value gives 0, so the result used as an index is 0 or 1.
qint64 listLayer()
{
    return VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0;
}

// A slot without a program yields an empty text, so the menu texts can be built without a test of
// their own.
QString trimmedAt(qint64 bank, qint64 slot)
{
    const auto program = ProgramSession::current().programAt(bank, slot);
    return program ? program->trimNameCL() : QString();
}

// Only the user banks live in the instrument; a write to any other bank
// would change the computer's copy alone.
bool refuseBank(qint64 bank)
{
    return ProgramSession::refusesProgramsIn(bank);
}

QStringList writeTexts(qint64 bank, qint64 first, qint64 last)
{
    return Library_Class::pasteTexts(bank, first, last);
}

} // namespace

const QString &ListBox_Prog_Class::DragTag()
{
    return drag_Class_Prg::TagBank;
}

ListBox_Prog_Class::ListBox_Prog_Class(Libraries &libraries, QWidget *parent)
    : BankRowsList(parent), libraries_(libraries)
{
    // The row count is set once, because row and slot number are the same and the bank is asked
    // for through bank() each time.
    setRowCount(128);
    get_BankNo = [](qint64) { return bank(); };
    get_ProgNo = [](qint64 row) { return row; };
    setCellPaint(
        [this](QPainter &g, qint64 row, qint64, const QSize &cell) { return paintRow(g, row, cell); });
    DragRow = [this](DragItem &item, qint64 row) {
        QList<int> rows;
        for (qint64 r : get_Selected())
            rows << int(r);
        return List_Module::DRAG_P().drag_row_PRG(rows, item, DragTag(), bank(), row);
    };
    DragPicture = [](const DragItem &) { return programDragPicture(List_Module::DRAG_P()); };
    DragOver = [this](qint64 x, qint64 y, const DragItem &) {
        List_Module::DRAG_P().Source_B(bank(), RowFromXY(x, y));
        return true;
    };
    DropObject = [this](const DragItem &item) {
        // A negative result leaves the selection alone; the repaint follows in either case.
        const qint64 select = List_Module::DRAG_P().drop_toBanks(item, bank(), DragTag());
        if (select >= 0)
            setListindex(select);
        RefreshMe();
    };
    followViewMode();
}

qint64 ListBox_Prog_Class::bank()
{
    return ProgramSession::current().Cur_SBn[size_t(listLayer())];
}

bool ListBox_Prog_Class::paintRow(QPainter &g, qint64 row, const QSize &cell)
{
    // The program is only looked up for a row inside the list. A row without one is painted black,
    // so the cell is still fully covered.
    const auto program = row < count() ? ProgramSession::current().programAt(bank(), row) : nullptr;
    if (!program) {
        g.fillRect(QRect(QPoint(0, 0), cell), Qt::black);
        return true;
    }
    ProgramRows::ROW_DRAW_forHeight(*program, item(int(row))->isSelected(), bank(), row, g, cell);
    return true;
}

// Without isAUTO, or when it answers false, the instrument is told to select the bank and slot;
// otherwise the stored image is sent. Cur_SPr is set before that choice, so the row becomes
// current even if its program is missing or not OK() and nothing is sent.
void ListBox_Prog_Class::Action(qint64 row)
{
    if (row < 0 || count() == 0 || ProgramSession::current().filling())
        return;
    const qint64 l = listLayer();
    const qint64 b = bank();
    ProgramSession::current().Cur_SPr[size_t(l)] = row;
    if (!isAUTO || !isAUTO()) {
        MIDI_Module::Select_VoiceBankProgram_L(l, b, row, true);
        return;
    }
    const auto program = ProgramSession::current().programAt(b, row);
    if (!program || !program->OK())
        return;
    // The guard lasts to the end of the method and so covers the send.
    ProgramSession::FillGuard quiet;
    // The instrument auditions the stored image; the editor's own edit
    // buffer keeps its program.
    ZZZZZ::Send_Edit_Program(*program, false);
}

// Gives four texts in a fixed order: copy, paste, rename, initialise. No selection gives an empty
// list. With several rows the paste and rename texts are empty, but keep their places so the order
// holds.
QStringList ListBox_Prog_Class::menuTexts() const
{
    const QVector<qint64> rows = get_Selected();
    if (rows.isEmpty())
        return {};
    const qint64 b = bank();
    const Library_Class *lib = libraries_.PLIB.get();
    if (rows.size() == 1) {
        const qint64 s = rows.front();
        const QString n = Declaration_Module::FormatBankProg(b, s) + QStringLiteral("  ") + trimmedAt(b, s);
        const QString paste =
            lib && lib->COPY_COUNT > 0 ? QStringLiteral("Paste: ") + lib->Copy_RangeString(true) : QString();
        return {QStringLiteral("Copy: ") + n, paste, QStringLiteral("Rename: ") + n,
                QStringLiteral("Initialize: ") + n};
    }
    auto end = [b](qint64 s) {
        return (Declaration_Module::FormatBankProg(b, s) + QStringLiteral("  ") + trimmedAt(b, s)).trimmed();
    };
    // Rows 4 and 5 are joined with "and"; rows 4 and 9 get the dots, with only the two ends named
    // whatever is selected between them.
    const QString r = rows.back() == rows.front() + 1
                          ? end(rows.front()) + QStringLiteral(" and ") + end(rows.back())
                          : end(rows.front()) + QStringLiteral("... ...") + end(rows.back());
    return {QStringLiteral("Copy: ") + r, QString(), QString(), QStringLiteral("Initialize: ") + r};
}

// A row that is already current is skipped, so its program is not selected or sent a second time.
void ListBox_Prog_Class::makeCurrent(qint64 row)
{
    if (ProgramSession::current().Cur_SPr[size_t(listLayer())] != row)
        Action(row);
}

void ListBox_Prog_Class::EXE_CopyFromBank()
{
    Library_Class *lib = libraries_.PLIB.get();
    if (!lib)
        return;
    // The count is reset first so that the copy replaces the former content. Slots without a
    // program are passed over, so the buffer may hold fewer entries than there are selected rows.
    lib->COPY_COUNT = 0;
    const qint64 b = bank();
    for (qint64 r : get_Selected())
        if (const auto program = ProgramSession::current().programAt(b, r))
            lib->copy_Add_OneProgram(*program, false);
}

void ListBox_Prog_Class::EXE_PasteToBank()
{
    Library_Class *lib = libraries_.PLIB.get();
    const qint64 first = firstChosen();
    // Pasting needs a chosen row as its first slot and at least one copied program.
    if (!lib || first < 0 || lib->COPY_COUNT < 1)
        return;
    // Asks, refuses a bank the instrument does not keep, writes and refreshes.
    lib->copy_PasteToBank(bank(), first);
}

void ListBox_Prog_Class::EXE_InitializeInBank()
{
    const QVector<qint64> rows = get_Selected();
    if (rows.isEmpty())
        return;
    const qint64 b = bank();
    // The bank is checked before the texts and images are built, so a refused bank queues no
    // write.
    if (refuseBank(b))
        return;
    const QStringList texts = writeTexts(b, rows.front(), rows.size() == 1 ? rows.front() : rows.back());
    VAV_Program fresh;
    fresh.Initialize_Voice();
    // Exactly the selected slots, adjacent or not, through the write queue.
    QList<QByteArray> images;
    // One identical image per row keeps both lists equally long: rows 3, 7 and 8 give three
    // images.
    for (qsizetype k = 0; k < rows.size(); ++k)
        images << fresh.GetData();
    SysexHooks::hooks().writePrograms(b, rows, images, texts.value(0), texts.value(1));
}

void ListBox_Prog_Class::EXE_RenameProgram()
{
    const qint64 current = firstChosen();
    if (count() == 0 || current < 0)
        return;
    // The dialog works on the current program, so the chosen row is made current first and the
    // slot is then read from Cur_SPr.
    makeCurrent(current);
    const qint64 slot = ProgramSession::current().Cur_SPr[size_t(listLayer())];
    const auto program = ProgramSession::current().programAt(bank(), slot);
    if (!program)
        return;
    renwin::instance().Set_Rename(*program, bank(), slot, QStringLiteral("BN"));
}

void listenProgramBankList(ListBox_Prog_Class &list)
{
    ModelEvents &events = ModelEvents::instance();
    // A negative bank matches whatever bank is shown, and a negative slot means all rows: (-1, 5)
    // repaints row 5, while the shown bank with -1 repaints the list.
    QObject::connect(&events, &ModelEvents::programBankChanged, &list, [&list](int bank, int slot) {
        if (bank >= 0 && bank != ListBox_Prog_Class::bank())
            return;
        if (slot < 0)
            list.RefreshMe();
        else
            list.RefreshRow(slot);
    });
    // A new selection can change what bank() returns, so all the rows are repainted.
    QObject::connect(&events, &ModelEvents::selectionChanged, &list, [&list](int) { list.RefreshMe(); });
}
