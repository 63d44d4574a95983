#pragma once

#include <QPointer>
#include <QWidget>

#include "base/Hook.h"

class BankList_cont;
class Libraries;
class CatBankCont;
class CwkBut;
class HorScrollClass;

// The bank area of the main window, shown in place of the program editor:
// a row of buttons and a scroll bar along its top, and below them either the
// program banks side by side or the category browser. The scroll bar puts a
// chosen bank's list at the left edge; "View" chooses the rows' look of
// every program list; "LIBRARIAN", "PHANTOM" and "SEARCH" open their windows.
class PRBK_cont : public QWidget
{
    Q_OBJECT
  public:
    explicit PRBK_cont(Libraries &libraries, QWidget *parent = nullptr);

    // The one panel, made on first use; its bank lists' menus copy to and
    // paste from these libraries (only used when it is made).
    static PRBK_cont &instance(Libraries &libraries);
    static bool exists();
    static void destroyInstance();

    // Left of the scroll bar: it ends at the panel's right edge.
    static constexpr int ScrollLeft = 519;
    static constexpr int HiddenTop = -10100;

    // --- what the wiring place gives the panel ---
    struct Services {
        // Opens the librarian or the phantom banks (ModuleNew::Access); true
        // when it ran.
        Hook<bool(qint64 code)> accessPRO{"PRBK_cont::accessPRO"};
        // Whether a command code has its window.
        Hook<bool(qint64 code)> canRun{"PRBK_cont::canRun"};
        // Opens the Search window; unset while there is none.
        Hook<void()> showSearch{"PRBK_cont::showSearch"};
        // Plays a typed key as a note.
        Hook<void(const QString &key)> playKey{"PRBK_cont::playKey"};
    };
    // One set for the one panel, installed whether or not it is made yet.
    static Services services;

    // --- controls ---
    CatBankCont *CatBank() const { return catBank_; }
    BankList_cont *BankHolder() const { return bankHolder_; }
    CwkBut *BUT_CT() const { return butCT_; }
    CwkBut *BUT_UB() const { return butUB_; }
    CwkBut *BUT_LB() const { return butLB_; }
    CwkBut *BUT_PH() const { return butPH_; }
    CwkBut *BUT_SEARCH() const { return butSEARCH_; }
    HorScrollClass *HorScr() const { return horScr_; }
    CwkBut *BUT_VIEW() const { return butVIEW_; }

    // --- handlers ---
    void BUT_CT_Changed();
    void BUT_UB_Changed();
    void BUT_LB_Changed();
    void BUT_PH_Changed();
    void BUT_SEARCH_Changed();
    void BUT_VIEW_Changed();
    void HorScr_Changed(qint64 position);
    void Event_Activate();
    bool Event_KeyDown(const QString &key);
    void Event_Resized();

    // Sets only what differs; a new size lays the panel out again.
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);
    // Shows the bank lists with bank's list at the left edge (0..5).
    void setBanks(qint64 bank);
    // The buttons whose windows do not exist yet are shown faded and take no click.
    void updateCommands();
    // Each row look in the "View" menu and the view mode it chooses.
    static QStringList viewMenuTexts();
    static qint64 viewModeFor(qint64 choice);

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    void CreateControls();
    // The program library its bank lists' menus copy to and paste from.
    Libraries &libraries_;

    CatBankCont *catBank_ = nullptr;
    BankList_cont *bankHolder_ = nullptr;
    CwkBut *butCT_ = nullptr;
    CwkBut *butUB_ = nullptr;
    CwkBut *butLB_ = nullptr;
    CwkBut *butPH_ = nullptr;
    CwkBut *butSEARCH_ = nullptr;
    HorScrollClass *horScr_ = nullptr;
    CwkBut *butVIEW_ = nullptr;
};
