/*
 * Supplies the behaviour and the widgets that the write dialogs share. A dialog fills itself
 * through its own Event_Activate, called both by showFilled and by each window activation.
 * WriteFields keeps the category number and its label in step, and WriteDialogParts builds the
 * labels and slot lists in one look.
 */
#include "transfer/ui/WriteDialog.h"

#include "model/BankNames.h"
#include "model/ModelHooks.h"
#include "model/PopupMenus.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableWidget>

WriteDialog::WriteDialog(QWidget *parent) : AboveAsking<QDialog>(parent)
{
    // Closing deletes the dialog, so a pointer to it must not be kept past done.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void WriteDialog::showFilled()
{
    show();
    raise();
    activateWindow();
    // The activation may already have filled the fields, so Event_Activate has to bear running
    // twice in a row.
    Event_Activate();
}

bool WriteDialog::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    return QDialog::event(event);
}

void WriteDialog::paintEvent(QPaintEvent *)
{
    // QColor::fromRgb ignores the alpha byte, so colours written with six digits come out opaque.
    QPainter(this).fillRect(rect(), QColor::fromRgb(0x0A0A0A));
}

void WriteFields::setCategory(qint64 category)
{
    categX = category;
    Categ->setText(ModelHooks::categoryLabel(category));
}

bool WriteFields::chooseCategory()
{
    const qint64 chosen = Declaration_Module::PopCatMenu(QStringLiteral("WR"), 0, 0);
    // Categories run from 0 to 25; a result outside that range counts as no choice and leaves the
    // number and the label as they were.
    if (chosen < 0 || chosen > 25)
        return false;
    setCategory(chosen);
    return true;
}

namespace WriteDialogParts
{

QFont pixelFont(const QString &family, int pixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel *label(QWidget *parent, const QString &text, QRect box, QRgb colour, bool bold)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(box);
    l->setFont(pixelFont(QStringLiteral("Helvetica"), 12, bold));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgb(colour));
    l->setPalette(p);
    return l;
}

QTableWidget *slotList(QWidget *parent, int columns)
{
    auto *t = new QTableWidget(0, columns, parent);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Pages that size a list to whole rows count on this fixed row height.
    t->verticalHeader()->setDefaultSectionSize(22);
    t->horizontalHeader()->setStretchLastSection(true);
    t->setShowGrid(false);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = t->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(0x161616));
    p.setColor(QPalette::Text, QColor::fromRgb(0xE6E6E6));
    p.setColor(QPalette::Highlight, QColor::fromRgb(0xFF9200));
    p.setColor(QPalette::HighlightedText, QColor::fromRgb(0x0A0A0A));
    t->setPalette(p);
    return t;
}

void listSlots(QTableWidget *list, const std::function<QString(int slot)> &name,
               const std::function<QString(int slot)> &category, qint64 current)
{
    // Dropping to no rows first discards the old items and the selection, so an out-of-range
    // current slot leaves nothing chosen. The list needs three columns for the items set below.
    list->setRowCount(0);
    list->setRowCount(128);
    for (int slot = 0; slot < 128; ++slot) {
        list->setItem(slot, 0, new QTableWidgetItem(Declaration_Module::FormatGroupProg(slot)));
        list->setItem(slot, 1, new QTableWidgetItem(name(slot)));
        list->setItem(slot, 2, new QTableWidgetItem(category(slot)));
    }
    // The current slot's number, whatever row was chosen before.
    if (current >= 0 && current < 128) {
        list->selectRow(int(current));
        list->scrollToItem(list->item(int(current), 0), QAbstractItemView::PositionAtCenter);
    }
}

} // namespace WriteDialogParts
