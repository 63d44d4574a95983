#pragma once

#include <QWidget>

#include "base/ui/SingleWindow.h"

class CwkBut;
class FltGridCont;
class QCheckBox;

// The "Filter Templates" window: whole programs kept for their FILTER
// parameter group, filled from the edit buffer, the program banks, a
// template file or the FILTER group clipboard, and applied to the edit
// buffer with SEND or, with Auto Send on, by choosing a row. The list lives
// for the whole run and, between runs, in "vaz8fltlib.ini".
class Flt_Lib_Win : public QWidget, public SingleWindow<Flt_Lib_Win>
{
    Q_OBJECT
    friend class SingleWindow<Flt_Lib_Win>;

  public:
    // The FILTER parameter group.
    static constexpr qint64 FilterGroup = 5;

    bool AutoSend = false;

    CwkBut *ButLoad = nullptr;
    CwkBut *ButAdd = nullptr;
    CwkBut *ButEdit = nullptr;
    CwkBut *ButSave = nullptr;
    QCheckBox *CheckAuto = nullptr;
    FltGridCont *FltGrid = nullptr;
    CwkBut *ButSend = nullptr;

    // Shows the window, made with the stored templates on first use.
    static void showWindow();
    // Applies the selected template's FILTER group to the edit buffer.
    void Send_Flt();
    void ResizeMe();
    void PreLoad_Lib();
    // Writes the whole list to "vaz8fltlib.ini"; false when that failed.
    bool PreSave_Lib();
    static QString storePath();

    void ButLoad_PopMenu(qint64 index);
    void ButEdit_PopMenu(qint64 index);
    void ButAdd_Changed();
    void ButSave_Changed();
    void CheckAuto_Action();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    Flt_Lib_Win();
    void addBank(qint64 bank);
};
