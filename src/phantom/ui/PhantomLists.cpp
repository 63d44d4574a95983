/*
 * Shows the banks of a store and the programs of its shown bank as two lists, and turns clicks,
 * edits and drags in them into calls on the store. A choice made by the user goes out through
 * rowChosen or selectPrograms; changes in the store come back as ModelEvents signals, which refill
 * rows or make the list follow the store's selection. Both lists raise filling_ around changes
 * they make to their own items, so that their handlers do not take these for user input. Two
 * delegates paint the cells and ask the list or the store which rows are selected.
 */
#include "phantom/ui/PhantomLists.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyledItemDelegate>

#include "base/ui/BundlePictures.h"
#include "base/ui/PixelCopy.h"
#include "model/ModelEvents.h"
#include "model/VAV_Program.h"
#include "model/ui/ProgramRows.h"
#include "phantom/PhantomClass.h"
#include "widgets/ui/PopupMenu.h"
#include "widgets/ui/ScrollBarGroove.h"

namespace
{

// Sets every column to a fixed width, so callers set their widths and their one stretching column
// after this call.
void setUpList(QTreeWidget &list, int columns, int pixelSize)
{
    list.setColumnCount(columns);
    list.setRootIsDecorated(false);
    list.setHeaderHidden(true);
    // Lets the view measure one row for all, which holds because both delegates answer a constant
    // height.
    list.setUniformRowHeights(true);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    keepScrollBarGroove(list);
    list.setFrameShape(QFrame::Box);
    list.header()->setStretchLastSection(false);
    list.header()->setSectionResizeMode(QHeaderView::Fixed);
    // No click or key opens an editor by itself; editing starts only where DoubleClick calls
    // editItem.
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette p = list.palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    list.setPalette(p);
    QFont f = list.font();
    f.setPixelSize(pixelSize);
    list.setFont(f);
}

// The rows of a bank list: the display picture, the selected row blue.
class BankCell : public QStyledItemDelegate
{
  public:
    explicit BankCell(PhantomBankListClass *list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), PhantomBankListClass::RowHeight);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        // Asked of the list, not read from the option's state, so the paint depends on the
        // selection alone and not on the style.
        const bool selected = index.row() == list_->selectedRow();
        painter->save();
        painter->setClipRect(cell);
        if (selected) {
            // This form of fromRgb ignores the alpha byte, so the six digits give an opaque
            // colour.
            painter->fillRect(cell, QColor::fromRgb(0x0080C0));
        } else if (const qreal ratio = wholePixelRatio(*painter, cell.topLeft()); ratio > 0) {
            // The display picture is stretched over a cell's size once and
            // then copied into every cell of that size.
            drawPixelForPixel(*painter, cell.topLeft(),
                              ProgramRows::stretchedRowPicture(QStringLiteral("MoLCD"), cell.width(),
                                                               cell.height(), ratio));
        } else {
            // Taken when no usable pixel ratio was found: at most the left 240 pixels of the
            // picture are stretched over the cell. A picture 200 wide is used whole, one 500 wide
            // only up to 240.
            const QImage face = ProgramRows::rowPicture(QStringLiteral("MoLCD"), cell.height());
            painter->drawImage(cell, face, QRect(0, 0, qMin(240, face.width()), cell.height()));
        }
        const QColor text =
            selected ? QColor::fromRgb(0xFFFFEE) : QColor::fromRgb(index.column() == 0 ? 0xD3A412 : 0xFFFFFF);
        painter->setPen(text);
        painter->setFont(list_->font());
        // The 6 pixels are the 3 left free on each side by the rectangle below: a cell 38 wide
        // leaves 32 for the text. Both numbers have to change together.
        const QString shown = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                                Qt::ElideRight, cell.width() - 6);
        painter->drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, shown);
        painter->restore();
    }

  private:
    PhantomBankListClass *list_;
};

// The rows of the program list: grey rows, the selected ones' slot and name
// blue with black text, the send icon in the last column.
class ProgCell : public QStyledItemDelegate
{
  public:
    explicit ProgCell(PhantomProgListClass *list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), PhantomProgListClass::RowHeight);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        const int row = index.row(), column = index.column();
        const PhantomClass *phantoms = list_->store();
        // Only slot and name light up; the category and the send icon keep the row's grey. Without
        // a store no row is lit.
        const bool lit = phantoms && phantoms->isSelected(row) && column <= 1;
        painter->save();
        painter->setClipRect(cell);
        painter->fillRect(cell,
                          lit ? QColor::fromRgb(0x0093D9) : QColor::fromRgb(row % 2 ? 0x242424 : 0x353535));
        if (column == 3) {
            // The fraction is cut off, so 1.5 asks for the picture of ratio 1; qMax keeps a ratio
            // below 1 from asking for 0.
            const int ratio = int(painter->device()->devicePixelRatio());
            const QImage &icon = BundlePictures::picture(QStringLiteral("SendPh_up.png"), qMax(1, ratio));
            const QImage &base = BundlePictures::picture(QStringLiteral("SendPh_up.png"));
            // The size comes from the plain picture, so the icon covers the same area whichever
            // ratio's picture is drawn into it.
            painter->drawImage(QRect(cell.topLeft() + QPoint(4, 4), base.size()), icon);
        } else {
            // One colour for each of columns 0 to 2; column 3 went to the icon branch. A further
            // text column needs an entry here, or the index runs past the end.
            static constexpr QRgb colours[] = {0xEEC139, 0xFFFFFF, 0x6098D7};
            painter->setPen(lit ? QColor(Qt::black) : QColor::fromRgb(colours[column]));
            painter->setFont(list_->font());
            const QString shown = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(),
                                                                    Qt::ElideRight, cell.width() - 6);
            painter->drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, shown);
        }
        painter->restore();
    }

  private:
    PhantomProgListClass *list_;
};

} // namespace

// --- the bank lists ---

PhantomBankListClass::PhantomBankListClass(PhantomClass *store, bool factory, QWidget *parent)
    : QTreeWidget(parent), factory_(factory), store_(store)
{
    setUpList(*this, 2, 12);
    setColumnWidth(0, 38);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    setItemDelegate(new BankCell(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Keeps the style from laying its own selection colour over what the delegate paints.
    setStyleSheet(QStringLiteral("QTreeView::item:selected { background: transparent; }"));
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        // The whole view is repainted, because the row that lost the selection has to change its
        // look as well as the one that gained it.
        viewport()->update();
        if (!filling_)
            emit rowChosen(selectedRow());
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { DoubleClick(); });
    connect(this, &QTreeWidget::itemChanged, this, &PhantomBankListClass::nameEdited);
    // A factory list follows none of the store's signals, and refill and followSelection return at
    // once for it.
    if (!factory_) {
        ModelEvents &hub = ModelEvents::instance();
        connect(&hub, &ModelEvents::phantomChanged, this, [this](int bank, int) {
            // A negative bank stands for a change to the banks as a whole; a change within one
            // bank leaves this list as it is.
            if (bank < 0)
                refill();
        });
        connect(&hub, &ModelEvents::phantomSelectionChanged, this, &PhantomBankListClass::followSelection);
        refill();
    }
}

// The row of the first selected item, or -1 without a selection, the same value selectRow takes to
// clear it.
qint64 PhantomBankListClass::selectedRow() const
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void PhantomBankListClass::selectRow(qint64 row)
{
    // A row past the end gives a null item too, so it clears the selection just as a negative one
    // does.
    QTreeWidgetItem *item = row >= 0 ? topLevelItem(int(row)) : nullptr;
    if (item) {
        setCurrentItem(item);
        scrollToItem(item);
    } else {
        clearSelection();
    }
}

void PhantomBankListClass::refill()
{
    PhantomClass *phantoms = store();
    if (factory_ || !phantoms)
        return;
    filling_ = true;
    // uCount is the index of the last bank, not their number: 4 gives five rows, -1 gives none.
    const int count = int(phantoms->uCount + 1);
    // Rows are reused: a rename or an added bank does not rebuild the list.
    while (topLevelItemCount() > count)
        delete takeTopLevelItem(topLevelItemCount() - 1);
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        if (!item)
            addTopLevelItem(item = new QTreeWidgetItem);
        const QString number = QString::number(i + 1) + QLatin1Char('.');
        // Writing only what differs spares the unchanged rows a change signal and a repaint.
        if (item->text(0) != number)
            item->setText(0, number);
        if (item->text(1) != phantoms->BANK_NAME[size_t(i)])
            item->setText(1, phantoms->BANK_NAME[size_t(i)]);
    }
    filling_ = false;
    // Comes after the guard is lowered, since followSelection raises and lowers filling_ itself.
    // It also puts the selection right when the selected row was among those removed.
    followSelection();
}

void PhantomBankListClass::followSelection()
{
    // Stopping when the rows already agree keeps the list from scrolling back to the bank at each
    // signal.
    if (factory_ || !store() || selectedRow() == store()->phan_BANK)
        return;
    filling_ = true;
    selectRow(store()->phan_BANK);
    filling_ = false;
}

// Opens the name for editing. The item is made editable just for this, since editItem opens no
// editor on an item without that flag; nameEdited takes the flag away again.
void PhantomBankListClass::DoubleClick()
{
    QTreeWidgetItem *item = currentItem();
    if (!item || selectedRow() < 0)
        return;
    Lastrow = selectedRow();
    // Changing the flags raises itemChanged as an edit does, so it is guarded here and in
    // nameEdited.
    filling_ = true;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    filling_ = false;
    editItem(item, 1);
}

void PhantomBankListClass::nameEdited(QTreeWidgetItem *item, int column)
{
    // Only a name typed by the user gets past this line: refill's own writes come with filling_
    // set, and the number column is never a rename.
    if (filling_ || column != 1 || factory_ || !store())
        return;
    filling_ = true;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    filling_ = false;
    // The row in the list is the bank's index in the store.
    store()->EXE_renamePhantomBank(indexOfTopLevelItem(item), item->text(1));
}

// --- the program list ---

namespace
{
PhantomProgListClass::Hooks theProgListHooks;
}

// One set of hooks serves all program lists, so the drag and drop calls hand over the store of the
// list concerned.
PhantomProgListClass::Hooks &PhantomProgListClass::hooks()
{
    return theProgListHooks;
}

PhantomProgListClass::PhantomProgListClass(PhantomClass *store, QWidget *parent)
    : PhantomProgListClass(store, Panel, parent)
{
}

PhantomProgListClass::PhantomProgListClass(PhantomClass *store, Mode mode, QWidget *parent)
    : QTreeWidget(parent), mode_(mode), store_(store)
{
    // A Destination list serves to choose one slot: it has no send column, no dragging, no menu
    // and no renaming, but its selection still goes to the store.
    if (mode_ == Destination) {
        setUpList(*this, 3, 12);
        // The slot text needs more than the 38 pixels of a bank number.
        setColumnWidth(0, 68);
        setColumnWidth(1, 170);
        setSelectionMode(QAbstractItemView::SingleSelection);
    } else {
        setUpList(*this, 4, 11);
        setColumnWidth(0, 68);
        setColumnWidth(1, 220);
        setColumnWidth(3, 55);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDropIndicatorShown(false);
        setDragDropMode(QAbstractItemView::DragDrop);
    }
    // Has to follow setUpList, which would set this column back to a fixed width.
    header()->setSectionResizeMode(2, QHeaderView::Stretch);
    setItemDelegate(new ProgCell(this));
    setStyleSheet(QStringLiteral("QTreeView::item:selected { background: transparent; }"));
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        viewport()->update();
        if (!filling_)
            pushSelection();
    });
    if (mode_ == Panel) {
        connect(this, &QTreeWidget::itemDoubleClicked, this, [this] { DoubleClick(); });
        connect(this, &QTreeWidget::itemChanged, this, &PhantomProgListClass::nameEdited);
    }
    ModelEvents &hub = ModelEvents::instance();
    // The bank number is not looked at: a program number refills that row from the slots now
    // shown, a negative one refills the list.
    connect(&hub, &ModelEvents::phantomChanged, this, [this](int, int program) {
        if (program >= 0)
            refillRow(program);
        else
            refill();
    });
    connect(&hub, &ModelEvents::phantomSelectionChanged, this, &PhantomProgListClass::followSelection);
    refill();
}

// Brings one row up to date with its slot. A row the list does not have, as when it is empty, is
// passed over.
void PhantomProgListClass::refillRow(int row)
{
    PhantomClass *phantoms = store();
    QTreeWidgetItem *item = topLevelItem(row);
    if (!phantoms || !item || row >= PhantomClass::Programs)
        return;
    VAV_Program &program = *phantoms->PHAN_P[size_t(row)];
    filling_ = true;
    item->setText(0, PhantomClass::FormatPhan(row));
    // A program that fails OK() leaves the name blank, and CellClick refuses rows with a blank
    // name.
    item->setText(1, program.OK() ? program.Name() : QString());
    item->setText(2, program.OK() ? program.Category() : QString());
    filling_ = false;
}

void PhantomProgListClass::refill()
{
    PhantomClass *phantoms = store();
    // Rows are shown only when the first slot holds a usable program. In the phantom view the
    // shown bank must also exist: with uCount 2 that is bank 0, 1 or 2.
    const bool shown =
        phantoms && phantoms->PHAN_P[0] && phantoms->PHAN_P[0]->OK() &&
        (!phantoms->ACTIVE || (phantoms->phan_BANK >= 0 && phantoms->phan_BANK <= phantoms->uCount));
    filling_ = true;
    if (!shown) {
        clear();
    } else {
        while (topLevelItemCount() < PhantomClass::Programs)
            addTopLevelItem(new QTreeWidgetItem);
    }
    filling_ = false;
    // Runs after the guard is lowered, because each refillRow raises and lowers filling_ for
    // itself.
    for (int row = 0; row < topLevelItemCount(); ++row)
        refillRow(row);
    followSelection();
    viewport()->update();
}

void PhantomProgListClass::followSelection()
{
    PhantomClass *phantoms = store();
    if (!phantoms)
        return;
    // Without the guard the first row changed here would call pushSelection and overwrite the
    // store's selection with a half updated one.
    filling_ = true;
    QTreeWidgetItem *first = nullptr;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = topLevelItem(row);
        const bool on = phantoms->isSelected(row);
        if (item->isSelected() != on)
            item->setSelected(on);
        if (on && !first)
            first = item;
    }
    if (first && !first->isSelected())
        scrollToItem(first);
    filling_ = false;
    viewport()->update();
}

// Hands the store the complete selection in row order, top to bottom, not just what changed; an
// empty list is passed on as well.
void PhantomProgListClass::pushSelection()
{
    PhantomClass *phantoms = store();
    if (!phantoms)
        return;
    QList<qint64> rows;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            rows << row;
    }
    phantoms->selectPrograms(rows);
}

// True means the click is used up and must not reach the tree's own selection handling; false lets
// the tree select as usual. Columns 0 and 1 of a named row, and a Destination list, answer false.
bool PhantomProgListClass::CellClick(int row, int column)
{
    PhantomClass *phantoms = store();
    if (mode_ == Destination || !phantoms || row < 0 || row >= topLevelItemCount())
        return false;
    // A row without a name cannot be chosen.
    if (topLevelItem(row)->text(1).isEmpty())
        return true;
    if (column == 2 || column == 3) {
        // A row already within a selection of several is not chosen again, so the others stay
        // selected.
        if (!phantoms->isSelected(row))
            phantoms->selectPrograms({row});
        if (column == 2) {
            phantoms->EXE_ChangeCategory();
        } else {
            const QString status = phantoms->sendRow(row);
            if (!status.isEmpty())
                emit updateStatus(status);
        }
        return true;
    }
    return false;
}

void PhantomProgListClass::mousePressEvent(QMouseEvent *event)
{
    // Other buttons go straight to the tree, so a right click neither sends a program nor opens
    // the category picker.
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid() && CellClick(index.row(), index.column()))
            return;
    }
    QTreeWidget::mousePressEvent(event);
}

void PhantomProgListClass::contextMenuEvent(QContextMenuEvent *event)
{
    if (mode_ == Destination)
        return;
    showMenu(event->globalPos());
}

void PhantomProgListClass::showMenu(const QPoint &screenPos)
{
    PhantomClass *phantoms = store();
    if (!phantoms || phantoms->get_Selected().isEmpty())
        return;
    QMenu menu(this);
    for (const PhantomClass::MenuItem &item : phantoms->PROG_MenuItems()) {
        if (item.tag == 0) {
            menu.addSeparator();
        } else {
            QAction *action = menu.addAction(item.text);
            // The tag travels with the action, so the choice does not depend on an item's text or
            // place in the menu.
            action->setData(item.tag);
        }
    }
    // A menu closed without a choice gives null, and nothing is run.
    if (QAction *chosen = PopupMenu::exec(menu, screenPos))
        phantoms->EXE_PROG_menu(chosen->data().toInt());
}

void PhantomProgListClass::DoubleClick()
{
    PhantomClass *phantoms = store();
    QTreeWidgetItem *item = currentItem();
    if (!phantoms || !item)
        return;
    const int row = indexOfTopLevelItem(item);
    if (row < 0 || !phantoms->PHAN_P[size_t(row)]->OK())
        return;
    Lastrow = row;
    filling_ = true;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // The editor starts from the trimmed name instead of the full one the row shows. The guard
    // keeps this write from being taken for a rename.
    item->setText(1, phantoms->PHAN_P[size_t(row)]->trimName());
    filling_ = false;
    editItem(item, 1);
}

void PhantomProgListClass::nameEdited(QTreeWidgetItem *item, int column)
{
    if (filling_ || column != 1 || !store())
        return;
    filling_ = true;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    filling_ = false;
    store()->EXE_renamePhantomRow(indexOfTopLevelItem(item), item->text(1));
    // The edited cell holds the typed text; this puts back the name as the program now has it,
    // also when the store did not take the rename.
    refillRow(indexOfTopLevelItem(item));
}

// Replaces the tree's own drag. The rows go to the dragRows hook, and the text it answers is all
// the drag carries; an empty answer means no drag starts.
void PhantomProgListClass::startDrag(Qt::DropActions)
{
    QList<int> rows;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            rows << row;
    }
    if (rows.isEmpty() || mode_ == Destination)
        return;
    const QString tag = hooks().dragRows(store_, rows, indexOfTopLevelItem(currentItem()));
    if (tag.isEmpty())
        return;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setText(tag);
    // The drag takes ownership of the data here, so it is not deleted in this method.
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction | Qt::MoveAction);
}

// The drag handlers do not call the base class, which would otherwise move or insert items in the
// tree by itself.
void PhantomProgListClass::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void PhantomProgListClass::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // Over the empty space below the rows no row is reported, yet the move is still accepted.
    if (index.isValid())
        hooks().dragOver(index.row());
    event->acceptProposedAction();
}

void PhantomProgListClass::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasText())
        return;
    // The row under the pointer is not passed along; the hooks were told of it during the move
    // through dragOver.
    hooks().dropped(store_, event->mimeData()->text());
    event->acceptProposedAction();
}
