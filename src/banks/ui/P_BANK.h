#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include <array>
#include <functional>

#include "banks/MenuBankRows.h"
#include "banks/ui/ManagerParts.h"
#include "base/Hook.h"
#include "base/ui/SingleWindow.h"

class ArrowButton;
class Libraries;
class Library_Class;
class CatBox_Class;
class CwkBut;
class LedCheckClassLb;
class ListBox_ProgLib_Class;
class ListBox_Prog_Class;
class QLabel;
class QLineEdit;
class QMenuBar;

// The Program Bank Manager: the 128 programs of the current user bank on the
// left, the program library one category at a time on the right, and
// between them the two arrows and the column of category boxes. It holds no
// programs of its own: it shows the shared banks and the one library and
// hands everything it does to the lists, the drag controller, the library,
// the file layer and the transfers. A close while the editor runs only
// hides it; it is made once and goes when the editor quits.
class P_BANK : public QWidget,
               public SingleWindow<P_BANK>,
               public ManagerParts::Controls<ListBox_ProgLib_Class, ListBox_Prog_Class>
{
    Q_OBJECT
    friend class SingleWindow<P_BANK>;

  public:
    static constexpr int FormWidth = 1120;
    static constexpr int FormHeight = 760;

    // What the window needs of the floors above it; the wiring place
    // installs them.
    struct Hooks {
        // Brings the main window to the front; with true it shows the
        // program editor first (the Edit buttons).
        Hook<void(bool editorView)> showEditor{"P_BANK::showEditor"};
        // The rows of the generator's Top Offspring list on screen; 0 while
        // the generator has not been opened in this run.
        Hook<qint64()> topOffspringRows{"P_BANK::topOffspringRows", 0};
        // A key typed into the window plays its note.
        Hook<void(const QString &key)> playKey{"P_BANK::playKey"};
        // Runs an item of the window's menu bar as if chosen; whether it is
        // offered now.
        Hook<bool(MenuTable::BankCommand command)> runMenu{"P_BANK::runMenu"};
        Hook<bool(MenuTable::BankCommand command)> menuAvailable{"P_BANK::menuAvailable"};
    };
    static Hooks &hooks();

    // The window's menu bar (the wiring place hands it over once); its
    // commands run through the hooks, so the buttons and the bar do the
    // same work.
    void setMenuBar(QMenuBar *bar);
    QMenuBar *menuBar() const { return bar_; }

    // --- controls (positions of the form, below the menu bar) ---
    // Besides those both managers have (the lists, the library's buttons,
    // the LEDs, the arrows and the category column): the form, the bank
    // buttons and the bank's commands, and the category rename field.
    QWidget *Form = nullptr;
    std::array<CwkBut *, 6> ButB{};
    CwkBut *but_Bank_LOAD = nullptr;
    CwkBut *but_Bank_SAVE = nullptr;
    CwkBut *but_Bank_REC = nullptr;
    CwkBut *but_BAnk_TRAN = nullptr;
    QLabel *NotifyT = nullptr;
    QLineEdit *CatText = nullptr;

    // The category whose name the rename field edits.
    qint64 CatToChange = 0;

    // Shows the window and brings it to the front.
    void ShowMe();
    void ResizeMe();

    // --- the bank pane ---
    // The current bank and program of the edit layer in use.
    static qint64 bank();
    static qint64 program();
    void DISPLAY_BANK();
    // Acts on the answer to the New Bank question: Cancel stops; OK saves the
    // bank and goes on only when the save wrote its file; NO goes on without
    // saving.
    bool Bank_Warning(int answer);
    void ButB_Changed(qint64 index);
    void but_Bank_LOAD_Changed();
    void but_Bank_SAVE_Changed();
    void but_Bank_REC_Changed();
    void but_BAnk_TRAN_Changed();
    void PushEdB_Changed();

    // --- the library pane ---
    void but_Lib_AddCur_Changed();
    void but_Lib_NEW_Changed();
    void but_Lib_SAVE_Changed();
    void but_Lib_IMPORT_Changed();
    void PushEdL_Changed();
    void AutoLAA_Clicked();
    void but_ARROW_toLib_Action();
    void but_ARROW_toBank_Action();
    void Add_FromBankToLib();
    void CopyFromTopToLib();

    // --- the category column ---
    void DISPLAY_CATS();
    void RenameCategory(const QString &name, qint64 category);
    void CatText_Show();
    void CatText_Hide();
    void CatBox_MouseDown_Name(qint64 index);
    void CatBox_MouseDown_NUM(qint64 index);
    // The box's context menu items (an empty text is no item), slots 0 to 8.
    QStringList catMenuTexts(qint64 index) const;
    void CatBox_PopUp_Name(qint64 index, qint64 x, qint64 y);
    void runCatMenu(qint64 index, qint64 slot);
    void CatBox_DropObject(qint64 index, const QString &tag);

    // --- the Bank and Librarian menus ---
    // Whether a command has something to act on: the menu offers it only then.
    bool bankRowsSelected() const;
    bool libraryRowsSelected() const;
    // Paste is offered only with programs in the copy buffer (and, into the
    // bank, a row to paste at).
    bool copyBufferFilled() const;
    bool bankPasteAvailable() const;
    bool Bank_Copy_Action();
    bool Bank_Paste_Action();
    bool Bank_Rename_Action();
    bool Bank_Initialize_Action();
    bool Bank_EditProgramFromBank_Action();
    bool Bank_NewBank_Action();
    bool Bank_SaveUserBank_Action();
    bool MIDI_ReceiveUserBank_Action();
    bool MIDI_TransmitUserBank_Action();
    bool Librarian_Copy_Action();
    bool Librarian_Paste_Action();
    bool Librarian_Cut_Action();
    bool Librarian_Delete_Action();
    bool Librarian_EditProgramFromLib_Action();
    bool Librarian_Rename_Action();
    bool Librarian_New_Action();
    bool Librarian_ClearCategory_Action();
    bool Librarian_LoadFile_Action();
    bool Librarian_Save_Action();
    bool Librarian_LoadSingleProgram_Action();
    bool Librarian_LoadFromUserBank_Action();
    bool Librarian_AddTopOffspring_Action();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    explicit P_BANK(Libraries &libraries);
    ~P_BANK() override;
    // The program library the window shows, null before start-up made it.
    Library_Class *lib() const;
    Libraries &libraries_;
    void build();
    void wire();
    void Event_Open();
    void Event_Activate();

    QMenuBar *bar_ = nullptr;
};
