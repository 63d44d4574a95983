/*
 * Carries out commands on one stored program or stack, given by number or chosen from a popup
 * menu. ProgBankMenu builds the item list, popUp turns the chosen row into a tag, and the tags for
 * rename, save, load and initialise go on to ProgramListMenu; copy, paste and the two searches are
 * handled in place. Nothing is kept here between calls: banks, mode and search results are read
 * from the current sessions as a command runs.
 */
#include "search/ui/ModPopMenus.h"
#include "model/StackActs.h"
#include "search/SearchSession.h"

#include "base/Dialogs.h"
#include "files/File_Manager.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "library/ui/renwin.h"
#include "model/BankNames.h"
#include "model/ModelHooks.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "search/Finders.h"
#include "search/ui/ResultWindows.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/PATCH_Class.h"
#include "sysex/STP_Class.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include <QVector>
#include <optional>

namespace ModPop
{

namespace
{

// The range test has to come before the casts, since a negative bank or slot cast to size_t would
// become a huge index. Callers test the result for null, which covers a place outside the banks as
// well.
const VAV_Program *programAt(qint64 bank, qint64 slot)
{
    if (bank < 0 || bank >= Declaration_Module::BankCount || slot < 0 ||
        slot >= Declaration_Module::PlaceCount)
        return nullptr;
    return ProgramSession::current().programBanks()[size_t(bank)][size_t(slot)];
}

// The stacks are held in two sets and the current mode picks one, so the same bank and slot mean
// one stack in split mode and another outside it.
const STK_Program *stackAt(qint64 bank, qint64 slot)
{
    if (bank < 0 || bank >= newStackModule::BankRows || slot < 0 || slot >= newStackModule::StackPlaces)
        return nullptr;
    return ProgramSession::current().stackBanks(VAV_Mode_Module::is_SPLIT())[size_t(bank)][size_t(slot)];
}

// The chosen item's tag; -1 for a dismissed menu or a separator.
qint64 popUp(const QVector<ModelHooks::MenuItem> &items)
{
    const std::optional<int> chosen = ModelHooks::hooks().popup(items, std::nullopt, std::nullopt);
    // The menu answers with a row, while callers switch on tags, because rows shift when an
    // optional item is left out. In ProgBankMenu row 1 is Paste (tag 2) when the library holds a
    // copied range and Rename (tag 4) when it does not.
    if (!chosen || *chosen < 0 || *chosen >= items.size() || !items.at(*chosen).hasTag)
        return -1;
    return items.at(*chosen).tag;
}

} // namespace

// Codes 6, 8, 11, 12 and 15 ignore bank and slot. Codes 5, 9 and 309 first look up what is stored
// there and do nothing when the lookup gives null.
void ProgramListMenu(qint64 code, qint64 bank, qint64 slot)
{
    switch (code) {
    case 5:
        if (const auto p = programAt(bank, slot))
            File_Manager::Save_Single_Program_As(ZZZZZ::Format_VAV_Program_Edit(*p), p->NameCL());
        break;
    case 6:
        File_Manager::Load_RAM_Program_As(QString(), 0, 0);
        break;
    case 7: {
        // The instrument keeps programs only in the user banks.
        if (ProgramSession::refusesProgramsIn(bank))
            break;
        VAV_Program fresh;
        fresh.INITIALIZE();
        ZZZZZ::Send_Write_Program(fresh, bank, slot);
        break;
    }
    case 8:
        // The blank that is sent has to be of the kind being edited: a whole stack in stack mode,
        // otherwise a single program.
        if (VAV_Mode_Module::is_STACK()) {
            STK_Program fresh(newStackModule::getSM());
            StackActs::Send_Edit_DATA(ProgramSession::current(), fresh, true);
        } else {
            VAV_Program fresh;
            fresh.INITIALIZE();
            ZZZZZ::Send_Edit_Program(fresh, true);
        }
        break;
    case 9:
        if (const auto p = programAt(bank, slot))
            renwin::instance().Set_Rename(*p, bank, slot, QStringLiteral("BN"));
        break;
    case 11: {
        // Any layer number but 0 counts as 1, which keeps the index into the current banks and
        // programs at 0 or 1.
        const size_t layer = VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0;
        ZZZZZ::Send_Slot_To_Edit(ProgramSession::current().Cur_SBn[layer],
                                 ProgramSession::current().Cur_SPr[layer]);
        break;
    }
    case 12:
        ZUR_MIDI_Module::req_DUMP_toSAVE();
        break;
    case 15:
        // Code 6 loads a program whatever the mode is; this one follows the mode and loads a stack
        // while a stack is edited.
        if (VAV_Mode_Module::is_STACK())
            NewStackFunModule::Load_Stack_As(QString(), 0, 0, true);
        else
            File_Manager::Load_RAM_Program_As(QString(), 0, 0);
        break;
    case 305:
        NewStackFunModule::Save_Stack_As(bank, slot);
        break;
    case 306:
        NewStackFunModule::Load_Stack_As(QString(), bank, slot, false);
        break;
    case 307: {
        STK_Program fresh(newStackModule::getSM());
        // One initialised program is passed for both layer arguments, so the two layers start out
        // equal.
        VAV_Program layer;
        layer.INITIALIZE();
        STP_Class().write_STACK_ROM_DATA(fresh.Data, layer.Data, layer.Data, bank, slot, true);
        break;
    }
    case 309:
        if (const auto s = stackAt(bank, slot))
            renwin::instance().Set_RenameSTK(*s, bank, slot, QStringLiteral("BNSTK"));
        break;
    default:
        break;
    }
}

void ProgBankMenu(Libraries &libraries, const QString &name, qint64 bank, qint64 slot)
{
    const QString trimmed = name.trimmed();
    const Library_Class *lib = libraries.PLIB.get();
    QVector<ModelHooks::MenuItem> items{{QStringLiteral("Copy ") + trimmed, 1, true}};
    // Without a library, or with nothing copied, the Paste row is left out and the rest of the
    // menu still works.
    if (lib && !lib->Copy_RangeString(false).isEmpty())
        items.append({QStringLiteral("Paste ") + lib->Copy_RangeString(true), 2, true});
    items.append({QStringLiteral("Rename ") + trimmed, 4, true});
    items.append({QStringLiteral("-"), 0, false});
    items.append({QStringLiteral("Save ") + trimmed, 5, true});
    items.append({QStringLiteral("Load Program"), 6, true});
    items.append({QStringLiteral("-"), 0, false});
    items.append({QStringLiteral("Initialize "), 7, true});
    items.append({QStringLiteral("-"), 0, false});
    items.append({QStringLiteral("Find Duplicates"), 15, true});
    // The stacks are searched while the menu is built: the count is its caption.
    items.append({QStringLiteral("Assigned in Stacks ") + FindStackAssignment(bank, slot), 16, true});

    switch (popUp(items)) {
    case 1:
        if (const auto p = programAt(bank, slot); p && libraries.PLIB)
            libraries.PLIB->copy_Add_OneProgram(*p, true);
        break;
    case 2:
        if (libraries.PLIB)
            libraries.PLIB->copy_PasteToBank(bank, slot);
        break;
    case 4:
        ProgramListMenu(9, bank, slot);
        break;
    case 5:
        ProgramListMenu(5, bank, slot);
        break;
    // The file goes to the edit buffer, not to the slot the menu was opened on: ProgramListMenu
    // drops bank and slot for code 6.
    case 6:
        ProgramListMenu(6, bank, slot);
        break;
    case 7:
        ProgramListMenu(7, bank, slot);
        break;
    case 15:
        FindDuplicatesOf(bank, slot);
        break;
    // No second search runs here. The text shown is what the search for the menu's caption left in
    // the session, so the items must be built before this case is reached.
    case 16: {
        const auto p = programAt(bank, slot);
        const QString heading = QStringLiteral("Assignments found for ") +
                                Declaration_Module::VAV_Bank_Name(bank) + QLatin1Char(' ') +
                                Declaration_Module::FormatGroupProg(slot) + QStringLiteral(" (") +
                                (p ? p->trimName() : QString()) + QStringLiteral(" ) ");
        if (SearchSession::current().AssignedText.isEmpty())
            Dialogs::message(QStringLiteral("No assignment found in Stack banks."));
        else
            FindStackAss::instance().show_Me(heading, SearchSession::current().AssignedText);
        break;
    }
    default:
        break;
    }
}

qint64 SetCategory()
{
    QVector<ModelHooks::MenuItem> items;
    // Each tag equals its category number. Category 0 is therefore a real choice, and callers must
    // test for a negative result, not for zero.
    for (qint64 i = 0; i <= 25; ++i)
        items.append({ModelHooks::categoryLabel(i), i, true});
    return popUp(items);
}

void FindDuplicatesOf(qint64 bank, qint64 slot)
{
    const Duplicates found = duplicatesOf(bank, slot);
    if (found.lines.isEmpty())
        Dialogs::message(QStringLiteral("No duplicates of ") + found.heading +
                         QStringLiteral("  program found in all banks."));
    else
        FindDupl::instance().show_Me(QStringLiteral("Duplicates found for ") + found.heading, found.lines);
}

} // namespace ModPop
