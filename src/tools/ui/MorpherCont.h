#pragma once

#include <QRect>
#include <QTimer>

#include <map>

#include "base/ui/SingleWindow.h"
#include "tools/ui/ToolPanel.h"

class CwkBut;
class CwkGridCont;
class GenFilters_cont;
class LedCheckClass;
class LscrollClass;
class MorphScreenClass;
class PadControl;
class QLabel;

// The morpher: two stored programs as the ends of a morph, the 101 steps
// between them, a slider that picks the step heard on the instrument once
// it has rested for 100 ms, a graph of every morphed parameter in both ends
// and in the chosen step, and the exclusion panel that keeps parameters out
// of the morph. One panel for the run, shown as one of the editor's views.
class MorpherCont : public ToolPanel, public SingleWindow<MorpherCont>
{
    Q_OBJECT
    friend class SingleWindow<MorpherCont>;

  public:
    static constexpr int DesignWidth = 1000;
    static constexpr int DesignHeight = 632;
    static constexpr QRgb Background = 0x202223;

    // The slider value the send timer was last started for; -1 makes the
    // next value count as new.
    qint64 SlidTag = 0;
    bool Loaded = false;

    GenFilters_cont *GFT = nullptr;
    LscrollClass *SCR = nullptr;
    CwkGridCont *PrGA = nullptr;
    CwkGridCont *PrGB = nullptr;
    LedCheckClass *ResetMBut = nullptr;
    LedCheckClass *ResetDBut = nullptr;
    QLabel *mLabelT = nullptr;
    QLabel *mLabelM = nullptr;
    QLabel *mLabelB = nullptr;
    MorphScreenClass *Morph_Screen = nullptr;
    PadControl *PadC = nullptr;
    QTimer TimerMF;
    CwkBut *BUT_A(qint64 index) const;
    CwkBut *BUT_B(qint64 index) const;

    // The first showing: the start pair, the slider at 41 % and the graph.
    void OpenMe();
    void SetSize();
    // Takes the chosen rows as the two ends, morphs and restates the slider.
    void SetPrograms(qint64 position);
    void SetMorphPreset(qint64 bankA, qint64 rowA, qint64 bankB, qint64 rowB, qint64 percent,
                        qint64 padPreset);
    // Shows the exclusions a settings file brought and morphs with them.
    void LoadPref();
    void TimerMF_Action();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void fitToHeight() override { SetSize(); }

  private:
    MorpherCont();
    // The steps of making the panel.
    void makeFiltersAndScroll();
    void addBankButton(std::map<qint64, CwkBut *> &row, const char *name, qint64 index, QRect bounds,
                       CwkGridCont *const *grid);
    void makeResetBoxesAndLabels();
    void openControls();
    void SCR_Changed();
    void qSv_Change();
    void endChosen(bool first);
    void drawGraph();

    std::map<qint64, CwkBut *> butA_;
    std::map<qint64, CwkBut *> butB_;
    // While the panel sets itself up with a start pair the user chose not to
    // hear, the morph is shown but not sent: only the user's own moves then
    // replace the edit buffer.
    int quiet_ = 0;
};
