/*
 * Shows an engine's exclusion flags as a table of checks and a column of group boxes, and passes
 * the user's changes back to the engine. A toggle of a row ends as a changed check item, which
 * ParamGrid reports as CellAction; the panel then stores the flag and emits Changed for its host.
 * Group boxes and the reset button work on the engine and then restate the checks of the rows
 * concerned. Filling the table runs under a guard that keeps the same signals from writing to the
 * engine. Event_Open has to run before there are rows to show.
 */
#include "tools/ui/GenFilters_cont.h"

#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "tools/ExclusionFilter.h"
#include "tools/GeneratParClass.h"
#include "tools/ui/ToolWindowsHooks.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/LscrollClass.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace
{

// Cells on the panel's dark blue, the selected row's text black over the
// selection highlight, every other row's white.
class ParamCellDelegate : public QStyledItemDelegate
{
  public:
    // The grid is also the QObject parent, so the delegate is deleted with it and grid_ stays
    // valid for as long as cells are painted.
    explicit ParamCellDelegate(ParamGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // Paints the cell completely without the base class, so the check in column 1 is drawn by hand
    // and the item's own style is not used.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->fillRect(option.rect, QColor::fromRgb(0x21333D));
        // Asks the grid for the selected row instead of reading the cell's state flags, so all
        // three cells of a row agree.
        const bool selected = index.row() == grid_->ListIndex();
        if (selected)
            painter->fillRect(option.rect, option.palette.highlight());
        const QColor text = selected ? QColor::fromRgb(0x000000) : QColor::fromRgb(0xFFFFFF);
        const QRect r = option.rect;
        if (index.column() == 1) {
            // Centres an 11-pixel box: in a cell 17 or 18 pixels wide the integer division gives a
            // margin of 3 on the left.
            const QRect box(r.left() + (r.width() - 11) / 2, r.top() + (r.height() - 11) / 2, 11, 11);
            painter->setPen(text);
            // A one-pixel pen draws an outline one pixel wider and higher than its rectangle, so
            // the rectangle is reduced to keep the outline at 11 pixels.
            painter->drawRect(box.adjusted(0, 0, -1, -1));
            if (grid_->CellCheck(index.row())) {
                painter->drawLine(box.left() + 2, box.center().y(), box.center().x(), box.bottom() - 2);
                painter->drawLine(box.center().x(), box.bottom() - 2, box.right() - 2, box.top() + 2);
            }
            return;
        }
        // The longer parameter names are drawn smaller rather than cut off.
        const QString caption = index.data(Qt::DisplayRole).toString();
        // The name column reaches past the grid's edge: fit to what shows.
        const QRect box = r.intersected(grid_->viewport()->rect()).adjusted(3, 0, -2, 0);
        QFont font = painter->font();
        int size = 12;
        font.setPixelSize(size);
        // Tries 12, 11, 10, 9 and 8 pixels and stops at the first size that fits. At 8 it stops
        // even when the caption is still too wide.
        while (size > 8 && QFontMetrics(font).horizontalAdvance(caption) > box.width())
            font.setPixelSize(--size);
        painter->setFont(font);
        painter->setPen(text);
        painter->drawText(box, Qt::AlignVCenter | Qt::AlignLeft, caption);
    }

    // The grid toggles checks itself, wherever the check column is clicked.
    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &,
                     const QModelIndex &) override
    {
        // The base version would toggle a checkable item on mouse release or the space key, which
        // would undo the toggle that mousePressEvent has already made.
        return false;
    }

  private:
    ParamGrid *grid_;
};

} // namespace

ParamGrid::ParamGrid(QWidget *parent) : QTableWidget(parent)
{
    setColumnCount(3);
    setColumnWidth(0, 30);
    setColumnWidth(1, 18);
    // The three widths add up to 218 pixels, more than the 194 the panel gives the grid, so part
    // of this column lies outside the viewport.
    setColumnWidth(2, 170);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The hidden bar still keeps its range and value; the panel listens to its valueChanged to
    // move the drawn bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by item makes the scroll bar's value a row number, the same unit that
    // ScrollPosition returns and LS->Value takes.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // With one selected row at most, the first selected range in ListIndex is the whole selection.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setItemDelegate(new ParamCellDelegate(this));
    QPalette p = palette();
    p.setColor(QPalette::Base, QColor::fromRgb(0x21333D));
    p.setColor(QPalette::Window, QColor::fromRgb(0x21333D));
    setPalette(p);
    // itemChanged also reports text changes and changes made by code. The column test lets only
    // checks through, whoever changed them.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item && item->column() == 1)
            emit CellAction(item->row(), 1);
    });
}

qint64 ParamGrid::ListIndex() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

// A row whose check item has not been made yet, or a row outside the table, counts as unchecked.
bool ParamGrid::CellCheck(qint64 row) const
{
    const QTableWidgetItem *it = item(int(row), 1);
    return it && it->checkState() == Qt::Checked;
}

// Makes the check item on first use, so SetParGrid can call this on a row it has just inserted.
// The table owns the item after setItem.
void ParamGrid::setCellCheck(qint64 row, bool checked)
{
    QTableWidgetItem *it = item(int(row), 1);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        setItem(int(row), 1, it);
    }
    const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
    // An equal state is not written again, so restating a row's check sends no CellAction.
    if (it->checkState() != state)
        it->setCheckState(state);
}

int ParamGrid::wholeRowsHeight(int height) const
{
    const int frame = 2 * frameWidth();
    // With a frame of 1 pixel a side, 288 gives 2 + 18 * (286 / 18) = 2 + 18 * 15 = 272. A height
    // too small for one row still yields one.
    return frame + RowHeight * qMax(1, (height - frame) / RowHeight);
}

qint64 ParamGrid::ScrollPosition() const
{
    // rowAt gives -1 when no row lies at the top, as in an empty grid; that is reported as row 0.
    return rowAt(0) < 0 ? 0 : rowAt(0);
}

void ParamGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    // Sent before the base class handles the press, so a listener still finds the previous row
    // selected. The row or the column is -1 when the press misses the cells.
    emit CellClick(row, column);
    QTableWidget::mousePressEvent(event);
    // A click in the check column toggles the row's check as the check box does.
    if (row >= 0 && column == 1 && event->button() == Qt::LeftButton)
        setCellCheck(row, !CellCheck(row));
}

void ParamGrid::wheelEvent(QWheelEvent *event)
{
    // Sent before the grid scrolls, so ScrollPosition still gives the old first row to a listener.
    // The new one arrives through the scroll bar's valueChanged.
    emit MouseWheel();
    QTableWidget::wheelEvent(event);
}

// Members are initialised in the order of their declaration: GEN_OBJ comes before engine_, so
// engine.get() runs before the pointer is moved away. engine_ keeps the object alive for the raw
// GEN_OBJ.
GenFilters_cont::GenFilters_cont(std::shared_ptr<GeneratParClass> engine, QWidget *parent)
    : QWidget(parent), GEN_OBJ(engine.get()), engine_(std::move(engine))
{
    resize(int(DesignWidth), int(DesignHeight));
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);

    PPGrid = new ParamGrid(this);
    PPGrid->setObjectName(QStringLiteral("PPGrid"));
    PPGrid->setGeometry(146, 57, 194, PPGrid->wholeRowsHeight(288));
    // LS is not made until further down. The lambdas reach it through this when a signal arrives,
    // so the order of creation does not matter here.
    connect(PPGrid, &ParamGrid::MouseWheel, this, [this] {
        LS->Value = PPGrid->ScrollPosition();
        LS->reDraw();
    });
    connect(PPGrid, &ParamGrid::CellAction, this, &GenFilters_cont::PPGrid_CellAction);
    connect(PPGrid, &ParamGrid::CellClick, this, &GenFilters_cont::PPGrid_CellClick);
    // Follows scrolling from other sources too, such as the keyboard. The comparison avoids a
    // redraw when the drawn bar already stands at that row.
    connect(PPGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (LS->Value != value) {
            LS->Value = value;
            LS->reDraw();
        }
    });

    LS = new LscrollClass(this);
    LS->setObjectName(QStringLiteral("LS"));
    LS->setGeometry(344, 57, 16, 100);
    // 0 goes with this upright bar, 16 wide and 100 high; the morpher's flat slider uses 1.
    LS->Orient = 0;
    LS->Max = 100;
    LS->LargeChange = 10;

    const auto button = [this](const char *name, QRect bounds) {
        auto *b = new CwkBut(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(bounds);
        return b;
    };
    ResetBut = button("ResetBut", QRect(35, 542, 80, 16));
    connect(ResetBut, &CwkBut::OpenMe, this,
            [this] { ResetBut->SetMe(QStringLiteral("Reset All"), 9999, 202); });
    connect(ResetBut, &CwkBut::Changed, this, &GenFilters_cont::ResetBut_Changed);

    const auto box = [this](qint64 index, QRect bounds) {
        auto *led = new LedCheckClass(this);
        led->setObjectName(QStringLiteral("EXCLF"));
        led->setGeometry(bounds);
        boxes_[index] = led;
        connect(led, &LedCheckBase::Clicked, this, [this, led, index] { EXCLF_Clicked(led, index); });
        // The box covers the group name painted beside it, so a click on the
        // name toggles the box too.
        connect(led, &LedCheckBase::OpenMe, this, [led] { led->resize(146, led->height()); });
    };
    // Only the x positions and sizes given here last: Event_Open stacks the boxes anew from the
    // grid's top edge.
    for (qint64 i = 1; i <= 16; ++i)
        box(i, QRect(2, int(78 + 20 * (i - 1)), 140, 13));
    box(ExclusionFilter::NameBox, QRect(2, 517, 146, 13));
    box(0, QRect(2, 58, 140, 13));

    BUT_ADD = button("BUT_ADD", QRect(146, 2, 92, 18));
    connect(BUT_ADD, &CwkBut::OpenMe, this,
            [this] { BUT_ADD->SetMe(QStringLiteral("Add to Lib"), 9999, 202); });
    connect(BUT_ADD, &CwkBut::Changed, this, &GenFilters_cont::BUT_ADD_Changed);
    BUT_WRITE = button("BUT_WRITE", QRect(241, 2, 92, 18));
    connect(BUT_WRITE, &CwkBut::OpenMe, this,
            [this] { BUT_WRITE->SetMe(QStringLiteral("Write"), 9999, 202); });
    connect(BUT_WRITE, &CwkBut::Changed, this, &GenFilters_cont::BUT_WRITE_Changed);
}

// Gives null for an index without a box. Callers here use the result unchecked, which relies on
// the constructor having made boxes 0 to 16 and NameBox.
LedCheckClass *GenFilters_cont::EXCLF(qint64 index) const
{
    const auto found = boxes_.find(index);
    return found == boxes_.end() ? nullptr : found->second;
}

// Stacks the boxes 22 pixels apart from the grid's top at 57: box 0 at 57, box 1 at 79, box 16 at
// 409. If that is the last one, the name box follows at 441 and the reset button at 469. Later
// calls do nothing, so the checks are not cleared by a refill.
void GenFilters_cont::Event_Open()
{
    if (opened_)
        return;
    opened_ = true;
    qint64 y = PPGrid->y();
    for (qint64 i = 0; i <= ExclusionFilter::LastBox; ++i) {
        LedCheckClass *b = EXCLF(i);
        b->Open();
        b->move(b->x(), int(y));
        // This is the key that a click hands to ExcludeParameters, one above the box's index: box
        // 0 passes 1. The name box passes its own index instead.
        b->GroupType = i + 1;
        y += 22;
    }
    LedCheckClass *name = EXCLF(ExclusionFilter::NameBox);
    name->Open();
    name->move(name->x(), int(y + 10));
    name->GroupType = ExclusionFilter::NameBox;
    ResetBut->move(ResetBut->x(), name->y() + 28);
    for (CwkBut *b : {ResetBut, BUT_ADD, BUT_WRITE})
        b->Open();
    // SetParGrid inserts its rows at fixed positions and expects an empty table.
    PPGrid->setRowCount(0);
    SetParGrid();
    emit OpenMe();
    LS->LSB = PPGrid;
    LS->SetMax();
}

void GenFilters_cont::SetParGrid()
{
    // While the guard lives, PPGrid_CellAction returns early. Without it the fresh, unchecked
    // items could be taken for the user's changes, clear engine flags and emit Changed.
    const ProgramSession::FillGuard quiet;
    // GenPar_Count is the index of the last row, not the number of rows, so the bound is
    // inclusive.
    for (qint64 r = 0; r <= GEN_OBJ->GenPar_Count; ++r) {
        PPGrid->insertRow(int(r));
        // Pads the number to three digits: row 7 reads 007.
        PPGrid->setItem(int(r), 0,
                        new QTableWidgetItem(QStringLiteral("%1").arg(r, 3, 10, QLatin1Char('0'))));
        PPGrid->setCellCheck(r, false);
        PPGrid->setItem(int(r), 2, new QTableWidgetItem(ExclusionFilter::rowCaption(*GEN_OBJ, r)));
    }
}

// Keeps the width and gives the grid what remains below its top edge, less a margin of 10. With a
// height of 620 that is 620 - 57 - 10 = 553, which a 1-pixel frame trims to 30 rows, or 542
// pixels. The scroll bar's range is then set again, since the number of visible rows has changed.
void GenFilters_cont::ResizeMe(qint64 height)
{
    if (height < 10)
        return;
    resize(width(), int(height));
    const qint64 g = height - PPGrid->y() - 10;
    if (g < 10)
        return;
    PPGrid->resize(PPGrid->width(), PPGrid->wholeRowsHeight(int(g)));
    LS->SetMax();
}

// The one place where a changed check is copied to the engine, reached by clicks and by code that
// calls setCellCheck outside a fill.
void GenFilters_cont::PPGrid_CellAction(qint64 row, qint64 column)
{
    if (row < 0 || ProgramSession::current().filling() || column != 1)
        return;
    GEN_OBJ->set_ParFilter(row, PPGrid->CellCheck(row));
    emit Changed();
}

// Sets only the check; the resulting CellAction stores the flag and emits Changed. Column 1 is
// left out because ParamGrid toggles it itself, and two toggles would cancel out.
void GenFilters_cont::PPGrid_CellClick(qint64 row, qint64 column)
{
    if (row < 0 || column == 1)
        return;
    // A click on a row's number or name toggles it as its check would.
    PPGrid->setCellCheck(row, !GEN_OBJ->isExcluded(row));
}

void GenFilters_cont::EXCLF_Clicked(LedCheckClass *box, qint64 index)
{
    ExcludeParameters(index, box->GroupType, box->Value);
    emit Changed();
}

void GenFilters_cont::ExcludeParameters(qint64 box, qint64 key, bool exclude)
{
    // Each check that really changes also goes through CellAction, so the host may receive Changed
    // several times for one click on a box.
    for (const qint64 row : ExclusionFilter::ExcludeParameters(*GEN_OBJ, int(box), key, exclude))
        PPGrid->setCellCheck(row, exclude);
}

void GenFilters_cont::ResetBut_Changed()
{
    for (qint64 r = 0; r < PPGrid->rowCount(); ++r) {
        // The flag is cleared before the check, so whoever handles the Changed that the check may
        // send finds this row already cleared in the engine.
        GEN_OBJ->set_ParFilter(r, false);
        PPGrid->setCellCheck(r, false);
    }
    for (const auto &[index, box] : boxes_) {
        box->SetValue(false);
        GEN_OBJ->set_ButFilter(index, false);
    }
    // Needed even after the loops: when no row was checked, setCellCheck has sent nothing.
    emit Changed();
}

// No fill guard is held, so a check that differs from its flag emits Changed while this runs; the
// flag it writes back is the one just read. The loop stops at the shorter of list and table, so
// nothing is done to rows before Event_Open.
void GenFilters_cont::LoadPref()
{
    for (qint64 r = 0; r <= GEN_OBJ->GenPar_Count && r < PPGrid->rowCount(); ++r)
        PPGrid->setCellCheck(r, GEN_OBJ->isExcluded(r));
    for (const auto &[index, box] : boxes_)
        box->Value = ExclusionFilter::boxOn(*GEN_OBJ, int(index));
}

void GenFilters_cont::BUT_ADD_Changed()
{
    // Any layer other than 0 selects edit program 1. Without a program there, nothing is added.
    const auto &program = ProgramSession::current().programEdit(VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0);
    if (program)
        ToolWindows::hooks().addToLibrary(*program);
}

void GenFilters_cont::BUT_WRITE_Changed()
{
    ZUR_MIDI_Module::req_DUMP_toWRITE();
}

void GenFilters_cont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // Headings and names are placed relative to the grid and the boxes, so they follow when
    // Event_Open moves the boxes.
    const qint64 top = PPGrid->y();
    const qint64 left = PPGrid->x();
    Graph_Module::PrintLabel(g, QStringLiteral("Exclude Program Parameters:"), 6, top - 30, 12, true);
    Graph_Module::PrintLabel(g, QStringLiteral("No."), left + 8, top - 14, 11, false);
    Graph_Module::PrintLabel(g, QStringLiteral("E"), left + 40, top - 14, 11, false);
    Graph_Module::PrintLabel(g, QStringLiteral("Parameters"), left + 70, top - 14, 11, false);
    const qint64 x = EXCLF(1)->x() + 23;
    for (qint64 i = 0; i <= ExclusionFilter::LastBox; ++i)
        Graph_Module::PrintLabel(g, ExclusionFilter::boxName(int(i)), x, EXCLF(i)->y() - 2, 11, false);
    Graph_Module::PrintLabel(g, QStringLiteral("PROGRAM NAME"), x, EXCLF(ExclusionFilter::NameBox)->y() - 2,
                             11, false);
}
