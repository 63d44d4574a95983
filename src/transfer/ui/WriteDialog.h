#pragma once

#include "base/ui/AskingWindow.h"
#include "base/ui/SingleWindow.h"

#include <QDialog>
#include <QFont>
#include <QRect>
#include <QRgb>
#include <QString>
#include <QtGlobal>

#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;

// What the Write Program and the Write Stack dialogs do alike: a modal
// dialog on the display's black, refilled from the edit buffer on every
// activation, made afresh for every write. Each dialog keeps its own fields,
// destinations and write.
class WriteDialog : public AboveAsking<QDialog>
{
    Q_OBJECT
  public:
    // Refills the fields from the edit buffer and the current place.
    virtual void Event_Activate() = 0;

  protected:
    explicit WriteDialog(QWidget *parent);
    // Shows the dialog in front and fills it now as well: a platform without
    // activations still shows data.
    void showFilled();

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

// The single write dialog of its kind: closing it forgets it, so the next
// write makes a fresh one.
template <class T> class WriteDialogOf : public WriteDialog, public SingleWindow<T>
{
  protected:
    using WriteDialog::WriteDialog;

    void done(int result) override
    {
        this->forgetInstance();
        QDialog::done(result);
    }
};

// The fields of every write page: the new name, the category chosen from
// the category menu, and their captions.
struct WriteFields {
    qint64 categX = 0;
    QLineEdit *sper = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Categ11 = nullptr;
    QLabel *Categ = nullptr;
    QLabel *Label1 = nullptr;

    // The category the write gives, named by the label.
    void setCategory(qint64 category);
    // The category menu at the mouse; a choice sets the category.
    void Categ_MouseDown() { chooseCategory(); }
    // The same; true when a category was chosen.
    bool chooseCategory();
};

// The pieces both dialogs are built from.
namespace WriteDialogParts
{

QFont pixelFont(const QString &family, int pixels, bool bold = false);
QLabel *label(QWidget *parent, const QString &text, QRect box, QRgb colour, bool bold = false);
// A list of the display's look: dark rows of 22 pixels, one row chosen at a
// time, no header, no grid.
QTableWidget *slotList(QWidget *parent, int columns);
// Lists the 128 slots of a bank (their number, name and category) and
// chooses the current slot's row, centred.
void listSlots(QTableWidget *list, const std::function<QString(int slot)> &name,
               const std::function<QString(int slot)> &category, qint64 current);

} // namespace WriteDialogParts
