// What the Stack Manager's two halves do: the bank panel with its bank and
// command buttons, the library panel, the category boxes and the moves
// between bank and library.
#include "banks/ui/S_BANK.h"

#include "banks/ui/ManagerParts.h"

#include <QLabel>

#include "base/Dialogs.h"
#include "files/BankCommands.h"
#include "files/File_Manager.h"
#include "library/Libraries.h"
#include "library/Library_StackClass.h"
#include "library/ui/ListBox_StackLib_Class.h"
#include "library/ui/ListBox_StackProg_Class.h"
#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/StackHooks.h"
#include "sysex/ZZZZZ.h"
#include "sysex/ui/M_REC.h"
#include "widgets/ui/CatBox_Class.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/LedCheck.h"
#include <QVector>

namespace
{
Hook<void()> theShowEditor{"S_BANK::ShowEditor"};

// Tags of drags that bring bank stacks.
bool bringsBankStacks(const QString &tag)
{
    return tag == QLatin1String("Bank Preset") || tag == QLatin1String("Top Offspring") ||
           tag == QLatin1String("The Kid");
}
} // namespace

Hook<void()> &S_BANK::ShowEditor()
{
    return theShowEditor;
}

// --- the bank panel ---

void S_BANK::Bank_Mode()
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    const int shown = split ? 2 : 3;
    for (int i = 0; i < BankButtons; ++i) {
        CwkBut *b = butBN_[size_t(i)];
        if (i < shown)
            b->SetCaption(Declaration_Module::BankStackNameBUT(split, i));
        b->setVisible(i < shown);
    }
    StkGrid()->setListindex(newStackModule::cur_STK_P());
    // A bank chosen elsewhere while the window was hidden shows now.
    retitleBankItems();
    // Loading a bank file needs the Bank Loader to take the file.
    pushBB_[1]->setEnabled(StackHooks::hooks().loadSysexToBanks.installed());
}

void S_BANK::DISPLAY_BANK()
{
    StkGrid()->RefreshMe();
    retitleBankItems();
}

void S_BANK::BUT_BN_Changed(int index)
{
    MIDI_Module::Select_StackBankProgram(index, newStackModule::cur_STK_P(), true, true);
    DISPLAY_BANK();
}

void S_BANK::PushBB_Changed(int index)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    const qint64 bank = newStackModule::cur_STK_B();
    switch (index) {
    case 1:
        NewStackFunModule::Load_Bank_Stack();
        break;
    case 2:
        File_Manager::Save_Single_Bank_Stack_As(split, bank, Declaration_Module::BankStackName(split, bank));
        break;
    case 3:
        if (VAV_Mode_Module::is_STACK())
            M_REC::instance().ShowREC(555);
        break;
    case 4:
        ZZZZZ::Transmit_Stack_Bank(split, bank, true);
        break;
    default:
        break;
    }
}

void S_BANK::PushEdB_Changed()
{
    const auto stack = newStackModule::stackAt(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B(),
                                               newStackModule::cur_STK_P());
    if (!stack)
        return;
    StackActs::Send_Edit_DATA(ProgramSession::current(), *stack, true);
    hide();
    ShowEditor()();
}

bool S_BANK::StkGrid_isAuto() const
{
    return AutoBLD()->Value;
}

// --- the library panel ---

bool S_BANK::fun_File_LoadLibAs()
{
    // A loaded library replaces the working one: it may be saved first, as
    // before a new library.
    if (!slib() || !offerToSaveLibrary())
        return false;
    const bool loaded = slib()->file_Load_Library_As();
    if (loaded)
        DISPLAY_CATS();
    return loaded;
}

bool S_BANK::fun_File_SaveLibAs()
{
    return slib() && slib()->file_Save_Library_As(QString());
}

bool S_BANK::offerToSaveLibrary()
{
    if (!slib()->hasData())
        return true;
    switch (
        ZZZZZ::MOKBox(QStringLiteral("Would you like to save changes to the library?"), true, true, true)) {
    case 0:
        return false;
    case 1:
        // Only a library that reached its file gives way.
        return fun_File_SaveLibAs();
    default:
        return true;
    }
}

bool S_BANK::fun_New_Library()
{
    if (!slib() || !offerToSaveLibrary())
        return false;
    fun_Delete_Lib();
    return true;
}

void S_BANK::fun_Delete_Lib()
{
    LbList()->fun_Delete_All();
}

void S_BANK::fun_Add_CurrentToLib()
{
    const qint64 mode = newStackModule::getSM();
    ProgramSession &session = ProgramSession::current();
    const STK_Program *edit = session.stackEdit(int(mode));
    if (!edit)
        return;
    // A category past the list is the first one, in the edit buffer as well.
    if (edit->byteAt(STK_Program::CategoryOffset) > 25)
        session.editStackParameter(int(mode), STK_Program::CategoryOffset, 0);
    LbList()->fun_AddStack(edit->Data, edit->Cat());
}

void S_BANK::fun_file_LoadDefault()
{
    DISPLAY_CATS();
}

bool S_BANK::fun_file_SaveDefault()
{
    return slib() && slib()->file_Save_Library_Default();
}

bool S_BANK::editFromLibrary()
{
    const QVector<qint64> rows = LbList()->get_Selected();
    const qint64 row = rows.isEmpty() ? -1 : rows.front();
    if (LbList()->notAsserted(row))
        return false;
    return LbList()->SEND(row);
}

void S_BANK::PushEdL_Changed()
{
    // The window stays when nothing reached the instrument.
    if (!editFromLibrary())
        return;
    hide();
    ShowEditor()();
}

void S_BANK::fun_LoadFromBank()
{
    QVector<qint64> rows;
    for (qint64 r = 0; r < 128; ++r)
        rows << r;
    switch (ZZZZZ::MOKBox(QStringLiteral("Sort Stack Programs into corresponding library categories?"), true,
                          true, true)) {
    case 1:
        LbList()->fun_AddProgramsFromBankToLIB(rows, -1);
        break;
    case 2:
        LbList()->fun_AddProgramsFromBankToLIB(rows, 0);
        break;
    default:
        break;
    }
}

// --- the category boxes ---

void S_BANK::DISPLAY_CATS()
{
    ManagerParts::showCategory(libraries_, *LbList(), *CurCLab(), controls_.CatBox, currentCat());
}

void S_BANK::CatBox_MouseDown_Name(int index)
{
    LbList()->Select_CurCat(index);
}

void S_BANK::CatBox_MouseDown_NUM(int)
{
    // A click on the count only marks the box; nothing reads that mark, so
    // nothing changes.
}

QStringList S_BANK::catMenuTexts(int index) const
{
    return LbList()->categoryMenuTexts(index, 3);
}

void S_BANK::CatBox_PopUp_Name(int index, qint64 x, qint64 y)
{
    const QStringList texts = catMenuTexts(index);
    if (texts[1].isEmpty() && texts[2].isEmpty())
        return;
    const QPoint at = CatBox(index)->mapToGlobal(QPoint(int(x), int(y)));
    if (LbList()->runCategoryMenu(index, Program_Module::PopMenu(texts, at.x(), at.y())))
        DISPLAY_CATS();
}

void S_BANK::CatBox_DropObject(int index, const QString &tag)
{
    if (!slib())
        return;
    if (bringsBankStacks(tag))
        LbList()->fun_Add_FromDragToLib(index);
    else if (tag == ListBox_StackLib_Class::TagLib)
        LbList()->fun_MoveFromCurCatToOtherCat(index);
}

// --- the moves ---

void S_BANK::ArrowToLib_Action()
{
    if (StkGrid()->get_Selected().isEmpty())
        return;
    fun_Add_FromBankToLib(-1);
}

void S_BANK::fun_Add_FromBankToLib(qint64 category)
{
    const QVector<qint64> rows = StkGrid()->get_Selected();
    if (rows.isEmpty())
        return;
    LbList()->fun_AddProgramsFromBankToLIB(rows, category);
}

void S_BANK::ArrowToBank_Action()
{
    LbList()->EXE_WriteStackFromLib();
}

Library_StackClass *S_BANK::slib() const
{
    return libraries_.SLIB.get();
}

qint64 S_BANK::currentCat() const
{
    return slib() ? slib()->Current_Cat : 0;
}
