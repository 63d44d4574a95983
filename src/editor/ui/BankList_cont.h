#pragma once

#include "base/Hook.h"
#include "lists/drag_Class_Stk.h"

#include <QString>
#include <QWidget>

#include <array>

class Libraries;
class List_Box_Class;
class QPainter;

// The program banks side by side in the bank area of the main window: one
// list of 128 rows per bank, 270 pixels apart and titled with the bank's
// short name. The rows keep no program: row r of list b is drawn from the
// editor's bank b, slot r, each time it is painted. A click selects that
// program on the instrument for the layer in use; a contextual click opens
// the program's command menu, a click at a row's lower right end its
// category menu; a row dragged onto another slot exchanges the two programs,
// and programs dragged from the other program lists replace slots.
class BankList_cont : public QWidget
{
    Q_OBJECT
  public:
    explicit BankList_cont(Libraries &libraries, QWidget *parent = nullptr);

    static constexpr int Lists = 24;
    // Lists placed and refreshed when the panel opens; lists 6 on lie left of
    // the panel's origin and are never seen.
    static constexpr int PlacedLists = 20;
    static constexpr int ListSpacing = 270;
    static constexpr int ListWidth = 260;
    // The drags of these lists carry this text.
    static const QString &DragTag();

    // A file dragged from the desktop onto one of the bank lists: its path.
    static Hook<void(const QString &path)> &dropAllDataFile();

    // The highest list index whose title is painted.
    qint64 numOfBanks = 0;

    List_Box_Class *PgGrid(qint64 index) const;

    // --- handlers of the lists' events ---
    void PgGrid_OpenMe(List_Box_Class *list);
    qint64 PgGrid_get_BankNo(List_Box_Class *list, qint64 row) const;
    qint64 PgGrid_get_ProgNo(List_Box_Class *list, qint64 row) const;
    void PgGrid_ACTION(List_Box_Class *list, qint64 bank, qint64 program);
    void PgGrid_Pop_Menu(List_Box_Class *list, qint64 bank, qint64 program, qint64 x, qint64 y);
    void PgGrid_Pop_Cat(List_Box_Class *list, qint64 bank, qint64 program, qint64 x, qint64 y);
    bool PgGrid_CellBackgroundPaint(List_Box_Class *list, QPainter &g, qint64 row, qint64 column);
    bool PgGrid_CellTextPaint(List_Box_Class *list, QPainter &g, qint64 row, qint64 column, qint64 x,
                              qint64 y);
    bool PgGrid_DragOver(List_Box_Class *list, qint64 x, qint64 y, const DragItem &item);
    bool PgGrid_DragRow(List_Box_Class *list, DragItem &item, qint64 row);
    void PgGrid_DropObject(List_Box_Class *list, const DragItem &item);

    // --- the panel's own events ---
    void Event_Open();
    void Event_Activate();
    bool Event_KeyDown(const QString &key);
    void Event_Resized();

    // Redraws a bank's list, or one row of it (slot -1: every row).
    void UpdateProgramBank(qint64 bank, qint64 slot = -1);
    // Selects the current program of the layer in use in its bank's list and
    // clears the other visible lists, raising no selection.
    void followSelection();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    // The program library its menus copy to and paste from.
    Libraries &libraries_;
    void CreateControls();
    // Draws row of list in the look of the list's row height.
    void drawRow(List_Box_Class *list, QPainter &g, qint64 row, bool selected);

    std::array<List_Box_Class *, Lists> pgGrid_{};
};

// Connects the panel to the model's events with the panel as the
// connections' context: a changed slot repaints its row, a new selection
// moves the lists' selection.
void listenBankLists(BankList_cont &panel);
