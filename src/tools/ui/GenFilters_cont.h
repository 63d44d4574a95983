#pragma once

#include <QTableWidget>
#include <QWidget>

#include <map>
#include <memory>

class CwkBut;
class GeneratParClass;
class LedCheckClass;
class LscrollClass;

// The parameter grid of the exclusion panel: number, exclusion check and
// caption of every row of the engine's list, at a fixed row height, without
// scroll bars or headings of its own (the panel's drawn bar scrolls it).
class ParamGrid : public QTableWidget
{
    Q_OBJECT
  public:
    static constexpr int RowHeight = 18;

    explicit ParamGrid(QWidget *parent = nullptr);

    // The selected row, -1 for none.
    qint64 ListIndex() const;
    bool CellCheck(qint64 row) const;
    void setCellCheck(qint64 row, bool checked);
    // The first visible row.
    qint64 ScrollPosition() const;
    int sizeHintForRow(int) const override { return RowHeight; }
    // The largest height up to height that shows whole rows only (one at
    // least): a row cut at the bottom edge would be half a parameter.
    int wholeRowsHeight(int height) const;

  signals:
    // A click on a cell before the grid's own handling; row -1 below the last row.
    void CellClick(qint64 row, qint64 column);
    // A check of column 1 changed, by the user or by code.
    void CellAction(qint64 row, qint64 column);
    void MouseWheel();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

// The parameter exclusion panel of the sound generator and the morpher: one
// check per row of its engine's list, group boxes that exclude a whole
// parameter group, "Reset All", "Add to Lib" and "Write". The engine's flag
// blocks are the only store; the grid and the boxes show them.
class GenFilters_cont : public QWidget
{
    Q_OBJECT
  public:
    static constexpr qint64 DesignWidth = 387;
    static constexpr qint64 DesignHeight = 569;

    GenFilters_cont(std::shared_ptr<GeneratParClass> engine, QWidget *parent = nullptr);

    GeneratParClass *GEN_OBJ;
    ParamGrid *PPGrid = nullptr;
    LscrollClass *LS = nullptr;
    CwkBut *ResetBut = nullptr;
    CwkBut *BUT_ADD = nullptr;
    CwkBut *BUT_WRITE = nullptr;
    // The group box of an index (0 to 16 and 100); none for any other.
    LedCheckClass *EXCLF(qint64 index) const;

    // Runs once, after the host has connected the panel's events: places the
    // group boxes, fills the grid and links the scroll bar.
    void Event_Open();
    void SetParGrid();
    void ResizeMe(qint64 height);
    void ExcludeParameters(qint64 box, qint64 key, bool exclude);
    // Shows the engine's flags after its settings file was read.
    void LoadPref();
    // "Reset All".
    void ResetBut_Changed();

  signals:
    void OpenMe();
    void Changed();

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void PPGrid_CellAction(qint64 row, qint64 column);
    void PPGrid_CellClick(qint64 row, qint64 column);
    void EXCLF_Clicked(LedCheckClass *box, qint64 index);
    void BUT_ADD_Changed();
    void BUT_WRITE_Changed();

    std::shared_ptr<GeneratParClass> engine_;
    std::map<qint64, LedCheckClass *> boxes_;
    bool opened_ = false;
};
