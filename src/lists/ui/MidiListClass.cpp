/*
 * Shows a numbered list of MIDI ports, input or output, and raises Change when the selection moves
 * or the selected row is pressed again. Names and count come from the current MidiSession through
 * fill, which rebuilds the rows and the parallel PortName list together. A delegate hands each
 * cell back to the list's ROW_DRAW, which reads the name from PortName by row, so both must stay
 * in step.
 */
#include "lists/ui/MidiListClass.h"

#include "midi/MIDI_Module.h"
#include "model/ui/ProgramRows.h"

#include <QFont>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace
{

class PortRow : public QStyledItemDelegate
{
  public:
    explicit PortRow(MidiListClass *list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return QSize(1, 22); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        // ROW_DRAW works from (0, 0), so the origin moves to the row first and the clip is then
        // given in row coordinates.
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(0, 0, option.rect.width(), option.rect.height()));
        list_->ROW_DRAW(option.state & QStyle::State_Selected, index.row(), *painter, option.rect.width(),
                        option.rect.height());
        painter->restore();
    }

  private:
    MidiListClass *list_;
};

} // namespace

MidiListClass::MidiListClass(QWidget *parent) : QListWidget(parent)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(12);
    setFont(f);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(false);
    setUniformItemSizes(true);
    setItemDelegate(new PortRow(this));
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    connect(this, &QListWidget::itemSelectionChanged, this, &MidiListClass::Change);
}

void MidiListClass::fill(const QStringList &names, qint64 count)
{
    clear();
    PortName.clear();
    // Names are read from entry 1 on: with a count of 2, rows 0 and 1 show entries 1 and 2. A
    // missing entry gives an empty name.
    for (qint64 r = 0; r < count; ++r)
        add_Row(names.value(r + 1));
}

void MidiListClass::add_Row(const QString &name)
{
    PortName.append(name);
    // Constructing the item with the list as parent appends it and makes the list its owner.
    auto *item = new QListWidgetItem(name, this);
    item->setSizeHint(QSize(0, 22));
    item->setToolTip(name);
}

void MidiListClass::ROW_DRAW(bool selected, qint64 row, QPainter &g, int w, int h) const
{
    QColor number;
    if (selected) {
        g.fillRect(QRect(0, 0, w, h), QColor(0xB3A439));
        number = QColor(0xF0C646);
    } else {
        const QImage face = ProgramRows::rowPicture(QStringLiteral("MoLCD_sm"), h);
        g.drawImage(QRect(0, 0, w, h), face, QRect(0, 0, qMin(240, face.width()), h));
        number = QColor(0xECB613);
    }
    QFont f = font();
    f.setBold(false);
    f.setPixelSize(12);
    g.setFont(f);
    g.setPen(number);
    g.drawText(4, 15, QString::number(row + 1));
    g.setPen(QColor(0xFFFFFF));
    // The name starts at 30, right of the number, and stops 4 pixels before the edge: a width of
    // 200 leaves 166. Longer names lose their middle.
    g.drawText(QRect(30, 0, qMax(0, w - 34), h), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(f).elidedText(PortName.value(row), Qt::ElideMiddle, qMax(0, w - 34)));
    g.setPen(QColor(0x8F8F8F));
    g.drawLine(0, h - 1, w, h - 1);
}

void MidiListClass::Set_Ports_In()
{
    fill(MidiSession::current().ports.MIDIPORT_IN_NAME, MidiSession::current().ports.MIDIPORT_IN_COUNT);
}

void MidiListClass::Set_Ports_Out()
{
    fill(MidiSession::current().ports.MIDIPORT_OUT_NAME, MidiSession::current().ports.MIDIPORT_OUT_COUNT);
}

void MidiListClass::mousePressEvent(QMouseEvent *event)
{
    const int before = selectedRow();
    const int pressed = indexAt(event->position().toPoint()).row();
    QListWidget::mousePressEvent(event);
    // Pressing the selected row again changes no selection, so Change is raised by hand. If the
    // press did change the selection, the connected signal has already raised it.
    if (event->button() == Qt::LeftButton && pressed >= 0 && pressed == before && selectedRow() == before)
        emit Change();
}

int MidiListClass::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void MidiListClass::selectRow(int row)
{
    // An index outside the list deselects everything. Unlike a silent setter, either path raises
    // Change when the selection differs.
    if (row < 0 || row >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}
