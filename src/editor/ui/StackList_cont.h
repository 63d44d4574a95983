#pragma once

#include "lists/drag_Class_Stk.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>

class CwkBut;
class Libraries;
class List_Box_Class;
class QPainter;
class STK_Program;

// A caption strip above a stack list: it paints nothing by itself, its host
// paints the bank name.
class CapLStrip : public QWidget
{
    Q_OBJECT
  public:
    CapLStrip(qint64 index, QWidget *parent);
    const qint64 Index;

  signals:
    void Paint(CapLStrip *strip, QPainter &g);

  protected:
    void paintEvent(QPaintEvent *event) override;
};

// The list of the stacks of one bank of the current stack mode beside the
// stack panel: a list and a caption strip for every bank of the mode (only
// the current bank's on view), buttons for the user banks and the
// "LIBRARIAN" button. A click on a row selects that stack on the instrument;
// the rows offer the stack command menu and the category menu, and two
// stacks are exchanged by dragging one onto the other.
class StackList_cont : public QWidget
{
    Q_OBJECT
  public:
    explicit StackList_cont(Libraries &libraries, QWidget *parent = nullptr);

    // The tag a stack dragged from this panel carries (CR-terminated).
    static const QString DragTag;
    // The banks of the split (4) or double (6) mode: the list indices in use.
    static constexpr int Banks = 6;

    // The lists side by side; nothing sets it.
    bool Expanded = false;

    // --- controls ---
    QTimer *TimerEX() { return &timerEX_; }
    CwkBut *BUT_LB() const { return butLB_; }
    CwkBut *BUT_B(int i) const { return butB_.at(size_t(i)); }
    List_Box_Class *ListSTK(int i) const { return listSTK_.at(size_t(i)); }
    CwkBut *BUT_VIEW() const { return butVIEW_; }
    CapLStrip *CapL(int i) const { return capL_.at(size_t(i)); }

    // --- handlers of the controls' events ---
    void TimerEX_Action();
    void BUT_LB_OpenMe();
    void BUT_LB_Changed();
    void BUT_B_OpenMe(CwkBut *button);
    void BUT_B_Changed(CwkBut *button);
    void ListSTK_OpenMe(List_Box_Class *list);
    void ListSTK_Pop_Menu(List_Box_Class *list, qint64 bank, qint64 stack, qint64 x, qint64 y);
    void ListSTK_Pop_Cat(List_Box_Class *list, qint64 bank, qint64 stack, qint64 x, qint64 y);
    qint64 ListSTK_get_BankNo(List_Box_Class *list, qint64 row) const;
    qint64 ListSTK_get_ProgNo(List_Box_Class *list, qint64 row) const;
    bool ListSTK_CellBackgroundPaint(List_Box_Class *list, QPainter &g, qint64 row, qint64 column);
    bool ListSTK_CellTextPaint(List_Box_Class *list, QPainter &g, qint64 row, qint64 column, qint64 x,
                               qint64 y);
    void ListSTK_ACTION(List_Box_Class *list, qint64 bank, qint64 stack);
    bool ListSTK_DragOver(List_Box_Class *list, qint64 x, qint64 y, const DragItem &item);
    bool ListSTK_DragRow(List_Box_Class *list, DragItem &item, qint64 row);
    void ListSTK_DropObject(List_Box_Class *list, const DragItem &item);
    void BUT_VIEW_OpenMe();
    void BUT_VIEW_Changed();
    void CapL_Paint(CapLStrip *strip, QPainter &g);

    // --- the panel's own operations ---
    void Event_Open();
    void Event_Activate();
    bool Event_KeyDown(const QString &key);
    void Event_Resized();
    void ResizeMe();
    // Buttons of the user banks of the current stack mode in one row.
    void Bank_Mode();
    // Redraws the list of a bank of the current mode, or only its row slot
    // (slot -1: every row); other numbers are no list.
    void UpdateStackList(qint64 bank, qint64 slot = -1);
    // Shows the current bank's list with the current stack selected.
    void set_List();

    // The stack a row of list i stands for in the current mode; null when none.
    static std::shared_ptr<const STK_Program> stackOf(qint64 bank, qint64 row);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

  private:
    // The stack library its menus copy to and paste from.
    Libraries &libraries_;
    void CreateControls();

    QTimer timerEX_;
    CwkBut *butLB_ = nullptr;
    std::array<CwkBut *, Banks> butB_{};
    std::array<List_Box_Class *, Banks> listSTK_{};
    CwkBut *butVIEW_ = nullptr;
    std::array<CapLStrip *, Banks> capL_{};
};

// The row of one stack in the stack lists (position, name, category, lower
// and upper program), painted into g whose device is the row's cell. Rows
// are drawn through this one function.
namespace StackListRows
{
void ROW_DRAW(const STK_Program &stack, QPainter &g, bool selected, qint64 mode, qint64 row);
// The picture that follows the pointer while stacks are dragged.
QImage dragPicture(const QStringList &names);
} // namespace StackListRows

// The command menu of a stack slot of the current stack mode.
namespace ModPop
{
// Pops the menu up at the mouse and carries out the chosen command.
void ProgBankStackMenu(Libraries &libraries, const QString &name, qint64 bank, qint64 slot);
} // namespace ModPop

// Connects the stack list beside the editor to the model's events, with the
// list as the connections' context: they end with the list.
void listenStackList(StackList_cont &list);
