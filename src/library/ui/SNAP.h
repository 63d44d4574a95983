#pragma once

#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include "base/ui/SingleWindow.h"
#include <functional>

#include "base/Hook.h"

class Libraries;
class QLabel;
class QPushButton;
class QTableWidget;
class QTimer;

// The "Snapshots" window: the run's snapshot list, auditioned, put back into
// the edit buffer, renamed, copied to and pasted from the program copy
// buffer, saved to and loaded from a program library file. One instance;
// closing it only hides it, so the list and its rows stay for the next show.
class SNAP : public QWidget, public SingleWindow<SNAP>
{
    Q_OBJECT
    friend class SingleWindow<SNAP>;

  public:
    // Brings the main window to the front after "Edit" (set by the wiring).
    static Hook<void()> &showMainWindow();

    QTableWidget *SnGrid;
    QPushButton *PushFile;
    QLabel *Stat;
    QPushButton *PushEdit;
    QPushButton *PushSend;
    QTimer *TimerStat;

    qint64 lastrow = 0;
    qint64 CurSnap = -1;

    // row: the grid row (= snapshot number - 1); contextual: a right click.
    // Returns whether the click was handled (the selection then stays).
    bool SnGrid_CellClick(qint64 row, qint64 column, bool contextual);
    void SnGrid_Change();
    void SnGrid_DoubleClick();
    void SnGrid_CellTextChange(qint64 row, qint64 column, const QString &text);
    // The three captions of the contextual menu about CurSnap, or nothing
    // when CurSnap names no snapshot.
    QStringList SnGrid_ConstructContextualMenu() const;
    void SnGrid_ContextualMenuAction(qint64 tag);
    void PushEdit_Action();
    void PushSend_Action();
    void PushFile_Action();
    void TimerStat_Action();
    void SendOne();
    void RenameOne(const QString &name);
    // Refills the three text cells of row i from snapshot i.
    void SnapList(qint64 row);
    void mnuCopy();
    void mnuPaste();
    void mnuRename();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    explicit SNAP(Libraries &libraries);
    // Rows follow the list: one row a snapshot, every row refilled.
    void fillRows();
    void ResizeMe();
    void showContextMenu(const QPoint &pos);
    bool valid(qint64 snap) const;
    qint64 selectedRow() const;
    bool filling_ = false;
    // The snapshot list and the program library the window works on.
    Libraries &libraries_;
};
