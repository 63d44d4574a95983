/*
 * Builds the labels, bank buttons and bank listing that the loader window places, and measures the
 * name column of its summary. The listing is an ordinary table whose cells are painted by a
 * delegate of its own, which asks the table for its current row, font and highlight colour. The
 * functions keep no state; the parent widget owns what they create.
 */
#include "transfer/ui/PstLoaderParts.h"

#include "model/BankNames.h"
#include "transfer/StagedBanks.h"

#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace PstLoaderParts
{

namespace
{

constexpr int RowHeight = 18;

QColor columnColour(int column)
{
    switch (column) {
    case 0:
        return QColor::fromRgb(0xB58B0F);
    case 1:
        return QColor::fromRgb(0x0AD2F5);
    default:
        return QColor::fromRgb(0x6098D7);
    }
}

// Paints a cell completely, without calling the base class, so the style adds no focus frame or
// selection of its own.
class ListingCell : public QStyledItemDelegate
{
  public:
    explicit ListingCell(QTableWidget *list) : QStyledItemDelegate(list), list_(list) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QRect cell = option.rect;
        // The painter is shared with the other cells, so its pen and font are put back afterwards.
        painter->save();
        painter->fillRect(cell, Qt::black);
        // The current row counts as chosen in all its columns, selected or not. With no current
        // cell currentRow() is -1, which matches no row.
        const bool chosen =
            option.state.testFlag(QStyle::State_Selected) || index.row() == list_->currentRow();
        if (chosen)
            painter->fillRect(cell, list_->palette().color(QPalette::Highlight));
        painter->setPen(chosen ? QColor(Qt::black) : columnColour(index.column()));
        painter->setFont(list_->font());
        painter->drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                          index.data(Qt::DisplayRole).toString());
        painter->restore();
    }

  private:
    QTableWidget *list_;
};

} // namespace

QLabel *label(QWidget *parent, const QString &text, const QRect &place, bool centred)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setPixelSize(11);
    l->setFont(f);
    l->setGeometry(place);
    if (centred)
        l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton *bankButton(QWidget *parent, const QString &caption, const QPoint &at)
{
    auto *b = new QPushButton(caption, parent);
    QFont f = b->font();
    f.setPixelSize(11);
    b->setFont(f);
    b->setCheckable(true);
    // Without focus the buttons leave key presses to the window; a focused button would take the
    // space bar as a click.
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(at.x(), at.y(), 90, RowHeight);
    return b;
}

QTableWidget *bankListing(QWidget *parent)
{
    auto *list = new QTableWidget(0, 3, parent);
    list->setGeometry(ListLeft, ListTop, ListWidth, 465);
    list->setHorizontalHeaderLabels(
        {QStringLiteral("No."), QStringLiteral("Program"), QStringLiteral("Category")});
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    list->setFont(f);
    list->verticalHeader()->hide();
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A style's own minimum may exceed 18 pixels, so the minimum is lowered along with the
    // default.
    list->verticalHeader()->setMinimumSectionSize(RowHeight);
    list->verticalHeader()->setDefaultSectionSize(RowHeight);
    // A heading click never sorts the listing.
    list->horizontalHeader()->setSectionsClickable(false);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The three widths add up to 470, the same as ListWidth, and the sections are fixed.
    list->setColumnWidth(0, 170);
    list->setColumnWidth(1, 160);
    list->setColumnWidth(2, 140);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setShowGrid(false);
    list->setWordWrap(false);
    // The table does not take ownership of a delegate; making the table its parent gets it deleted
    // in time.
    list->setItemDelegate(new ListingCell(list));
    QPalette p = list->palette();
    // Blackens the area that no cell covers, which the delegate never paints.
    p.setColor(QPalette::Base, Qt::black);
    list->setPalette(p);
    list->hide();
    return list;
}

int summaryNameWidth(const QWidget &list)
{
    // The cell draws its text 4 pixels in from either side.
    constexpr int Margins = 8 + 4;
    const QFontMetrics metrics(list.font());
    // Measures the names of all banks, staged or not, so the column keeps its width from load to
    // load. A widest name of 100 pixels gives 112.
    int widest = 0;
    auto take = [&](const QString &name) { widest = qMax(widest, metrics.horizontalAdvance(name)); };
    for (int b = 0; b < StagedBanks::ProgramButtons; ++b)
        take(QStringLiteral("Bank: ") + Declaration_Module::BankProgName(b));
    for (int b = 0; b < StagedBanks::SplitButtons; ++b)
        take(Declaration_Module::BankStackName(true, b));
    for (int b = 0; b < StagedBanks::DoubleButtons; ++b)
        take(Declaration_Module::BankStackName(false, b));
    return widest + Margins;
}

} // namespace PstLoaderParts
