/*
 * Shows one category of the program library as a list and turns clicks, drags and commands into
 * calls on the library. The rows hold no program data: entries are looked up by row and category
 * at each paint, send or copy, so fun_DisplayCat has to run again when the category or its size
 * changes. Commands that add entries change the library first and then emit ChangeCategory.
 * Auditioning starts either from the selection or from the send icon, depending on autoAudition(),
 * and both paths end in SEND.
 */
#include "library/ui/ListBox_ProgLib_Class.h"

#include "base/Dialogs.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/ProgramImport.h"
#include "library/ui/LibraryRows.h"
#include "library/ui/renwin.h"
#include "lists/NewLibrary_Module.h"
#include "lists/drag_Class_Prg.h"
#include "lists/ui/ProgramDragPicture.h"
#include "model/Declarations.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZZZZZ.h"

#include <QMouseEvent>
#include <QPainter>

namespace
{

} // namespace

ListBox_ProgLib_Class::ListBox_ProgLib_Class(Libraries &libraries, QWidget *parent)
    : LibraryList(libraries, parent)
{
    CellBackgroundPaint = [this](QPainter &g, qint64 row, qint64) { return paintRow(g, row); };
    DragRow = [this](DragItem &item, qint64 row) {
        QList<int> rows;
        for (qint64 r : get_Selected())
            rows << int(r);
        return List_Module::DRAG_P().drag_row_LIBLIST(rows, item, cat(), row);
    };
    DragPicture = [](const DragItem &) { return programDragPicture(List_Module::DRAG_P()); };
    // Accepts every position; the drag controller is only told the category and the row under the
    // pointer.
    DragOver = [this](qint64 x, qint64 y, const DragItem &) {
        List_Module::DRAG_P().Source_B(cat(), RowFromXY(x, y));
        return true;
    };
    DropObject = [this](const DragItem &item) {
        List_Module::DRAG_P().drop_toLibList(item, cat(), drag_Class_Prg::TagLib);
        emit ChangeCategory();
    };
    connect(this, &QListWidget::itemSelectionChanged, this, &ListBox_ProgLib_Class::onSelection);
    // A switch of the view mode shows the category again in the new rows.
    connect(&NewLibrary_Module::ViewMode::instance(), &NewLibrary_Module::ViewMode::changed, this, [this] {
        // The new row height must be set before the category is shown again, because setHeight
        // multiplies the row count by it.
        setDefaultRowHeight(NewLibrary_Module::RowsHeight());
        if (lib())
            fun_DisplayCat(cat());
    });
}

// Returns a borrowed pointer; the Libraries object keeps ownership. It can be null, so callers
// have to test it before use.
template <> Library_Class *LibraryList<Library_Class>::lib() const
{
    return libraries_.PLIB.get();
}

// --- display ---

void ListBox_ProgLib_Class::fun_DisplayCat(qint64 category)
{
    if (!lib())
        return;
    // The category is stored before the rows are rebuilt, so code that runs during the rebuild
    // already finds the new one.
    lib()->Current_Cat = category;
    clear();
    setRowCount(lib()->getCatSize(category));
    setVisible(count() > 0);
    setHeight();
    RefreshMe();
}

// Fits the list to its rows but stops 20 short of the height the host reports. Ten rows of 48 want
// 486; with a parent height of 400 and y() at 30 the room is 350, so 350 is used. Negative room
// becomes 0, and without a host callback the height stays as it is.
void ListBox_ProgLib_Class::setHeight()
{
    if (!getParentHeight)
        return;
    const qint64 room = getParentHeight() - y() - 20;
    const qint64 rows = count() * DefaultRowHeight() + 6;
    setFixedHeight(int(qMax<qint64>(0, qMin(room, rows))));
}

bool ListBox_ProgLib_Class::Assert() const
{
    return count() > 0 && !get_Selected().isEmpty();
}

// Used by both paintRow and pressRow, so the drawn key and its click area move together. Rows of
// 48 have a fixed place for it; other heights put it 80 from the right edge and centre it, so a
// height of 20 gives a top of 2.5.
QRectF ListBox_ProgLib_Class::sendIconRect() const
{
    const qint64 h = DefaultRowHeight();
    if (h == 48)
        return QRectF(240, 8, 42, 15);
    return QRectF(viewport()->width() - 80, (h - 15) / 2.0, 42, 15);
}

bool ListBox_ProgLib_Class::paintRow(QPainter &g, qint64 row)
{
    // The width of a pixmap or image counts physical pixels, so it is divided by the pixel ratio:
    // 600 at a ratio of 2 gives 300. The qMax keeps the divisor from falling below 1.
    const qint64 w = g.device()->width() / qMax(1.0, g.device()->devicePixelRatioF());
    const qint64 h = DefaultRowHeight();
    if (!lib() || row >= count()) {
        g.fillRect(QRect(0, 0, int(w), int(qMax<qint64>(h, g.device()->height()))), Qt::black);
        return true;
    }
    const bool selected = item(int(row))->isSelected();
    g.drawImage(QPoint(0, 0), LibraryRows::rowFor(*lib(), selected, cat(), row, w, h));
    // Drawn under the same condition that lets pressRow accept a click on it.
    if (!autoAudition()) {
        // The send icon: a key the size of its click area.
        const QRectF icon = sendIconRect().adjusted(0.5, 0.5, -0.5, -0.5);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QColor(0xEC, 0xB6, 0x13));
        g.setBrush(QColor(0x30, 0x28, 0x10));
        g.drawRoundedRect(icon, 3, 3);
        QFont font = g.font();
        font.setPixelSize(10);
        font.setBold(true);
        g.setFont(font);
        g.drawText(icon, Qt::AlignCenter, QStringLiteral("SEND"));
    }
    return true;
}

// --- audition ---

void ListBox_ProgLib_Class::SEND(qint64 row)
{
    if (!lib() || notAsserted(row))
        return;
    // The guard is a named object so that it lives to the end of the method and spans the whole
    // send.
    ProgramSession::FillGuard quiet;
    lib()->SEND_Item(row, cat());
}

void ListBox_ProgLib_Class::Change_LibSelection(qint64 row)
{
    if (!autoAudition() || row < 0 || count() == 0)
        return;
    SEND(row);
}

// Counterpart of Change_LibSelection: this one acts only while auto audition is off, so one choice
// is not sent through both.
void ListBox_ProgLib_Class::send_LibSelection(qint64 row)
{
    if (autoAudition())
        return;
    SEND(row);
}

void ListBox_ProgLib_Class::onSelection()
{
    // A selection change during a fill sends nothing, and with several rows selected only the
    // first one is auditioned.
    const QVector<qint64> rows = get_Selected();
    if (ProgramSession::current().filling() || rows.isEmpty() || count() == 0)
        return;
    Change_LibSelection(rows.front());
}

bool ListBox_ProgLib_Class::pressRow(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    if (!index.isValid() || autoAudition())
        return false;
    // The click is taken relative to the cell's corner because sendIconRect uses cell coordinates.
    // The limits are exclusive: in a row of 48, x must lie between 240 and 283 and y between 8 and
    // 23.
    const QPointF in = at - visualRect(index).topLeft();
    const QRectF icon = sendIconRect();
    if (!(in.x() > icon.left() && in.x() < icon.left() + 43 && in.y() > icon.top() &&
          in.y() < icon.top() + 15))
        return false;
    // The clicked row must be first in the selection, since that is the row sent below. If it
    // already is, a multiple selection stays untouched. The selection change itself sends nothing,
    // because auto audition is off here.
    const QVector<qint64> rows = get_Selected();
    if (rows.isEmpty() || rows.front() != index.row())
        selectRow(index.row());
    send_LibSelection(get_Selected().value(0, -1));
    return true;
}

// --- commands ---

void ListBox_ProgLib_Class::fun_CopyProgramsFromLib()
{
    if (!lib() || !Assert())
        return;
    lib()->copy_Add_ProgramsFromLib(get_Selected(), cat(), true);
}

void ListBox_ProgLib_Class::fun_Add_FromCopyToLib(qint64 category)
{
    if (!lib())
        return;
    addCopies(category);
    emit ChangeCategory();
}

// Needs an existing library, which fun_Add_FromCopyToLib has tested before the call.
void ListBox_ProgLib_Class::addCopies(qint64 category)
{
    // AddItem files a copy: the buffer's programs keep their own category.
    for (qint64 i = 0; i < lib()->COPY_COUNT; ++i)
        lib()->AddItem(lib()->COPY[size_t(i)]->GetData(), category);
}

void ListBox_ProgLib_Class::fun_DeleteCurrentCat()
{
    clearShownCategory();
}

void ListBox_ProgLib_Class::fun_New_Library()
{
    if (!lib())
        return;
    // Without data there is nothing to save, so the question is skipped.
    if (!lib()->hasData()) {
        fun_Delete_All();
        return;
    }
    switch (
        Dialogs::choose(QStringLiteral("Would you like to save changes to the library?"), true, true, true)) {
    case Dialogs::OK:
        // A save that was cancelled or failed keeps the library: nothing
        // the user has is dropped unsaved.
        if (lib()->file_Save_Library_As(QString()))
            fun_Delete_All();
        break;
    case Dialogs::NO:
        fun_Delete_All();
        break;
    default:
        break;
    }
}

void ListBox_ProgLib_Class::RenameItem()
{
    const QVector<qint64> rows = get_Selected();
    if (count() == 0 || rows.isEmpty())
        return;
    renwin::instance().Set_RenameLib(libraries_, cat(), rows.front(), QStringLiteral("LL"));
}

void ListBox_ProgLib_Class::fun_Add_Program(const QByteArray &image, qint64 category)
{
    // An image of any other length is dropped before the library is touched.
    if (!lib() || image.size() != VAV_Program::ImageSize)
        return;
    lib()->AddItem(image, category);
    // Makes the target category the current one; a number outside 0 to 25, such as -1 or 26,
    // selects category 0 instead.
    lib()->Current_Cat = category >= 0 && category <= 25 ? category : 0;
    emit ChangeCategory();
}

// Files copies of bank slots in the library. A category of 0 or more applies to all the rows; a
// negative one lets each program go by its own Cat().
void ListBox_ProgLib_Class::fun_Add_ProgramsFromBankToLIB(const QVector<qint64> &rows, qint64 bank,
                                                          qint64 category)
{
    if (!lib())
        return;
    for (qint64 r : rows) {
        const auto source = ProgramSession::current().programAt(bank, r);
        VAV_Program copy;
        copy.SetData(source ? source->GetData() : QByteArray());
        lib()->AddItem(copy.GetData(), category >= 0 ? category : copy.Cat());
    }
    // Only a single program with a given category moves the shown category; rows filed by their
    // own categories may be spread over several.
    if (rows.size() == 1 && category >= 0)
        lib()->Current_Cat = category;
    emit ChangeCategory();
}

void ListBox_ProgLib_Class::fun_Add_ProgramsToCat(const QVector<std::shared_ptr<const VAV_Program>> &programs,
                                                  qint64 category)
{
    if (!lib() || programs.isEmpty())
        return;
    // Null entries are skipped, and the signal is raised once after the loop rather than for each
    // program.
    for (const auto &program : programs)
        if (program)
            lib()->AddItem(program->GetData(), category);
    emit ChangeCategory();
}

// Goes through the 128 slots of the current bank and skips those that are missing or not OK(). OK
// files each program under its own category, NO puts them all in category 0, and any other answer
// ends before anything is added.
bool ListBox_ProgLib_Class::fun_Add_BankToLib()
{
    if (!lib())
        return false;
    const int answer = Dialogs::choose(ProgramImport::sortQuestion(), true, true, true);
    if (answer != Dialogs::OK && answer != Dialogs::NO)
        return false;
    const qint64 bank = VAV_Mode_Module::CUR_BANK();
    for (qint64 slot = 0; slot < 128; ++slot) {
        const auto program = ProgramSession::current().programAt(bank, slot);
        if (!program || !program->OK())
            continue;
        lib()->AddItem(program->GetData(), answer == Dialogs::OK ? program->Cat() : 0);
    }
    emit ChangeCategory();
    return true;
}

// Writes the selected entries to consecutive slots from the host's current one, even where the
// selection has gaps. Entries that would pass slot 127 are left out: five rows from slot 125 would
// end at 129, so last becomes 127 and only the first three are written.
void ListBox_ProgLib_Class::EXE_WriteProgramsFromLib()
{
    const qint64 first = getCurProgram ? getCurProgram() : -1;
    const QVector<qint64> rows = get_Selected();
    if (!lib() || first < 0 || first > 127 || rows.isEmpty())
        return;
    const qint64 bank = VAV_Mode_Module::CUR_BANK();
    if (ProgramSession::refusesProgramsIn(bank))
        return;
    const qint64 last = qMin<qint64>(first + rows.size() - 1, 127);
    const QStringList texts = Library_Class::pasteTexts(bank, first, last);
    const qint64 category = cat();
    QVector<qint64> places;
    QList<QByteArray> images;
    for (qint64 slot = first; slot <= last; ++slot) {
        places << slot;
        // The offset from first walks the selection from index 0, so places and images grow in
        // step and match by index.
        images << lib()->getItem(rows.at(slot - first), category);
    }
    SysexHooks::hooks().writePrograms(bank, places, images, texts.value(0), texts.value(1));
}

// --- import ---

bool ListBox_ProgLib_Class::Load_LibraryPrg_Import_As(const QString &)
{
    // The null test comes first so that the library is only dereferenced when it exists. The
    // importer receives the signal as a callback.
    return lib() && ProgramImport::importChosen(*lib(), cat(), [this] { emit ChangeCategory(); });
}

bool ListBox_ProgLib_Class::importContent(const QByteArray &content, const QString &fileName)
{
    return lib() &&
           ProgramImport::importInto(*lib(), content, fileName, cat(), [this] { emit ChangeCategory(); });
}

bool ListBox_ProgLib_Class::Load_Program_Single_to_Lib(const QByteArray &content)
{
    // Content that addSingle turns down returns false and raises no signal.
    if (!lib() || !ProgramImport::addSingle(*lib(), content))
        return false;
    emit ChangeCategory();
    return true;
}

bool ListBox_ProgLib_Class::Load_LibraryPrgSysex_File(const QByteArray &content)
{
    if (!lib() || !ProgramImport::addStoredDumps(*lib(), content, cat()))
        return false;
    emit ChangeCategory();
    return true;
}

void listenProgramLibraryList(ListBox_ProgLib_Class &list)
{
    list.listenLibrary(ModelEvents::ProgramLibrary);
}
