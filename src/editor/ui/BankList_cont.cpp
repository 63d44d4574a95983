/*
 * Builds the row of bank lists and wires them to the program model, the MIDI side and the shared
 * drag object. A list's index doubles as its bank number and a row as its slot, so painting,
 * choosing, menus and drags pass these two numbers on and look the program up when it is needed.
 * CreateControls connects the handlers first, then the constructor opens the lists, and Event_Open
 * places and sizes them. Later changes arrive through listenBankLists, which repaints rows or
 * moves the selection.
 */
#include "editor/ui/BankList_cont.h"

#include "editor/ui/EditX.h"
#include "library/Library_Class.h"
#include "lists/drag_Class_Prg.h"
#include "lists/ui/List_Box_Class.h"
#include "lists/ui/ProgramDragPicture.h"
#include "midi/MIDI_Module.h"
#include "model/ModelEvents.h"
#include "model/PopupMenus.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/ui/ProgramRows.h"
#include "search/ui/ModPopMenus.h"
#include "widgets/ui/Graph_Module.h"

#include <QKeyEvent>
#include <QPainter>

namespace
{
Hook<void(const QString &path)> theDropAllDataFile{"BankList_cont::dropAllDataFile"};

// Where lists 6 to 23 stand until the panel opens: outside the visible area.
constexpr int HiddenTops[BankList_cont::Lists - 6] = {70,  89,  114, 139, 164, 189, 206, 231, 299,
                                                      318, 343, 368, 385, 418, 443, 464, 485, 504};

// Keys typed into a list play notes instead of searching its rows.
class KeysToPanel : public QObject
{
  public:
    explicit KeysToPanel(BankList_cont *panel) : QObject(panel), panel_(panel) {}

  protected:
    // A key press goes to the panel, whose Event_KeyDown returns true, so the list never handles
    // it: arrow keys do not move its selection either. Other events pass on to the list as usual.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        return panel_->Event_KeyDown(static_cast<QKeyEvent *>(event)->text());
    }

  private:
    BankList_cont *panel_;
};

// Turns the current layer into an index for Cur_SBn and Cur_SPr: layer 1 gives 1, and every other
// value falls back to 0, which keeps the index within the two entries used here.
qint64 layerInUse()
{
    return VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0;
}

} // namespace

Hook<void(const QString &path)> &BankList_cont::dropAllDataFile()
{
    // The hook lives in this file's unnamed namespace, so other code can install its handler only
    // through this accessor.
    return theDropAllDataFile;
}

const QString &BankList_cont::DragTag()
{
    return drag_Class_Prg::TagBrowser;
}

BankList_cont::BankList_cont(Libraries &libraries, QWidget *parent) : QWidget(parent), libraries_(libraries)
{
    // A widget not yet shown gets its resize event only when it is shown. This early resize
    // therefore does not reach Event_Resized while pgGrid_ still holds null pointers; Event_Open
    // does the first sizing itself.
    resize(2600, 485);
    hide();
    setAutoFillBackground(false);
    setFocusPolicy(Qt::ClickFocus);
    CreateControls();
    for (List_Box_Class *l : pgGrid_)
        l->Open();
    // Must follow CreateControls, since it moves and refreshes lists through pgGrid_ without
    // checking for null.
    Event_Open();
}

List_Box_Class *BankList_cont::PgGrid(qint64 index) const
{
    // An index outside 0 to 23 gives nullptr. UpdateProgramBank and followSelection pass bank
    // numbers from the model straight in and rely on this to ignore banks without a list.
    if (index < 0 || index >= Lists)
        return nullptr;
    return pgGrid_[size_t(index)];
}

void BankList_cont::CreateControls()
{
    auto *keys = new KeysToPanel(this);
    // The handlers capture l by value, since one set of panel methods serves all the lists and
    // needs to know which one called. The lists are children of the panel, so Qt deletes them with
    // it and the captured this stays valid as long as they exist.
    for (int i = 0; i < Lists; ++i) {
        auto *l = new List_Box_Class(this);
        l->Index = i;
        l->setObjectName(QStringLiteral("PgGrid"));
        // Provisional places: Event_Open moves lists 0 to 19. Lists 20 to 23 stay where they are
        // put here, 16 pixels wide at x = -29, so they end left of the panel's edge.
        if (i < 6)
            l->setGeometry(287 + 28 * i, 28, 16, 128);
        else
            l->setGeometry(-29, HiddenTops[i - 6], 16, 13);
        pgGrid_[size_t(i)] = l;
        l->installEventFilter(keys);
        connect(l, &List_Box_Class::OpenMe, this, [this, l] { PgGrid_OpenMe(l); });
        connect(l, &List_Box_Class::ACTION, this, [this, l](qint64 b, qint64 p) { PgGrid_ACTION(l, b, p); });
        l->get_BankNo = [this, l](qint64 row) { return PgGrid_get_BankNo(l, row); };
        l->get_ProgNo = [this, l](qint64 row) { return PgGrid_get_ProgNo(l, row); };
        connect(l, &List_Box_Class::Pop_Cat, this,
                [this, l](qint64 b, qint64 p, qint64 x, qint64 y) { PgGrid_Pop_Cat(l, b, p, x, y); });
        connect(l, &List_Box_Class::Pop_Menu, this,
                [this, l](qint64 b, qint64 p, qint64 x, qint64 y) { PgGrid_Pop_Menu(l, b, p, x, y); });
        l->CellBackgroundPaint = [this, l](QPainter &g, qint64 row, qint64 column) {
            return PgGrid_CellBackgroundPaint(l, g, row, column);
        };
        l->CellTextPaint = [this, l](QPainter &g, qint64 row, qint64 column, qint64 x, qint64 y) {
            return PgGrid_CellTextPaint(l, g, row, column, x, y);
        };
        // Works in a pair with DropObject: the row under the pointer is recorded in the shared
        // drag object during the move, and the drop handler is given only the item, not a
        // position.
        l->DragOver = [this, l](qint64 x, qint64 y, const DragItem &item) {
            return PgGrid_DragOver(l, x, y, item);
        };
        l->DragRow = [this, l](DragItem &item, qint64 row) { return PgGrid_DragRow(l, item, row); };
        l->DropObject = [this, l](const DragItem &item) { PgGrid_DropObject(l, item); };
        // The hook is fetched at the time of the drop, so a handler installed after the panel was
        // built is still used.
        l->DropFile = [](const QString &path) { dropAllDataFile()(path); };
        l->DragPicture = [](const DragItem &) { return programDragPicture(List_Module::DRAG_P()); };
        // The visible lists switch their rows' look with the view mode.
        if (i < 6)
            l->followViewMode();
    }
    for (int i = 1; i < Lists; ++i)
        setTabOrder(pgGrid_[size_t(i - 1)], pgGrid_[size_t(i)]);
}

// --- opening and layout ---

void BankList_cont::PgGrid_OpenMe(List_Box_Class *list)
{
    list->setRowCount(128);
}

void BankList_cont::Event_Open()
{
    // An inclusive upper index, 19 for 20 placed lists; paintEvent therefore loops with <=.
    numOfBanks = PlacedLists - 1;
    for (int i = 0; i < PlacedLists; ++i) {
        List_Box_Class *l = pgGrid_[size_t(i)];
        // Lists 0 to 5 run to the right from the origin, the others to the left: list 5 stands at
        // 1350, list 6 at -1620. With a spacing of 270 and a width of 260, a gap of 10 pixels is
        // left between neighbours.
        const int left = i <= 5 ? ListSpacing * i : -ListSpacing * i;
        l->setGeometry(left, 20, ListWidth, l->height());
    }
    // Comes after the placing loop because the height is worked out from the y of list 0, which
    // that loop has just set to 20.
    Event_Resized();
    for (int bank = 0; bank < PlacedLists; ++bank)
        UpdateProgramBank(bank);
}

void BankList_cont::Event_Resized()
{
    // Leaves 4 pixels below the lists: at a panel height of 485 and a list top of 20 they become
    // 461 high. A panel too low for this gives a height of 0, not a negative one.
    const int h = height() - pgGrid_[0]->y() - 4;
    for (int i = 0; i < PlacedLists; ++i)
        pgGrid_[size_t(i)]->resize(pgGrid_[size_t(i)]->width(), qMax(0, h));
}

void BankList_cont::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Event_Resized();
}

void BankList_cont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Graph_Module::MakeBackGroundGray(g, width(), height());
    // Titles take their x from the lists, so they follow any change of layout. numOfBanks is
    // public and can be set from outside; the second test keeps it from running past the array.
    for (qint64 i = 0; i <= numOfBanks && i < Lists; ++i)
        Graph_Module::PrintALabel(g, Declaration_Module::BankProgName_Sm(i), pgGrid_[size_t(i)]->x() + 4, 2,
                                  14, true);
}

// --- keys and focus ---

void BankList_cont::Event_Activate()
{
    setFocus();
}

// Plays the key through the editor's services when an editor exists. The result is true in either
// case, and both the event filter and keyPressEvent depend on it.
bool BankList_cont::Event_KeyDown(const QString &key)
{
    if (EditX::exists())
        EditX::instance().services.playKey(key);
    // Every key typed here is taken, whether it played a note or not.
    return true;
}

void BankList_cont::keyPressEvent(QKeyEvent *event)
{
    // Accepting the event keeps the key from travelling on to the parent widget.
    if (Event_KeyDown(event->text()))
        event->accept();
}

// --- the lists' questions and rows ---

qint64 BankList_cont::PgGrid_get_BankNo(List_Box_Class *list, qint64) const
{
    return list->Index;
}

qint64 BankList_cont::PgGrid_get_ProgNo(List_Box_Class *, qint64 row) const
{
    return row;
}

// Both paint passes end here. The row height alone picks the look: 48 draws the expanded row, 20
// the row without extras, any other height the third form. A slot without a program draws nothing.
void BankList_cont::drawRow(List_Box_Class *list, QPainter &g, qint64 row, bool selected)
{
    const qint64 bank = list->Index;
    const auto program = ProgramSession::current().programAt(bank, row);
    if (!program)
        return;
    const qint64 h = list->DefaultRowHeight();
    if (h == 48)
        ProgramRows::ROW_DRAW_exp(*program, selected, bank, row, g, 24);
    else if (h == 20)
        ProgramRows::ROW_DRAW_nn(*program, selected, bank, row, g);
    else
        ProgramRows::ROW_DRAW_ncat(*program, selected, bank, row, g);
}

bool BankList_cont::PgGrid_CellBackgroundPaint(List_Box_Class *list, QPainter &g, qint64 row, qint64)
{
    // The range tests must come before item(), which returns nullptr for a row that does not
    // exist. Past the last row the painter's whole device is filled black.
    if (row >= list->count()) {
        g.fillRect(QRect(0, 0, g.device()->width(), g.device()->height()), QColor::fromRgb(0x000000));
        return true;
    }
    if (row < 0)
        return true;
    drawRow(list, g, row, list->item(int(row))->isSelected());
    return true;
}

bool BankList_cont::PgGrid_CellTextPaint(List_Box_Class *list, QPainter &g, qint64 row, qint64, qint64,
                                         qint64)
{
    // The background pass has already drawn every row, so this one only draws the selected row a
    // second time. The range is tested first because item() is null outside it.
    if (row < 0 || row >= list->count() || !list->item(int(row))->isSelected())
        return true;
    drawRow(list, g, row, true);
    return true;
}

// --- choosing, menus ---

void BankList_cont::PgGrid_ACTION(List_Box_Class *, qint64 bank, qint64 program)
{
    MIDI_Module::Select_VoiceBankProgram(VAV_Mode_Module::CUR_LAYER(), bank, program, true, true);
}

void BankList_cont::PgGrid_Pop_Menu(List_Box_Class *, qint64 bank, qint64 program, qint64, qint64)
{
    // A slot without a program still opens the menu, with an empty name.
    const auto stored = ProgramSession::current().programAt(bank, program);
    ModPop::ProgBankMenu(libraries_, stored ? stored->NameCL() : QString(), bank, program);
}

void BankList_cont::PgGrid_Pop_Cat(List_Box_Class *, qint64 bank, qint64 program, qint64, qint64)
{
    Declaration_Module::PopCatMenu(QStringLiteral("BN"), bank, program);
}

// --- drag and drop ---

bool BankList_cont::PgGrid_DragRow(List_Box_Class *list, DragItem &item, qint64 row)
{
    // The selection passed on holds at most one row, the list's current one; the row the drag
    // began on is handed over separately and may differ from it.
    QList<int> selected;
    if (list->ListIndex() >= 0)
        selected << int(list->ListIndex());
    return List_Module::DRAG_P().drag_row_PRG(selected, item, DragTag(), list->Index, row);
}

bool BankList_cont::PgGrid_DragOver(List_Box_Class *list, qint64 x, qint64 y, const DragItem &)
{
    // Off the rows there is no target: a drop there writes nothing.
    List_Module::DRAG_P().Source_B(list->Index, list->RowFromXY(x, y));
    return false;
}

void BankList_cont::PgGrid_DropObject(List_Box_Class *list, const DragItem &item)
{
    // When nothing was exchanged the row under the pointer becomes the
    // list's choice, as a click on it would make it.
    const qint64 select = List_Module::DRAG_P().drop_toBanks(item, list->Index, DragTag());
    if (select >= 0)
        list->selectRow(select);
    // Runs whether or not a row was chosen, because an exchange also changes what this list has to
    // show.
    list->RefreshMe();
}

// --- following the model ---

void BankList_cont::UpdateProgramBank(qint64 bank, qint64 slot)
{
    // Banks without a list are ignored. Any negative slot, not just -1, repaints the whole list.
    List_Box_Class *l = PgGrid(bank);
    if (!l)
        return;
    if (slot < 0)
        l->RefreshMe();
    else
        l->RefreshRow(slot);
}

void BankList_cont::followSelection()
{
    const size_t layer = size_t(layerInUse());
    const qint64 bank = ProgramSession::current().Cur_SBn[layer];
    const qint64 program = ProgramSession::current().Cur_SPr[layer];
    // Clears the visible lists other than the bank's own, so one choice shows at a time. With bank
    // 2 and program 40, lists 0, 1, 3, 4 and 5 lose their selection and list 2 gets row 40. Lists
    // already in the right state are left untouched.
    for (int i = 0; i <= 5; ++i) {
        List_Box_Class *l = pgGrid_[size_t(i)];
        if (i != bank && l->ListIndex() >= 0)
            l->setListindex(-1);
    }
    if (List_Box_Class *l = PgGrid(bank); l && l->ListIndex() != program)
        l->setListindex(program);
}

void listenBankLists(BankList_cont &panel)
{
    ModelEvents &events = ModelEvents::instance();
    QObject::connect(&events, &ModelEvents::programBankChanged, &panel, [&panel](int bank, int slot) {
        // A negative bank means that all banks changed. The slot is then ignored and all 24 lists
        // are repainted, those never placed included.
        if (bank < 0) {
            for (int b = 0; b < BankList_cont::Lists; ++b)
                panel.UpdateProgramBank(b);
            return;
        }
        panel.UpdateProgramBank(bank, slot);
    });
    QObject::connect(&events, &ModelEvents::selectionChanged, &panel,
                     [&panel](int) { panel.followSelection(); });
    // A change of edit mode can change which layer is in use, and with it the bank and program to
    // show, even though no new program was selected.
    QObject::connect(&events, &ModelEvents::editModeChanged, &panel, [&panel] { panel.followSelection(); });
}
