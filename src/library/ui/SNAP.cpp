/*
 * Lists the snapshots in a four-column grid and sends, renames, categorises, copies and pastes
 * them. The grid is only a view: snapshots are fetched by row number through QSnapShots::at, and
 * snapshotsChanged refills the rows. Mouse presses reach eventFilter before the grid handles them,
 * and SnGrid_CellClick then records the row in CurSnap, which the menu commands and SendOne work
 * from. The filling_ flag separates text written by the program from text typed by the user, since
 * both raise cellChanged. It must be up around each change the code itself makes to a cell.
 */
#include "library/ui/SNAP.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>

#include "base/Hook.h"
#include "base/QuitState.h"
#include "base/ui/BundlePictures.h"
#include "library/Libraries.h"
#include "library/QSnapShots.h"
#include "library/ui/renwin.h"
#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "sysex/ZZZZZ.h"
#include <QVector>

namespace
{
// The numbers must agree with the header labels and with the order of the texts in SnapList.
constexpr int ColNo = 0, ColProgram = 1, ColCategory = 2, ColSend = 3;

// The named family comes first and the default one stays behind it as a fallback for systems that
// lack it. The size is in pixels because the layout uses fixed pixel positions.
QFont snapFont(const QString &family, int px, bool bold = false)
{
    QFont f;
    if (!family.isEmpty())
        f.setFamilies({family, f.family()});
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

QPushButton *snapButton(QWidget *parent, const QString &caption, const QRect &r)
{
    auto *b = new QPushButton(caption, parent);
    b->setGeometry(r);
    b->setFont(snapFont(QString(), 11));
    b->setAutoDefault(false);
    return b;
}

// Rows on alternating dark fills, the send picture in the last column and
// each column's text colour; a selected row reads black on the selection.
class SnapDelegate : public QStyledItemDelegate
{
  public:
    // The libraries are kept by reference, so painting sees the current snapshot count; they must
    // outlive the delegate.
    SnapDelegate(const Libraries &libraries, QObject *parent)
        : QStyledItemDelegate(parent), libraries_(libraries)
    {
    }

    // The cell is drawn completely here without calling the base class, so background, text colour
    // and shortening of long text all have to be handled in this method.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, selected ? option.palette.highlight().color()
                                          : QColor::fromRgb(index.row() % 2 == 0 ? 0x353535 : 0x242424));
        if (index.column() == ColSend) {
            if (index.row() < libraries_.SnapPrgCount) {
                // The ratio is rounded to the nearest whole number and is at least 1: 1.5 gives 2,
                // while 1.25 gives 1.
                const int ratio = int(qMax<qreal>(1.0, p->device()->devicePixelRatioF()) + 0.5);
                QImage pic = BundlePictures::picture(QStringLiteral("SendPh_up.png"), ratio);
                const QImage &base = BundlePictures::picture(QStringLiteral("SendPh_up.png"));
                // The ratio is taken from the real widths, so the picture keeps its logical size
                // whichever variant was delivered: 96 pixels against a base of 48 give 2. The
                // lower limit of 1 avoids a division by zero when the base picture is empty.
                pic.setDevicePixelRatio(qreal(pic.width()) / qMax(1, base.width()));
                p->drawImage(option.rect.topLeft() + QPoint(2, 2), pic);
            }
            return;
        }
        QColor text;
        if (selected)
            text = Qt::black;
        else if (index.column() == ColNo)
            text = QColor::fromRgb(0xEEC139);
        else if (index.column() == ColProgram)
            text = QColor::fromRgb(0xFFFFFF);
        else
            text = QColor::fromRgb(0x6098D7);
        p->save();
        p->setPen(text);
        p->setFont(option.font);
        // The same narrowed rectangle serves for shortening and for drawing, so the ellipsis falls
        // inside the cell's margins.
        const QRect r = option.rect.adjusted(4, 0, -2, 0);
        const QString shown =
            option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, r.width());
        p->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, shown);
        p->restore();
    }

  private:
    const Libraries &libraries_;
};
} // namespace

namespace
{
Hook<void()> theShowMainWindow{"SNAP::showMainWindow"};
}

Hook<void()> &SNAP::showMainWindow()
{
    return theShowMainWindow;
}

SNAP::SNAP(Libraries &libraries) : libraries_(libraries)
{
    setWindowTitle(QStringLiteral("Snapshots"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    // Minimum and maximum width are equal, so the user can change only the height.
    setMinimumSize(387, 312);
    setMaximumWidth(387);
    // SnGrid does not exist yet at this point. Qt holds back the resize event of a hidden widget
    // until it is shown, and by then ResizeMe has a grid to work on.
    resize(387, 389);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    PushFile = snapButton(this, QStringLiteral("File"), QRect(8, 3, 56, 20));
    // Empty until a snapshot is sent, as it is again a moment after: a
    // lone "-" read as a stray mark.
    Stat = new QLabel(this);
    Stat->setGeometry(80, 1, 172, 20);
    Stat->setFont(snapFont(QString(), 10));
    QPalette white = Stat->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Stat->setPalette(white);
    PushEdit = snapButton(this, QStringLiteral("Edit"), QRect(256, 3, 56, 20));
    PushSend = snapButton(this, QStringLiteral("Send"), QRect(322, 3, 56, 20));
    PushSend->setDefault(true);

    SnGrid = new QTableWidget(0, 4, this);
    SnGrid->setGeometry(8, 27, 371, 355);
    SnGrid->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Program"),
                                       QStringLiteral("Category"), QStringLiteral("Send")});
    SnGrid->setFont(snapFont(QStringLiteral("Helvetica"), 12));
    SnGrid->horizontalHeader()->setFont(snapFont(QStringLiteral("Helvetica"), 12));
    SnGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Category takes what the fixed columns leave: they use 38 + 160 + 55 = 253 pixels of the
    // grid's width.
    SnGrid->horizontalHeader()->setSectionResizeMode(ColCategory, QHeaderView::Stretch);
    SnGrid->horizontalHeader()->setSectionsClickable(false);
    SnGrid->horizontalHeader()->setHighlightSections(false);
    SnGrid->setColumnWidth(ColNo, 38);
    SnGrid->setColumnWidth(ColProgram, 160);
    SnGrid->setColumnWidth(ColSend, 55);
    SnGrid->verticalHeader()->hide();
    SnGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    SnGrid->verticalHeader()->setDefaultSectionSize(22);
    SnGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    SnGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With no edit triggers the grid never opens an editor by itself; SnGrid_DoubleClick does it
    // explicitly.
    SnGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SnGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SnGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SnGrid->setShowGrid(false);
    SnGrid->setSortingEnabled(false);
    SnGrid->setItemDelegate(new SnapDelegate(libraries_, SnGrid));
    // Contextual clicks are taken at the mouse press (eventFilter).
    SnGrid->setContextMenuPolicy(Qt::PreventContextMenu);
    // Mouse events of a scrolling view go to its viewport, so a filter on the grid itself would
    // not see the presses on the cells.
    SnGrid->viewport()->installEventFilter(this);
    QPalette grid = SnGrid->palette();
    grid.setColor(QPalette::Base, QColor::fromRgb(0x242424));
    grid.setColor(QPalette::Highlight, QColor::fromRgb(0xC8C8C8));
    SnGrid->setPalette(grid);

    TimerStat = new QTimer(this);
    TimerStat->setInterval(1000);
    TimerStat->setSingleShot(true);

    connect(PushFile, &QPushButton::clicked, this, &SNAP::PushFile_Action);
    connect(PushEdit, &QPushButton::clicked, this, &SNAP::PushEdit_Action);
    connect(PushSend, &QPushButton::clicked, this, &SNAP::PushSend_Action);
    connect(TimerStat, &QTimer::timeout, this, &SNAP::TimerStat_Action);
    connect(SnGrid, &QTableWidget::itemSelectionChanged, this, &SNAP::SnGrid_Change);
    connect(SnGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { SnGrid_DoubleClick(); });
    // cellChanged is also raised when the program sets a text or a flag. Without the test on
    // filling_, refilling the list would run the rename code for its own texts.
    connect(SnGrid, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (!filling_)
            SnGrid_CellTextChange(row, column, SnGrid->item(row, column)->text());
    });
    // The list is kept in step with every snapshot taken, pasted, loaded,
    // renamed or cleared, also while the window is hidden.
    connect(&ModelEvents::instance(), &ModelEvents::snapshotsChanged, this, &SNAP::fillRows);
    fillRows();
}

// False both for a number without a snapshot and for a snapshot that is not OK(), so callers may
// dereference the snapshot after a true result.
bool SNAP::valid(qint64 snap) const
{
    const auto s = QSnapShots::at(libraries_, snap);
    return s && s->OK();
}

qint64 SNAP::selectedRow() const
{
    const auto rows = SnGrid->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SNAP::fillRows()
{
    // The flag is raised around the whole refill. SnapList restores the value it found, so it
    // stays up from one row to the next.
    filling_ = true;
    SnGrid->setRowCount(int(libraries_.SnapPrgCount));
    for (qint64 i = 0; i < libraries_.SnapPrgCount; ++i)
        SnapList(i);
    filling_ = false;
}

void SNAP::SnapList(qint64 row)
{
    const auto snap = QSnapShots::at(libraries_, row);
    if (!snap || row >= SnGrid->rowCount())
        return;
    // The former value is put back instead of false, because this method runs both inside
    // fillRows, where the flag must stay up, and alone after a change of category.
    const bool wasFilling = filling_;
    filling_ = true;
    // Row 0 is shown as number 1. The last text is empty because the delegate draws the send
    // picture in that column.
    const QString texts[] = {QString::number(row + 1), snap->NameCL(), snap->Category(), QString()};
    for (int c = 0; c < 4; ++c) {
        QTableWidgetItem *item = SnGrid->item(int(row), c);
        // Rows added by setRowCount have no items yet. They are created once without the editable
        // flag and reused at later refills.
        if (!item) {
            item = new QTableWidgetItem();
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            SnGrid->setItem(int(row), c, item);
        }
        item->setText(texts[c]);
    }
    filling_ = wasFilling;
}

// A right click only records the row and returns true, which makes eventFilter open the menu and
// swallow the press. A left click does the work of its column and returns false, so the grid still
// moves its selection.
bool SNAP::SnGrid_CellClick(qint64 row, qint64 column, bool contextual)
{
    if (ProgramSession::current().filling() || row < 0 || row >= libraries_.SnapPrgCount)
        return false;
    CurSnap = row;
    if (contextual)
        return true;
    if (!valid(CurSnap))
        return false;
    const auto snap = QSnapShots::at(libraries_, CurSnap);
    if (column == ColCategory) {
        // A negative result stands for no choice, also when there is no program library, and
        // leaves the snapshot's category as it is.
        const qint64 chosen = libraries_.PLIB ? libraries_.PLIB->pop_Category() : -1;
        if (chosen >= 0) {
            snap->SetCat(chosen);
            SnapList(CurSnap);
        }
    } else if (column == ColSend) {
        const ProgramSession::FillGuard quiet;
        // Starting a running timer begins its second anew, so after several quick sends the text
        // disappears one second after the last.
        TimerStat->start();
        Stat->setText(QStringLiteral("Sent: ") + snap->NameCL());
        ZZZZZ::Send_Edit_Program(*snap, ProgramSession::current().LIVEEDIT);
    }
    // Reached by a left click on a valid snapshot in whichever column, not only after a send.
    Key_Piano_Module::Set_Silence();
    return false;
}

// An empty selection leaves CurSnap alone, so it can go on naming a row that is no longer
// selected.
void SNAP::SnGrid_Change()
{
    const qint64 row = selectedRow();
    if (row >= 0)
        CurSnap = row;
}

void SNAP::SnGrid_DoubleClick()
{
    const qint64 row = selectedRow();
    if (row < 0)
        return;
    CurSnap = row;
    if (!valid(CurSnap))
        return;
    lastrow = row;
    QTableWidgetItem *item = SnGrid->item(int(row), ColProgram);
    // A change of the flags is no change of the text.
    filling_ = true;
    // The flag has to be set before editItem, which opens no editor on an item that is not
    // editable.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    filling_ = false;
    SnGrid->editItem(item);
}

// Reached when the user's edit has changed a cell. The snapshot is renamed first, then the cell
// loses the editable flag that SnGrid_DoubleClick gave it.
void SNAP::SnGrid_CellTextChange(qint64 row, qint64 column, const QString &text)
{
    if (column != ColProgram)
        return;
    RenameOne(text);
    // Back to a plain cell once the edit is done.
    if (QTableWidgetItem *item = SnGrid->item(int(row), ColProgram)) {
        filling_ = true;
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        filling_ = false;
    }
}

void SNAP::RenameOne(const QString &name)
{
    const qint64 row = selectedRow();
    if (row < 0 || !valid(row))
        return;
    // The cell keeps the text as typed; the snapshot keeps 20 characters.
    QSnapShots::at(libraries_, row)->SetNameA(name);
}

QStringList SNAP::SnGrid_ConstructContextualMenu() const
{
    if (CurSnap < 0 || CurSnap >= libraries_.SnapPrgCount)
        return {};
    const bool ok = valid(CurSnap);
    const QString l = ok ? QString::number(CurSnap).rightJustified(3, QLatin1Char('0')) + QLatin1Char(' ') +
                               QSnapShots::at(libraries_, CurSnap)->NameCL()
                         : QString();
    QString paste = QStringLiteral("Paste");
    // The caption names the first and, with more than one, the last program in the copy buffer:
    // with three copied these are COPY[0] and COPY[2], joined by dots.
    if (const auto &lib = libraries_.PLIB; lib && lib->COPY_COUNT > 0) {
        paste += QLatin1Char(' ') + lib->COPY[0]->trimNameCL();
        if (lib->COPY_COUNT > 1)
            paste += QStringLiteral("...") + lib->COPY[size_t(lib->COPY_COUNT - 1)]->trimNameCL();
    }
    return {ok ? QStringLiteral("Copy ") + l : QStringLiteral("Copy"), paste,
            ok ? QStringLiteral("Rename ") + l : QStringLiteral("Rename")};
}

void SNAP::SnGrid_ContextualMenuAction(qint64 tag)
{
    switch (tag) {
    case 1:
        mnuCopy();
        break;
    case 2:
        mnuPaste();
        break;
    case 3:
        mnuRename();
        break;
    default:
        break;
    }
}

void SNAP::showContextMenu(const QPoint &)
{
    const QStringList texts = SnGrid_ConstructContextualMenu();
    if (texts.isEmpty())
        return;
    QVector<ModelHooks::MenuItem> items;
    // Tags are the positions counted from 1, so the order of the captions decides which case
    // SnGrid_ContextualMenuAction takes: the first, tag 1, copies.
    for (int i = 0; i < texts.size(); ++i)
        items.append({texts.at(i), i + 1, true});
    const auto chosen = ModelHooks::hooks().popup(items, std::nullopt, std::nullopt);
    // The popup answers with an index into items or with nothing, so the range is checked before
    // the tag is read.
    if (chosen && *chosen >= 0 && *chosen < items.size())
        SnGrid_ContextualMenuAction(items.at(*chosen).tag);
}

void SNAP::mnuCopy()
{
    if (!valid(CurSnap) || !libraries_.PLIB)
        return;
    QVector<qint64> rows;
    for (const QModelIndex &index : SnGrid->selectionModel()->selectedRows())
        rows << index.row();
    // Qt promises no order for selectedRows(); sorting makes the copies follow the order of the
    // list.
    std::sort(rows.begin(), rows.end());
    libraries_.PLIB->copy_Add_ProgramsFromSnap(libraries_, rows);
}

// Nothing is redrawn here, because the grid follows through snapshotsChanged. The same holds for
// loading and clearing in PushFile_Action.
void SNAP::mnuPaste()
{
    if (libraries_.PLIB)
        libraries_.PLIB->copy_PasteToSnaps(libraries_);
}

void SNAP::mnuRename()
{
    if (!valid(CurSnap))
        return;
    renwin &dialog = renwin::instance();
    dialog.Set_RenameSnap(libraries_, CurSnap);
    dialog.show();
}

void SNAP::PushEdit_Action()
{
    const qint64 row = selectedRow();
    if (row < 0 || !valid(row))
        return;
    // The snapshot is sent before the window goes away. In the last of these calls the first pair
    // of brackets fetches the hook and the second runs it.
    ZZZZZ::Send_Edit_Program(*QSnapShots::at(libraries_, row), true);
    hide();
    showMainWindow()();
}

void SNAP::PushSend_Action()
{
    SendOne();
}

// The selected row takes precedence over CurSnap, which serves only when nothing is selected: with
// CurSnap 4 and row 6 selected, 6 is sent and becomes CurSnap. Before a row has been clicked or
// selected CurSnap is -1 and nothing happens.
void SNAP::SendOne()
{
    if (CurSnap < 0)
        return;
    const qint64 row = selectedRow();
    if (row >= 0)
        CurSnap = row;
    if (!valid(CurSnap))
        return;
    const auto snap = QSnapShots::at(libraries_, CurSnap);
    Stat->setText(QStringLiteral("Sent: ") + snap->NameCL());
    ZZZZZ::Send_Edit_Program(*snap, true);
}

void SNAP::PushFile_Action()
{
    const QVector<ModelHooks::MenuItem> items{{QStringLiteral("Save Programs"), 1, true},
                                              {QStringLiteral("Load Programs"), 2, true},
                                              {QStringLiteral("-"), 0, false},
                                              {QStringLiteral("Clear the list"), 3, true}};
    const auto chosen = ModelHooks::hooks().popup(items, std::nullopt, std::nullopt);
    // The dividing line carries no tag, so choosing it ends here just like closing the menu
    // without a choice.
    if (!chosen || *chosen < 0 || *chosen >= items.size() || !items.at(*chosen).hasTag)
        return;
    switch (items.at(*chosen).tag) {
    case 1:
        QSnapShots::Save_Snap_Shots(libraries_, QString());
        break;
    case 2:
        QSnapShots::Load_Snap_Shots(libraries_, QString());
        break;
    case 3:
        QSnapShots::Clear(libraries_);
        break;
    default:
        break;
    }
}

void SNAP::TimerStat_Action()
{
    Stat->setText(QString());
}

void SNAP::ResizeMe()
{
    // The left margin is repeated on the right and 14 pixels stay free below. A window of 387 by
    // 389 with the grid at 8, 27 gives a grid of 371 by 348.
    SnGrid->setGeometry(SnGrid->x(), SnGrid->y(), width() - 2 * SnGrid->x(), height() - SnGrid->y() - 14);
}

void SNAP::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void SNAP::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeMe();
}

void SNAP::closeEvent(QCloseEvent *event)
{
    // Closing keeps the window and its list for the next show; only the
    // quit lets it go.
    if (QuitState::current().QUITED) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
}

bool SNAP::eventFilter(QObject *watched, QEvent *event)
{
    // Only the first press of a double click has this type; the second arrives as
    // MouseButtonDblClick, so double-clicking the send column sends once.
    if (watched == SnGrid->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QModelIndex index = SnGrid->indexAt(mouse->position().toPoint());
        const bool contextual = mouse->button() == Qt::RightButton;
        if (index.isValid() && SnGrid_CellClick(index.row(), index.column(), contextual)) {
            // A contextual click on a row opens its menu without moving the selection.
            showContextMenu(mouse->position().toPoint());
            return true;
        }
        // A right click that SnGrid_CellClick did not take, such as one below the last row, still
        // asks for the menu. It is then about the CurSnap of before, and none opens when that
        // names no snapshot.
        if (contextual) {
            showContextMenu(mouse->position().toPoint());
            return true;
        }
    }
    // A left press goes on to the grid, so SnGrid_Change follows after SnGrid_CellClick has
    // already set CurSnap.
    return QWidget::eventFilter(watched, event);
}
