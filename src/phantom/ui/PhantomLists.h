#pragma once

#include <QPoint>
#include <QString>
#include <QTreeWidget>
#include <QtGlobal>

#include "base/Hook.h"

class PhantomClass;

// The list of phantom banks (or, as the factory list, of factory banks):
// "1." and the name, on the display picture; the selected row blue. The
// phantom list fills itself from the store and hands a choice and an edited
// name to it; the factory list is filled by its panel.
class PhantomBankListClass : public QTreeWidget
{
    Q_OBJECT
  public:
    static constexpr int RowHeight = 22;

    // store: the phantom store the list shows and changes; none (null) when
    // the run has no store.
    PhantomBankListClass(PhantomClass *store, bool factory, QWidget *parent = nullptr);

    bool factory() const { return factory_; }
    PhantomClass *store() const { return store_; }
    // The selected row, -1 for none.
    qint64 selectedRow() const;
    void selectRow(qint64 row);
    // The phantom list: one row a bank of the store, the store's bank selected.
    void refill();
    // The name cell of the selected row becomes editable.
    void DoubleClick();

    qint64 Lastrow = 0;

  signals:
    // The user chose a row (not when the list follows the store).
    void rowChosen(qint64 row);

  private:
    void followSelection();
    void nameEdited(QTreeWidgetItem *item, int column);

    bool factory_;
    bool filling_ = false;
    PhantomClass *const store_;
};

// The 128 programs of the shown bank: slot, name, category and a send icon.
// A click on the icon sends the program; on the category, the category menu;
// a contextual click opens the program pop-up menu; a double-click renames.
class PhantomProgListClass : public QTreeWidget
{
    Q_OBJECT
  public:
    static constexpr int RowHeight = 22;

    // The Phantom Banks panel's list, or the Write Program dialog's choice of
    // a destination slot: slot, name and category, one row at a time, no
    // sending, renaming, menu or drag.
    enum Mode { Panel, Destination };
    // store: the phantom store whose work programs the list shows; none
    // (null) when the run has no store.
    explicit PhantomProgListClass(PhantomClass *store, QWidget *parent = nullptr);
    PhantomProgListClass(PhantomClass *store, Mode mode, QWidget *parent);

    PhantomClass *store() const { return store_; }

    // What the list asks of the floors above it.
    struct Hooks {
        // A drag of the selected rows of the list's store (none: null)
        // starts at row: the drag's tag, empty when there is nothing to drag.
        Hook<QString(PhantomClass *store, const QList<int> &rows, qint64 row)> dragRows{
            "PhantomProgListClass::dragRows"};
        // Programs dragged from a list were dropped here (the destination row
        // noted first), into the list's store; true when taken.
        Hook<bool(PhantomClass *store, const QString &tag)> dropped{"PhantomProgListClass::dropped", false};
        // The destination row of a drag over the list.
        Hook<void(qint64 row)> dragOver{"PhantomProgListClass::dragOver"};
    };
    static Hooks &hooks();

    // Every row from the store's work programs, the store's rows selected.
    void refill();
    void refillRow(int row);
    // A click on a cell: false when the list goes on to handle it.
    bool CellClick(int row, int column);
    // The pop-up menu of the selected programs at a screen position.
    void showMenu(const QPoint &screenPos);
    void DoubleClick();

    qint64 Lastrow = 0;

  signals:
    void updateStatus(const QString &text);

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

  private:
    void followSelection();
    void pushSelection();
    void nameEdited(QTreeWidgetItem *item, int column);

    bool filling_ = false;
    Mode mode_ = Panel;
    PhantomClass *const store_;
};
