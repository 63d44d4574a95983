#pragma once

#include "lists/ui/List_Box_Class.h"

#include <QStringList>
#include <QVector>
#include <QtGlobal>

class QKeyEvent;
class QMouseEvent;

// What the bank and library lists of the two managers do alike with the
// rows the user chose: several rows at once, read in row order; a right
// click (or a Meta-click) on a row outside the choice chooses that row and
// opens the list's menu on it; a double click renames.
class ChosenRowsList : public List_Box_Class
{
    Q_OBJECT
  public:
    explicit ChosenRowsList(QWidget *parent = nullptr);

    // The selected rows, ascending; empty when none.
    QVector<qint64> get_Selected() const;
    // True for a row the list does not hold.
    bool notAsserted(qint64 row) const;
    // The context menu at x, y of the list; false when it showed none.
    virtual bool PopUp(qint64 x, qint64 y) = 0;

  protected:
    // The first chosen row, -1 for none.
    qint64 firstChosen() const;
    virtual void renameChosen() = 0;
    // A left press on a row that the list itself answers; true when it did.
    virtual bool pressRow(QMouseEvent *event);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// The 128 slots of a program or stack bank: the menu of Copy, Paste, Rename
// and Initialize acts on the chosen rows, after the first of them became the
// current slot. Only a choice of one row chooses its slot: rows added to the
// choice or taken away from it with Shift or Ctrl, by a click or an arrow
// key, choose no slot, also when one row is left.
class BankRowsList : public ChosenRowsList
{
    Q_OBJECT
  public:
    explicit BankRowsList(QWidget *parent = nullptr);

    // Nothing without a chosen row.
    bool PopUp(qint64 x, qint64 y) override;
    virtual QStringList menuTexts() const = 0;
    virtual void EXE_CopyFromBank() = 0;
    virtual void EXE_PasteToBank() = 0;
    virtual void EXE_RenameProgram() = 0;
    virtual void EXE_InitializeInBank() = 0;

  protected:
    // Makes the row the current slot unless it is already.
    virtual void makeCurrent(qint64 row) = 0;
    // The user chose this row alone: it becomes the current slot.
    virtual void chooseRow(qint64 row) = 0;
    void renameChosen() override { EXE_RenameProgram(); }
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void onSelection();
    // Shift or Ctrl held on the click or key that changes the selection:
    // it adds rows to the chosen ones or takes rows away.
    bool extending_ = false;
    // How many rows were chosen before the selection changed.
    qsizetype chosenBefore_ = 0;
};
