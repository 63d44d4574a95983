#pragma once

#include <QMainWindow>
#include <QString>
#include <QtGlobal>

#include <array>

#include "banks/ui/ManagerParts.h"
#include "base/Hook.h"
#include "base/ui/SingleWindow.h"

class ArrowButton;
class Libraries;
class Library_StackClass;
class CatBox_Class;
class CwkBut;
class LedCheckClassLb;
class ListBox_StackLib_Class;
class ListBox_StackProg_Class;
class QLabel;
class QMenuBar;

// The Stack Manager: the current split or double stack bank (left) beside
// the stack library shown one category at a time (right), with the column of
// category boxes between them and two arrows that carry stacks across. It is
// made once, on first use; closing it only hides it, and the stack library
// is written to its default file when it finally goes at quit.
class S_BANK : public QMainWindow, public SingleWindow<S_BANK>
{
    Q_OBJECT
    friend class SingleWindow<S_BANK>;

  public:
    static constexpr int DesignWidth = 1205;
    static constexpr int DesignHeight = 700;
    static constexpr int Boxes = 30;
    static constexpr int ShownBoxes = 26;
    static constexpr int BankButtons = 6;

    ~S_BANK() override;

    // Brings the main window to the front after "Edit" (set by the wiring).
    static Hook<void()> &ShowEditor();
    // Plays a typed key as a note (set by the wiring).
    static Hook<void(const QString &key)> &PlayKey();

    // --- controls ---
    QLabel *Stat() const { return controls_.Stat; }
    QLabel *CurCLab() const { return controls_.CurCLab; }
    ListBox_StackLib_Class *LbList() const { return controls_.LibGrid; }
    ListBox_StackProg_Class *StkGrid() const { return controls_.PrgGrid; }
    CwkBut *but_LibLoad() const { return controls_.but_Lib_LOAD; }
    CwkBut *But_AddCurrent() const { return controls_.but_Lib_AddCur; }
    CwkBut *butt_LibNew() const { return controls_.but_Lib_NEW; }
    CwkBut *PushEdL() const { return controls_.PushEdL; }
    CwkBut *PushEdB() const { return controls_.PushEdB; }
    CwkBut *but_LibSave() const { return controls_.but_Lib_SAVE; }
    CwkBut *but_LibImport() const { return controls_.but_Lib_IMPORT; }
    LedCheckClassLb *AutoBLD() const { return controls_.AutoBLD; }
    LedCheckClassLb *AutoLAA() const { return controls_.AutoLAA; }
    ArrowButton *ArrowToLib() const { return controls_.but_ARROW_toLib; }
    ArrowButton *ArrowToBank() const { return controls_.but_ARROW_toBank; }
    // Members 1 to 4: Load, Save, Receive, Transmit.
    CwkBut *PushBB(int index) const;
    CwkBut *BUT_BN(int index) const;
    CatBox_Class *CatBox(int index) const;
    // The area the controls are placed in; its height is the window height
    // the sizing works with.
    QWidget *content() const { return content_; }

    // Takes the menu bar of the window (the Stack Manager bar); its four bank
    // items are then named after the current bank.
    void takeMenuBar(QMenuBar *bar);

    // --- the bank panel ---
    void Bank_Mode();
    void DISPLAY_BANK();
    void BUT_BN_Changed(int index);
    void PushBB_Changed(int index);
    void PushEdB_Changed();
    bool StkGrid_isAuto() const;

    // --- the library panel ---
    // A library file replaces the library, after the save question as New
    // asks it; a cancelled or failed save loads nothing.
    bool fun_File_LoadLibAs();
    bool fun_File_SaveLibAs();
    // Empties the library after the save question; a cancelled or failed
    // save leaves it as it was. True when it was emptied.
    bool fun_New_Library();
    void fun_Delete_Lib();
    // The stack edit buffer that arrived for the library.
    void fun_Add_CurrentToLib();
    void fun_file_LoadDefault();
    bool fun_file_SaveDefault();
    // Sends the selected library entry to the stack edit buffer; true when it went.
    bool editFromLibrary();
    void PushEdL_Changed();
    // The 128 stacks of the shown bank into the library after the sorting question.
    void fun_LoadFromBank();

    // --- the category boxes ---
    void DISPLAY_CATS();
    void CatBox_MouseDown_Name(int index);
    void CatBox_MouseDown_NUM(int index);
    void CatBox_PopUp_Name(int index, qint64 x, qint64 y);
    void CatBox_DropObject(int index, const QString &tag);
    QStringList catMenuTexts(int index) const;

    // --- the moves ---
    void ArrowToLib_Action();
    void ArrowToBank_Action();
    void fun_Add_FromBankToLib(qint64 category);

    // --- sizing ---
    void ResizeMe();
    void SetStk_Libra_Height();
    void LbList_setHeight(qint64 height);

    // The hidden window keeps its contents; this shows it in front.
    void ShowMe();

  public:
    // The libraries the window shows (its stack library and clipboard).
    Libraries &libraries() const { return libraries_; }

  protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    explicit S_BANK(Libraries &libraries);
    // The stack library the window shows, null before start-up made it.
    Library_StackClass *slib() const;
    qint64 currentCat() const;
    Libraries &libraries_;
    void CreateControls();
    // The steps of CreateControls, in order.
    void makeLists();
    void makeCommandButtons();
    void makeLedsAndArrows();
    void makeCategoryBoxes();
    void Event_Open();
    void Event_Activate();
    void retitleBankItems();
    QString bankName() const;
    // The save question before the library gives way: false on Cancel or
    // when the chosen save did not reach its file.
    bool offerToSaveLibrary();

    QWidget *content_ = nullptr;
    // The controls the Program Bank Manager has too, under its names.
    ManagerParts::Controls<ListBox_StackLib_Class, ListBox_StackProg_Class> controls_;
    std::array<CwkBut *, 5> pushBB_{};
    std::array<CwkBut *, BankButtons> butBN_{};
    bool opened_ = false;
};
