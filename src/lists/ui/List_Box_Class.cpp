#include "lists/ui/List_Box_Class.h"

#include "base/ui/PixelCopy.h"
#include "lists/NewLibrary_Module.h"
#include "lists/drag_Class_Prg.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "widgets/ui/ScrollBarGroove.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QUrl>

#include <cmath>

namespace
{

// Paints each cell through its list's host into a picture of the cell's size
// (at the screen's pixel ratio), so that the host draws in cell coordinates
// and sees the cell's width and height as its device's.
class CellDelegate : public QStyledItemDelegate
{
  public:
    explicit CellDelegate(List_Box_Class *list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(1, int(list_->DefaultRowHeight()));
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        if (cell.isEmpty())
            return;
        if (list_->cellPaint()) {
            // Each pixel is painted once, straight into the list.
            painter->save();
            painter->translate(cell.topLeft());
            painter->setRenderHint(QPainter::TextAntialiasing);
            if (!list_->cellPaint()(*painter, index.row(), index.column(), cell.size()))
                painter->fillRect(QRect(QPoint(0, 0), cell.size()), list_->palette().base());
            if (list_->CellTextPaint)
                list_->CellTextPaint(*painter, index.row(), index.column(), 0, 0);
            painter->restore();
            return;
        }
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QImage picture(int(std::ceil(cell.width() * ratio)), int(std::ceil(cell.height() * ratio)),
                       QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            QPainter g(&picture);
            g.setRenderHint(QPainter::TextAntialiasing);
            const qint64 row = index.row();
            bool drew = false;
            if (list_->CellBackgroundPaint)
                drew = list_->CellBackgroundPaint(g, row, index.column());
            if (!drew)
                g.fillRect(QRect(0, 0, cell.width(), cell.height()), list_->palette().base());
            if (list_->CellTextPaint)
                list_->CellTextPaint(g, row, index.column(), 0, 0);
        }
        painter->drawImage(cell.topLeft(), picture);
    }

  private:
    List_Box_Class *list_;
};

} // namespace

List_Box_Class::List_Box_Class(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new CellDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    keepScrollBarGroove(*this);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // Rows are dragged out and anything carrying text may be dropped; the
    // host decides what a drop does, the list never reorders its rows.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    connect(this, &QListWidget::itemSelectionChanged, this, &List_Box_Class::selectionMoved);
}

void List_Box_Class::setCellPaint(CellPainter paint)
{
    cellPaint_ = std::move(paint);
    // The rows cover the list and the list paints the area below them, so
    // the list is not filled first.
    viewport()->setAutoFillBackground(!cellPaint_);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, bool(cellPaint_));
    // Only the ring around the rows needs the list's background (event()).
    setAttribute(Qt::WA_OpaquePaintEvent, bool(cellPaint_));
}

void List_Box_Class::Open()
{
    setDefaultRowHeight(NewLibrary_Module::RowsHeight());
    emit OpenMe();
}

void List_Box_Class::Change_View(qint64 mode)
{
    setDefaultRowHeight(NewLibrary_Module::rowsHeightFor(mode));
    RefreshMe();
}

void List_Box_Class::followViewMode()
{
    connect(&NewLibrary_Module::ViewMode::instance(), &NewLibrary_Module::ViewMode::changed, this,
            &List_Box_Class::Change_View, Qt::UniqueConnection);
}

void List_Box_Class::Add_Row(qint64 bank, qint64 prog)
{
    addItem(QString());
    BANK.resize(size_t(count()), 0);
    PROG.resize(size_t(count()), 0);
    BANK.back() = bank;
    PROG.back() = prog;
}

void List_Box_Class::Populate_Bank(qint64 bank)
{
    clear();
    BANK.clear();
    PROG.clear();
    for (qint64 prog = 0; prog < 128; ++prog)
        Add_Row(bank, prog);
}

void List_Box_Class::populate(const std::function<bool(const VAV_Program &)> &wanted)
{
    clear();
    BANK.clear();
    PROG.clear();
    // The six user banks only: factory banks and the programs of plus
    // stacks are never listed.
    for (qint64 bank = 0; bank < ProgramSession::UserProgramBanks; ++bank)
        for (qint64 prog = 0; prog < 128; ++prog) {
            const auto program = ProgramSession::current().programAt(bank, prog);
            if (program && wanted(*program))
                Add_Row(bank, prog);
        }
}

void List_Box_Class::Populate_Cat(qint64 category)
{
    populate([category](const VAV_Program &p) { return p.Cat() == category; });
}

void List_Box_Class::Populate_Arp()
{
    populate([](const VAV_Program &p) { return p.Arp_ON(); });
}

void List_Box_Class::Populate_Unison()
{
    populate([](const VAV_Program &p) { return p.is_Unison(); });
}

void List_Box_Class::setDefaultRowHeight(qint64 height)
{
    defaultRowHeight_ = qMax<qint64>(1, height);
    // Uniform rows are measured once: the new height is measured again.
    doItemsLayout();
}

void List_Box_Class::setRowCount(qint64 rows)
{
    while (count() > rows)
        delete takeItem(count() - 1);
    while (count() < rows)
        addItem(QString());
}

qint64 List_Box_Class::ListIndex() const
{
    const QList<QListWidgetItem *> rows = selectedItems();
    return rows.isEmpty() ? -1 : row(rows.front());
}

void List_Box_Class::setListindex(qint64 r)
{
    blocked_ = true;
    selectRow(r);
    blocked_ = false;
    RefreshMe();
}

void List_Box_Class::selectRow(qint64 r)
{
    if (r < 0 || r >= count()) {
        clearSelection();
        setCurrentItem(nullptr);
        return;
    }
    setCurrentRow(int(r), QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(int(r)));
}

void List_Box_Class::selectionMoved()
{
    const qint64 r = ListIndex();
    const bool moved = r != lastRow_;
    lastRow_ = r;
    if (blocked_ || !moved || r < 0 || count() == 0)
        return;
    emit ACTION(get_BankNo ? get_BankNo(r) : 0, get_ProgNo ? get_ProgNo(r) : r);
}

void List_Box_Class::RefreshMe()
{
    viewport()->update();
}

void List_Box_Class::RefreshRow(qint64 row)
{
    if (row < 0 || row >= count())
        return;
    viewport()->update(visualItemRect(item(int(row))));
}

qint64 List_Box_Class::RowFromXY(qint64 x, qint64 y) const
{
    // Rows are placed lazily; a question about them comes before the next paint.
    const_cast<List_Box_Class *>(this)->executeDelayedItemsLayout();
    const QPoint at = viewport()->mapFrom(this, QPoint(int(x), int(y)));
    // Rows scrolled out of view are not under the pointer.
    if (!viewport()->rect().contains(at))
        return -1;
    const QModelIndex index = indexAt(at);
    return index.isValid() ? index.row() : -1;
}

bool List_Box_Class::Press(qint64 x, qint64 y, bool contextual)
{
    const qint64 r = RowFromXY(x, y);
    if (r < 0)
        return false;
    const QRect cell = visualItemRect(item(int(r)));
    const QPoint at = viewport()->mapFrom(this, QPoint(int(x), int(y)));
    const qint64 cx = at.x() - cell.x();
    const qint64 cy = at.y() - cell.y();
    const qint64 bank = get_BankNo ? get_BankNo(r) : 0;
    const qint64 prog = get_ProgNo ? get_ProgNo(r) : r;
    if (contextual) {
        if (r != ListIndex())
            selectRow(r);
        emit Pop_Menu(bank, prog, cx, cy);
        return true;
    }
    if (cx > width() - 70 && cy > 20) {
        if (r != ListIndex())
            selectRow(r);
        emit Pop_Cat(bank, prog, cx, cy);
        return true;
    }
    return false;
}

void List_Box_Class::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = viewport()->mapTo(this, event->position().toPoint());
    const bool contextual = event->button() == Qt::RightButton ||
                            (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
    // A menu has run by the time Press returns: the press is over.
    if (Press(at.x(), at.y(), contextual))
        return;
    QListWidget::mousePressEvent(event);
}

bool List_Box_Class::event(QEvent *event)
{
    if (event->type() == QEvent::Paint && cellPaint_) {
        // The rows are laid out before anything is painted, as the view
        // itself does: the scroll bar may come or go.
        executeDelayedItemsLayout();
        if (paintRing())
            return true;
        // The rows cover the viewport; the frame and the scroll bars lie on
        // the list's own background, painted here around the viewport only:
        // four strips, each a plain rectangle fill. A fill of the whole list
        // clipped to the ring would go through the clip line by line, two
        // short spans on each of the list's thousands of lines.
        const QRect all = rect();
        const QRect rows = viewport()->geometry() & all;
        const QBrush &background = palette().brush(backgroundRole());
        QPainter p(this);
        if (rows.isEmpty()) {
            p.fillRect(all, background);
        } else {
            p.fillRect(QRect(all.left(), all.top(), all.width(), rows.top() - all.top()), background);
            p.fillRect(QRect(all.left(), rows.bottom() + 1, all.width(), all.bottom() - rows.bottom()),
                       background);
            p.fillRect(QRect(all.left(), rows.top(), rows.left() - all.left(), rows.height()), background);
            p.fillRect(QRect(rows.right() + 1, rows.top(), all.right() - rows.right(), rows.height()),
                       background);
        }
    }
    return QListWidget::event(event);
}

bool List_Box_Class::paintRing()
{
    const QRect all = rect();
    const QRect rows = viewport()->geometry() & all;
    const QBrush &background = palette().brush(backgroundRole());
    // A scroll area paints a corner of its own between transient bars.
    if (rows.isEmpty() || !background.isOpaque() ||
        style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, verticalScrollBar()))
        return false;
    QPainter p(this);
    // At 3x and beyond Qt puts the frame's lines a pixel apart depending on
    // where it is drawn, so a copied side would not match.
    const int ratio = int(wholePixelRatio(p, QPointF(0, 0)));
    if (ratio <= 0 || ratio > 2)
        return false;
    const QRect bands[4] = {
        QRect(all.left(), all.top(), all.width(), rows.top() - all.top()),
        QRect(all.left(), rows.bottom() + 1, all.width(), all.bottom() - rows.bottom()),
        QRect(all.left(), rows.top(), rows.left() - all.left(), rows.height()),
        QRect(rows.right() + 1, rows.top(), all.right() - rows.right(), rows.height()),
    };
    for (size_t i = 0; i < 4; ++i) {
        if (bands[i].isEmpty())
            continue;
        const QImage &picture = ringSide(i, bands[i], p, ratio);
        // Copied a few dozen lines at a time: Qt hands a copy of more lines
        // to its pool threads in small parts, which costs more than the
        // copy of a narrow side.
        constexpr int Lines = 88;
        for (int y = 0; y < picture.height(); y += Lines) {
            QImage part(picture.constScanLine(y), picture.width(), qMin(Lines, picture.height() - y),
                        picture.bytesPerLine(), picture.format());
            part.setDevicePixelRatio(ratio);
            drawPixelForPixel(p, bands[i].topLeft() + QPointF(0, y / qreal(ratio)), part);
        }
    }
    return true;
}

const QImage &List_Box_Class::ringSide(size_t which, const QRect &band, const QPainter &p, int ratio)
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    // Painted the way p paints: a widget painted into a picture of another
    // ratio (a grab, a render) is scaled by the painter rather than by its
    // device, and Qt places thin lines differently in the two cases.
    const qreal deviceRatio = p.device() ? p.device()->devicePixelRatio() : 1.0;
    const RingLook look{size(),
                        band,
                        ratio,
                        deviceRatio,
                        style(),
                        option.palette.cacheKey(),
                        option.palette.currentColorGroup(),
                        backgroundRole(),
                        option.state.toInt(),
                        option.direction,
                        option.lineWidth,
                        option.midLineWidth,
                        option.frameShape,
                        option.features.toInt()};
    RingSide &kept = ringSides_[which];
    if (!kept.picture.isNull() && kept.look == look)
        return kept.picture;
    QImage picture(band.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(deviceRatio);
    {
        QPainter g(&picture);
        g.scale(ratio / deviceRatio, ratio / deviceRatio);
        g.translate(-band.topLeft());
        g.fillRect(band, palette().brush(backgroundRole()));
        drawFrame(&g);
    }
    picture = picture.convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    kept = RingSide{look, std::move(picture)};
    return kept.picture;
}

void List_Box_Class::paintEvent(QPaintEvent *event)
{
    QListWidget::paintEvent(event);
    const QRect last = count() > 0 ? visualItemRect(item(count() - 1)) : QRect();
    const int top = last.isValid() ? last.bottom() + 1 : 0;
    const int h = viewport()->height() - top;
    if (h <= 0 || top >= viewport()->height())
        return;
    if (cellPaint_) {
        QPainter p(viewport());
        const QRect empty(0, top, viewport()->width(), h);
        p.fillRect(empty, palette().base());
        if (count() > 0) {
            p.translate(empty.topLeft());
            p.setClipRect(QRect(QPoint(0, 0), empty.size()));
            cellPaint_(p, count(), 0, empty.size());
        }
        return;
    }
    // The area below the last row is the host's too.
    if (!CellBackgroundPaint || count() == 0)
        return;
    QImage picture(viewport()->width(), h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter g(&picture);
        CellBackgroundPaint(g, count(), 0);
    }
    QPainter p(viewport());
    p.drawImage(QPoint(0, top), picture);
}

void List_Box_Class::startDrag(Qt::DropActions)
{
    const qint64 r = currentRow();
    DragItem dragged;
    if (!DragRow || !DragRow(dragged, r))
        return;
    auto *drag = new QDrag(this);
    auto *data = new QMimeData;
    data->setText(dragged.text);
    drag->setMimeData(data);
    if (DragPicture) {
        const QImage picture = DragPicture(dragged);
        if (!picture.isNull())
            drag->setPixmap(QPixmap::fromImage(picture));
    }
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    // Dropped on a list, outside every list or cancelled: the dragged
    // records go, so no later drop can write them.
    List_Module::dragEnded();
}

namespace
{
// The local path of the first file of a desktop drag, or empty.
QString droppedFile(const QMimeData *data)
{
    const QList<QUrl> urls = data->urls();
    return urls.isEmpty() ? QString() : urls.first().toLocalFile();
}
} // namespace

void List_Box_Class::dragEnterEvent(QDragEnterEvent *event)
{
    if (DropFile && !droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void List_Box_Class::dragMoveEvent(QDragMoveEvent *event)
{
    if (DropFile && !droppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
        return;
    }
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const QPoint at = viewport()->mapTo(this, event->position().toPoint());
    if (DragOver)
        DragOver(at.x(), at.y(), DragItem{event->mimeData()->text()});
    event->acceptProposedAction();
}

void List_Box_Class::dropEvent(QDropEvent *event)
{
    // A desktop file also carries its path as text; it is never a row.
    const QString file = DropFile ? droppedFile(event->mimeData()) : QString();
    if (!file.isEmpty()) {
        DropFile(file);
        event->acceptProposedAction();
        return;
    }
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // The target is the row under the drop point, or none: a drag-over
    // reported earlier may have been over another row.
    const DragItem item{event->mimeData()->text()};
    const QPoint at = viewport()->mapTo(this, event->position().toPoint());
    if (DragOver)
        DragOver(at.x(), at.y(), item);
    if (DropObject)
        DropObject(item);
    event->acceptProposedAction();
}
