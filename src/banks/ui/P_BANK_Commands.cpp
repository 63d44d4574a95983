// What the Program Bank Manager's panes, category boxes and menus do. The
// work itself belongs to the lists, the library, the file layer and the
// transfers; this decides which bank, slots, rows and category they get.
#include "banks/ui/P_BANK.h"

#include "banks/ui/ManagerParts.h"
#include "base/Dialogs.h"
#include "files/File_Manager.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/ui/ListBox_ProgLib_Class.h"
#include "library/ui/ListBox_Prog_Class.h"
#include "library/ui/renwin.h"
#include "lists/drag_Class_Prg.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "setup/Preferences_Module.h"
#include "sysex/ZZZZZ.h"
#include "sysex/ui/M_REC.h"
#include "widgets/ui/CatBox_Class.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/LedCheck.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

namespace
{
// Reduces the current layer to an index of 0 or 1 for the session's per-layer values. Whatever is
// not 1 counts as 0, so a layer value of 2 also addresses the first entry.
qint64 commandLayer()
{
    return VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0;
}

const QString SortPrograms = QStringLiteral("Sort programs into corresponding library categories?");
} // namespace

// The pointer is borrowed, as PLIB keeps ownership. Methods ask for it again at each use instead
// of storing it, and test it for null.
Library_Class *P_BANK::lib() const
{
    return libraries_.PLIB.get();
}

// Read from the session at each call, so the window has no bank number of its own that could fall
// behind. Each of the two layers remembers its own bank.
qint64 P_BANK::bank()
{
    return ProgramSession::current().Cur_SBn[size_t(commandLayer())];
}

// Follows the same layer as bank(), so the pair together names one slot.
qint64 P_BANK::program()
{
    return ProgramSession::current().Cur_SPr[size_t(commandLayer())];
}

// --- the bank pane ---

void P_BANK::DISPLAY_BANK()
{
    // Read once, so that the menu items and tips set below all name the same bank.
    const qint64 b = bank();
    const QString t = Declaration_Module::BankProgName(b);
    PrgGrid->RefreshMe();
    // False during construction, when the window has no bar yet; setMenuBar() calls this method
    // again once it has.
    if (bar_) {
        using MenuTable::BankCommand;
        const std::pair<BankCommand, QString> texts[] = {
            {BankCommand::Bank_LoadUserBank, QStringLiteral("Load to Bank ") + t},
            {BankCommand::Bank_SaveUserBank, QStringLiteral("Save Bank ") + t},
            {BankCommand::MIDI_TransmitUserBank, QStringLiteral("Transmit Bank ") + t},
            {BankCommand::MIDI_ReceiveUserBank, QStringLiteral("Receive Bank ") + t},
        };
        // Items are found by object name, searching through the bar's submenus as well. A command
        // with no item of that name is passed over.
        for (const auto &[command, text] : texts)
            if (QAction *item =
                    bar_->findChild<QAction *>(QString::fromLatin1(MenuTable::bankRow(command).name)))
                item->setText(text);
    }
    but_Bank_LOAD->setToolTip(QStringLiteral("Load Bank"));
    but_Bank_SAVE->setToolTip(QStringLiteral("Save ") + t + QStringLiteral(" Bank"));
    but_Bank_REC->setToolTip(QStringLiteral("Receive ") + t + QStringLiteral(" Bank"));
    but_BAnk_TRAN->setToolTip(QStringLiteral("Send ") + t + QStringLiteral(" Bank to VA-Z8"));
    // Loading a bank file goes to the Bank Loader, as the Bank menu's item does.
    but_Bank_LOAD->setEnabled(hooks().menuAvailable(MenuTable::BankCommand::Bank_LoadUserBank));
}

// Returns whether the caller may go on to replace the bank's contents. Any answer other than OK or
// NO, such as Cancel, counts as a refusal.
bool P_BANK::Bank_Warning(int answer)
{
    switch (answer) {
    case Dialogs::OK: {
        // Bank numbers start at 0 inside the program and at 1 in the suggested name, so bank 0 is
        // offered as Bank 1.
        const qint64 b = bank();
        // A cancelled or failed save keeps the bank: nothing is dropped unsaved.
        return File_Manager::Save_Single_Bank_Program_As(
            b, Declaration_Module::VAV_Bank_Name(b) + QStringLiteral(" Bank ") + QString::number(b + 1));
    }
    case Dialogs::NO:
        return true;
    default:
        return false;
    }
}

// Changes the bank of the layer in use and leaves the other layer's bank and the program number
// alone. The display is refreshed afterwards because it reads the bank back from the session.
void P_BANK::ButB_Changed(qint64 index)
{
    ProgramSession::current().Cur_SBn[size_t(commandLayer())] = index;
    DISPLAY_BANK();
}

void P_BANK::but_Bank_LOAD_Changed()
{
    // Goes through the menu's hook so that the button and the menu item do exactly the same.
    hooks().runMenu(MenuTable::BankCommand::Bank_LoadUserBank);
}

void P_BANK::but_Bank_SAVE_Changed()
{
    File_Manager::Save_Single_Bank_Program_As(bank(), Declaration_Module::BankProgName(bank()));
}

void P_BANK::but_Bank_REC_Changed()
{
    MIDI_ReceiveUserBank_Action();
}

void P_BANK::but_BAnk_TRAN_Changed()
{
    MIDI_TransmitUserBank_Action();
}

// The slot is sent to the edit buffer first; then this window gives way and the main window comes
// forward showing the program editor.
void P_BANK::PushEdB_Changed()
{
    Bank_EditProgramFromBank_Action();
    hide();
    hooks().showEditor(true);
}

// --- the library pane ---

void P_BANK::but_Lib_AddCur_Changed()
{
    const auto &edit = ProgramSession::current().programEdit(commandLayer());
    // Without a program in the layer's edit buffer, or without a library, there is nothing to copy
    // or nowhere to put it.
    if (!edit || !lib())
        return;
    // The library files a copy under the current category; the edit
    // buffer keeps its own category.
    LibGrid->fun_Add_Program(edit->GetData(), lib()->Current_Cat);
}

void P_BANK::but_Lib_NEW_Changed()
{
    LibGrid->fun_New_Library();
}

void P_BANK::but_Lib_SAVE_Changed()
{
    if (lib())
        lib()->file_Save_Library_As(QString());
}

void P_BANK::but_Lib_IMPORT_Changed()
{
    LibGrid->Load_LibraryPrg_Import_As();
}

void P_BANK::PushEdL_Changed()
{
    const QVector<qint64> rows = LibGrid->get_Selected();
    // With several rows selected just the first in the list is sent. With none, -1 goes to
    // notAsserted(), whose answer decides whether anything happens.
    const qint64 row = rows.isEmpty() ? -1 : rows.front();
    if (LibGrid->notAsserted(row))
        return;
    LibGrid->SEND(row);
    hide();
    hooks().showEditor(true);
}

void P_BANK::AutoLAA_Clicked()
{
    // The rows show or drop their send picture with the flag.
    LibGrid->RefreshMe();
}

void P_BANK::but_ARROW_toLib_Action()
{
    // A negative index means no row is current, and the arrow then does nothing.
    if (PrgGrid->ListIndex() >= 0)
        Add_FromBankToLib();
}

void P_BANK::but_ARROW_toBank_Action()
{
    LibGrid->EXE_WriteProgramsFromLib();
}

// A single program is filed under its own category without a question. For several, the user
// chooses whether they are sorted, and cancelling adds nothing.
void P_BANK::Add_FromBankToLib()
{
    const QVector<qint64> rows = PrgGrid->get_Selected();
    const qint64 b = bank();
    if (rows.isEmpty() || !lib())
        return;
    if (rows.size() == 1) {
        // The slot may hold no program, so the result is tested before its data is used.
        const auto source = ProgramSession::current().programAt(b, rows.front());
        if (!source)
            return;
        LibGrid->fun_Add_Program(source->GetData(), source->Cat());
        return;
    }
    switch (Dialogs::choose(SortPrograms, true, true, true)) {
    case Dialogs::OK:
        // The -1 stands in place of a category number and asks for sorting; the NO branch below
        // passes 0 instead.
        LibGrid->fun_Add_ProgramsFromBankToLIB(rows, b, -1);
        break;
    case Dialogs::NO:
        LibGrid->fun_Add_ProgramsFromBankToLIB(rows, b, 0);
        break;
    default:
        break;
    }
}

// Needs a library, a generator list with rows on screen and at least one stored offspring. The row
// hook answers 0 until the generator has been opened, so that case ends in the message as well.
void P_BANK::CopyFromTopToLib()
{
    if (!lib() || hooks().topOffspringRows() < 1 || ProgramSession::current().TopKidsCount < 1) {
        Dialogs::message(QStringLiteral("Nothing to paste!"));
        return;
    }
    // Taken once before the loop, so the whole batch lands in one category.
    const qint64 category = lib()->Current_Cat;
    // Limited by the count and by the array's size, so a count above TopKidsSize cannot read past
    // the end. Empty places are skipped.
    for (qint64 i = 0; i < ProgramSession::current().TopKidsCount && i < ProgramSession::TopKidsSize; ++i)
        if (const auto &kid = ProgramSession::current().TopKids[size_t(i)])
            lib()->AddItem(kid->GetData(), category);
    // The programs went straight into the library, not through the list, so the display has to be
    // renewed here.
    DISPLAY_CATS();
    ShowMe();
}

// --- the category column ---

void P_BANK::DISPLAY_CATS()
{
    // Before start-up has made the library there is no category to show, and early calls from the
    // constructor end here.
    if (!lib())
        return;
    ManagerParts::showCategory(libraries_, *LibGrid, *CurCLab, CatBox, lib()->Current_Cat);
}

// Stores the name as Latin-1, one byte per character, so the size test and the cut count
// characters. A name of 25 letters keeps its first 20. Categories run from 0 to 25; other numbers
// are ignored.
void P_BANK::RenameCategory(const QString &name, qint64 category)
{
    // A name of one character or none keeps the old one.
    if (!lib() || name.toLatin1().size() < 2 || category < 0 || category > 25)
        return;
    lib()->Cat_Label[int(category)] = QString::fromLatin1(name.toLatin1().left(20));
    CatBox[size_t(category)]->refreshMe();
    DISPLAY_BANK();
    DISPLAY_CATS();
    // The main window's category browser names it too.
    emit ModelEvents::instance().libraryChanged(ModelEvents::ProgramLibrary);
}

void P_BANK::CatText_Show()
{
    // CatToChange must be set before the call. The range leaves out box 0, whose name is fixed,
    // and boxes above 25, which have no category to rename.
    if (CatToChange < 1 || CatToChange > 25 || !lib())
        return;
    const CatBox_Class *box = CatBox[size_t(CatToChange)];
    CatText->setText(lib()->Cat_Label.value(int(CatToChange)));
    // The field and the boxes are all children of Form, so the box's position can be used
    // directly. The field covers the name part and leaves the number visible.
    CatText->setGeometry(box->x(), box->y(), CatBox_Class::NameWidth, box->height());
    // With the old name selected, the first key typed replaces it.
    CatText->selectAll();
    CatText->show();
    CatText->raise();
    CatText->setFocus();
}

// Ends a rename by storing the text, not by dropping it. Since it returns at once when the field
// is hidden, the many event handlers that call it need no test of their own.
void P_BANK::CatText_Hide()
{
    if (!CatText->isVisible())
        return;
    // Hidden first: the refreshes below must not come back here.
    CatText->hide();
    RenameCategory(CatText->text(), CatToChange);
}

void P_BANK::CatBox_MouseDown_Name(qint64 index)
{
    // Clicking another box stores the open rename before the selection moves. Clicking the box
    // being renamed leaves the field open.
    if (CatText->isVisible() && CatToChange != index)
        CatText_Hide();
    LibGrid->Select_CurCat(index);
}

// A click on the number part finishes a rename but does not change the current category.
void P_BANK::CatBox_MouseDown_NUM(qint64)
{
    CatText_Hide();
}

QStringList P_BANK::catMenuTexts(qint64 index) const
{
    // The list fills its own entries among nine slots, and slots 6 and 7 are added below. Their
    // positions must agree with the cases in runCatMenu().
    QStringList items = LibGrid->categoryMenuTexts(index, 9);
    if (!lib())
        return items;
    const QString name = lib()->Cat_Label.value(int(index));
    const QString fallback = Preferences_Module::Default_Category(index);
    // "- Not Assigned -" keeps its name: the rename field never opens over box 0.
    if (index >= 1)
        items[6] = QStringLiteral("Rename -") + name + QStringLiteral("- Category");
    // Reset is offered when the name differs from the default in more than letter case: a label
    // BASS with the default Bass gets no such item.
    if (name.compare(fallback, Qt::CaseInsensitive) != 0)
        items[7] = QStringLiteral("Reset Category Name to -") + fallback + QStringLiteral("-");
    return items;
}

void P_BANK::CatBox_PopUp_Name(qint64 index, qint64 x, qint64 y)
{
    const CatBox_Class *box = CatBox[size_t(index)];
    // The click arrives in the box's own coordinates, while the menu is placed on the screen.
    const QPoint at = box->mapToGlobal(QPoint(int(x), int(y)));
    runCatMenu(index, Program_Module::PopMenu(catMenuTexts(index), at.x(), at.y()));
}

void P_BANK::runCatMenu(qint64 index, qint64 slot)
{
    if (!lib())
        return;
    // The library list is asked first, and what it handles needs just a refresh. Slots it declines
    // are then compared with the two commands that belong to this window.
    if (LibGrid->runCategoryMenu(index, slot)) {
        DISPLAY_CATS();
        return;
    }
    switch (slot) {
    case 6:
        // Set before CatText_Show(), which reads it to choose the box and the text; CatText_Hide()
        // uses it later to store the name.
        CatToChange = index;
        CatText_Show();
        break;
    case 7:
        // A reset is an ordinary rename to the default name, so it meets the same length limits
        // and tells the main window too.
        RenameCategory(Preferences_Module::Default_Category(index), index);
        break;
    default:
        break;
    }
}

void P_BANK::CatBox_DropObject(qint64 index, const QString &tag)
{
    DragItem item;
    item.text = tag;
    // The drag controller decides whether the drop counts as a move between categories. The column
    // is redrawn whatever it answers.
    if (List_Module::DRAG_P().drop_toLibCat(item, index))
        LibGrid->fun_MoveFromCurCatToOtherCat(index);
    DISPLAY_CATS();
}

// --- the Bank menu ---

bool P_BANK::bankRowsSelected() const
{
    return !PrgGrid->get_Selected().isEmpty();
}

bool P_BANK::libraryRowsSelected() const
{
    return LibGrid->Assert();
}

bool P_BANK::copyBufferFilled() const
{
    // The library is tested first, so without one the answer is false and the count is not read.
    return lib() && lib()->COPY_COUNT > 0;
}

bool P_BANK::bankPasteAvailable() const
{
    return bankRowsSelected() && copyBufferFilled();
}

bool P_BANK::Bank_Copy_Action()
{
    PrgGrid->EXE_CopyFromBank();
    // Sent after the copy, so that listeners asking copyBufferFilled() see the new count.
    emit ModelEvents::instance().copyBufferChanged();
    return true;
}

bool P_BANK::Bank_Paste_Action()
{
    PrgGrid->EXE_PasteToBank();
    return true;
}

bool P_BANK::Bank_Rename_Action()
{
    const auto current = ProgramSession::current().programAt(bank(), program());
    // Nothing opens unless a row is selected and the slot holds a program, since the rename window
    // is given the program itself.
    if (!PrgGrid->assert_() || !current)
        return true;
    renwin::instance().Set_Rename(*current, bank(), program(), QStringLiteral("BN"));
    return true;
}

bool P_BANK::Bank_Initialize_Action()
{
    const qint64 b = bank();
    // Tested before anything is built or sent, so a bank that refuses programs stays untouched.
    if (ProgramSession::refusesProgramsIn(b))
        return true;
    // The slot takes the fresh program once its write has left.
    VAV_Program fresh;
    fresh.INITIALIZE();
    ZZZZZ::Send_Write_Program(fresh, b, program());
    return true;
}

bool P_BANK::Bank_EditProgramFromBank_Action()
{
    ZZZZZ::Send_Slot_To_Edit(bank(), program());
    return true;
}

// Asks before anything is replaced: Cancel, or an OK whose save did not succeed, leaves the bank
// as it is.
bool P_BANK::Bank_NewBank_Action()
{
    if (!Bank_Warning(ZZZZZ::MOKBox(QStringLiteral("Would you like to save changes to the VA-Z8 Bank?"), true,
                                    true, true)))
        return true;
    const qint64 b = bank();
    // The bank number is checked before the whole bank is overwritten; a value outside 0 to
    // BankCount - 1 changes nothing.
    if (b < 0 || b >= Declaration_Module::BankCount)
        return true;
    // The function ignores the slot number it is given and returns a newly initialised program
    // each time, so the slots all start out alike.
    ProgramSession::current().storeBankInEditorOnly(b, [](int) {
        VAV_Program fresh;
        fresh.INITIALIZE();
        return fresh;
    });
    DISPLAY_BANK();
    return true;
}

bool P_BANK::Bank_SaveUserBank_Action()
{
    const qint64 b = bank();
    // As in Bank_Warning(), the name shows the number plus one: bank 2 is suggested as Bank 3.
    File_Manager::Save_Single_Bank_Program_As(b, Declaration_Module::VAV_Bank_Name(b) +
                                                     QStringLiteral("  Bank ") + QString::number(b + 1));
    return true;
}

bool P_BANK::MIDI_ReceiveUserBank_Action()
{
    M_REC::instance().ShowREC(bank());
    return true;
}

bool P_BANK::MIDI_TransmitUserBank_Action()
{
    ZZZZZ::Transmit_Program_Bank(bank(), bank(), true);
    return true;
}

// --- the Librarian menu ---

bool P_BANK::Librarian_Copy_Action()
{
    LibGrid->fun_CopyProgramsFromLib();
    emit ModelEvents::instance().copyBufferChanged();
    return false;
}

bool P_BANK::Librarian_Paste_Action()
{
    if (lib())
        LibGrid->fun_Add_FromCopyToLib(lib()->Current_Cat);
    return true;
}

bool P_BANK::Librarian_Cut_Action()
{
    // Ending here when no row is usable keeps what an earlier copy left in the buffer.
    if (!LibGrid->Assert())
        return false;
    LibGrid->fun_CopyProgramsFromLib();
    emit ModelEvents::instance().copyBufferChanged();
    // Deletion has to come last, because the rows to copy are gone afterwards.
    LibGrid->fun_DeleteSelected();
    return false;
}

bool P_BANK::Librarian_Delete_Action()
{
    LibGrid->fun_DeleteSelected();
    return true;
}

// Works like the library's Edit button, with one difference: it passes false, so the main window
// comes forward without being told to show the program editor first.
bool P_BANK::Librarian_EditProgramFromLib_Action()
{
    const QVector<qint64> rows = LibGrid->get_Selected();
    const qint64 row = rows.isEmpty() ? -1 : rows.front();
    if (LibGrid->notAsserted(row))
        return true;
    LibGrid->SEND(row);
    hide();
    hooks().showEditor(false);
    return true;
}

bool P_BANK::Librarian_Rename_Action()
{
    LibGrid->RenameItem();
    return false;
}

bool P_BANK::Librarian_New_Action()
{
    LibGrid->fun_New_Library();
    return false;
}

bool P_BANK::Librarian_ClearCategory_Action()
{
    LibGrid->fun_DeleteCurrentCat();
    return false;
}

bool P_BANK::Librarian_LoadFile_Action()
{
    LibGrid->Load_LibraryPrg_Import_As();
    return true;
}

bool P_BANK::Librarian_Save_Action()
{
    if (lib())
        lib()->file_Save_Library_As(QString());
    return true;
}

bool P_BANK::Librarian_LoadSingleProgram_Action()
{
    File_Manager::Load_RAM_Program_As();
    return true;
}

bool P_BANK::Librarian_LoadFromUserBank_Action()
{
    LibGrid->fun_Add_BankToLib();
    return true;
}

bool P_BANK::Librarian_AddTopOffspring_Action()
{
    // Shares the method that checks for offspring and shows a message when there are none, so no
    // test is needed here.
    CopyFromTopToLib();
    return false;
}
