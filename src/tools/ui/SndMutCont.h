#pragma once

#include <QRect>

#include <map>

#include "base/ui/SingleWindow.h"
#include "tools/ui/ToolPanel.h"

class ArrowButton;
class CwkBut;
class CwkGridCont;
class GenFilters_cont;
class LedCheckClass;
class PadControl;
class List_Box_Class;
class QPainter;
class VAV_Program;

// The sound generator: two parents picked from banks, the arpeggiator
// programs or a category, one hundred offspring bred from them by Mix,
// Morph, Mutate or Random, each chosen parent or offspring heard at once on
// the instrument, and the offspring worth keeping gathered in the Top
// Offspring list. One panel for the run, shown as one of the editor's views.
class SndMutCont : public ToolPanel, public SingleWindow<SndMutCont>
{
    Q_OBJECT
    friend class SingleWindow<SndMutCont>;

  public:
    static constexpr int DesignWidth = 1147;
    static constexpr int DesignHeight = 660;
    static constexpr QRgb Background = 0x202223;

    bool Loaded = false;
    // The row last chosen in The Kids.
    qint64 kdrow = 0;

    List_Box_Class *List_Top = nullptr;
    List_Box_Class *List_Kids = nullptr;
    GenFilters_cont *GFT = nullptr;
    CwkGridCont *PrGM = nullptr;
    CwkGridCont *PrGD = nullptr;
    CwkBut *BUT_CT = nullptr;
    ArrowButton *AButton = nullptr;
    LedCheckClass *AutoX = nullptr;
    PadControl *PadC = nullptr;
    // The members of the button rows by index; none for an index without one.
    CwkBut *BUT_M(qint64 index) const;
    CwkBut *BUT_D(qint64 index) const;
    CwkBut *ButGen(qint64 index) const;

    // The first showing: both grids list the first bank, no parent chosen.
    void OpenMe();
    // Breeds with method 0 to 3 from the two chosen parents and lists the offspring.
    void Generate(qint64 method);
    void setSize();
    // Appends a copy of program to the Top Offspring list; always False.
    bool AddToTopOf(const VAV_Program &program);
    // "Clear".
    void BUT_CT_Changed();
    // The arrow: the offspring last chosen goes to the Top Offspring list.
    void AButton_Action();
    // Sends program to the instrument's edit buffer while Auto Audition is on.
    void audition(const VAV_Program &program);

    // The cell painters of the two lists; dark tells the appearance.
    static void Lib_CellBack(QPainter &g, bool dark);
    static QColor Kid_CellText(qint64 row, qint64 selectionIndex, qint64 column, bool dark);
    static QColor Top_CellText(qint64 row, qint64 selectionIndex, qint64 column, bool dark);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void fitToHeight() override { setSize(); }

  private:
    SndMutCont();
    // The steps of making the panel, in order.
    void makeOffspringLists();
    void makeSourceAndMethodButtons();
    void makeSideControls();
    void openControls();
    CwkBut *addMember(std::map<qint64, CwkBut *> &row, const char *name, qint64 index, QRect bounds);
    // A source button of a parent's row: bank index, left and width.
    void addSourceButton(std::map<qint64, CwkBut *> &row, const char *name, int top, qint64 index, int left,
                         int width, CwkGridCont *const *grid);
    void sourceChosen(CwkGridCont *grid, qint64 index);
    void parentChosen(CwkGridCont *grid, qint64 row);
    // Sets the Top Offspring list from the kept offspring.
    void showTopOffspring();

    std::map<qint64, CwkBut *> butM_;
    std::map<qint64, CwkBut *> butD_;
    std::map<qint64, CwkBut *> butGen_;
};
