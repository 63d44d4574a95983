// The commands of the main window's menu bar. Each is one call into the
// subsystem that owns the work; only Copy, Paste and Rename choose their
// object, by the edit mode and by whether the bank browser is shown.
// Commands whose window or service is not part of the editor yet get no
// handler here: their items stay disabled until that window registers one
// through EditX::setHandler.
#include "editor/ui/EditX.h"

#include <QMenuBar>

#include "base/Dialogs.h"
#include "editor/MenuTable.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/IntroCon.h"
#include "editor/ui/ModPop.h"
#include "files/File_Manager.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "library/Patch_Man_Module.h"
#include "library/QSnapShots.h"
#include "library/ui/renwin.h"
#include "midi/MIDI_Module.h"
#include "model/Declaration_Module.h"
#include "model/Group_Voice_Module.h"
#include "model/ModuleNew.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "setup/ui/Glob_Con.h"
#include "setup/ui/PrefWin.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/StackHooks.h"
#include "sysex/SysexClass.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "sysex/ui/M_REC.h"

namespace
{
qint64 currentBank()
{
    return Program_Module::Cur_SBn[size_t(VAV_Mode_Module::CUR_LAYER() != 0)];
}

qint64 currentSlot()
{
    return Program_Module::Cur_SPr[size_t(VAV_Mode_Module::CUR_LAYER() != 0)];
}

bool currentBankReceivable()
{
    return MenuTable::canReceiveBank(currentBank());
}

bool currentBankTransmittable()
{
    return MenuTable::canTransmitBank(currentBank());
}

void receive(qint64 type)
{
    M_REC::instance().ShowREC(type);
}

// The command layer's two entries: a command is offered once that layer is
// wired and the command's window exists.
std::function<bool()> offered(const char *name)
{
    return [name] {
        return ModuleNew::hooks().editorsListMenu.installed() && ModPop::canRun(QLatin1String(name));
    };
}

std::function<bool()> offered(qint64 code)
{
    return [code] { return ModuleNew::hooks().accessPRO.installed() && ModPop::canRun(code); };
}

// The copy buffers live in the libraries, made at start-up.
bool librariesMade()
{
    return Patch_Man_Module::PLIB && Patch_Man_Module::SLIB;
}

bool editorsListMenuSet()
{
    return ModuleNew::hooks().editorsListMenu.installed();
}

void editorsListMenu(const char *name)
{
    ModuleNew::hooks().editorsListMenu(name);
}

void access(qint64 code)
{
    ModuleNew::hooks().accessPRO(code);
}
} // namespace

void EditX::AddMenuHandlers()
{
    using Run = std::function<bool(qint64)>;
    auto add = [this](const char *name, Run run, std::function<bool()> available = {}) {
        handlers_.insert(QString::fromLatin1(name), Handler{std::move(run), std::move(available)});
    };
    auto hasLayout = [this] { return services.changeViewMode.installed(); };
    auto hasScroll = [this] { return services.setEditLeft.installed(); };

    add("AppleAbout", [this](qint64) {
        IntroPanel->ShowAbout(centralWidget()->width(), centralWidget()->height());
        return true;
    });
    // The main views are offered once their panels are built, and not while
    // a whole stack is edited, which they do not show.
    auto viewOffered = [](qint64 view) { return [view] { return EditViewModule::viewOffered(view); }; };
    add(
        "OptionsMorpher",
        [](qint64) {
            access(505);
            return false;
        },
        [viewOffered] { return offered(505)() && viewOffered(EditViewModule::MorpherView)(); });
    add(
        "OptionsProgramGenetics",
        [](qint64) {
            access(503);
            return false;
        },
        [viewOffered] { return offered(503)() && viewOffered(EditViewModule::GeneratorView)(); });
    add("mueMainSet", [](qint64) {
        // The global settings are a main view of the window.
        if (editorsListMenuSet())
            editorsListMenu("Global");
        else if (!EditX::instance().services.organizeEdit(6)) {
            Glob_Con::instance().show();
            Glob_Con::instance().raise();
        }
        return false;
    });
    add("meuMIDISet", [](qint64) {
        MIDI_Module::Show_MIDI_Setup();
        return false;
    });
    // Copy and Paste take the whole stack while a stack itself is edited,
    // a program otherwise; a paste from an empty copy buffer says so.
    add(
        "EditPasteProgram",
        [this](qint64) {
            if (VAV_Mode_Module::is_STACK()) {
                Library_StackClass &lib = *Patch_Man_Module::SLIB;
                if (lib.COPY_COUNT < 1)
                    Dialogs::message(QStringLiteral("Nothing to paste!"));
                else
                    lib.copy_PasteToEdit();
                return true;
            }
            Library_Class &lib = *Patch_Man_Module::PLIB;
            if (lib.COPY_COUNT < 1)
                Dialogs::message(QStringLiteral("Nothing to paste!"));
            else if (services.bankBrowserShown())
                lib.copy_PasteToBank(currentBank(), currentSlot());
            else
                lib.copy_PasteToEdit();
            return true;
        },
        librariesMade);
    add(
        "OptionsVPiano",
        [](qint64) {
            editorsListMenu("Piano");
            return false;
        },
        offered("Piano"));
    add(
        "OptionsXYPad",
        [](qint64) {
            editorsListMenu("Pad");
            return false;
        },
        offered("Pad"));
    add(
        "SoundGeneratorsPatchMaker",
        [this](qint64) {
            services.showPatchMaker();
            return false;
        },
        [this] { return services.showPatchMaker.installed(); });
    add(
        "TemplatesFilter",
        [this](qint64) {
            services.showFilterTemplates();
            return false;
        },
        [this] { return services.showFilterTemplates.installed(); });
    add(
        "MIDIReceiveCurrentProgram",
        [](qint64) {
            editorsListMenu("Receive");
            return false;
        },
        offered("Receive"));
    add(
        "MIDITransmitCurrentProgram",
        [](qint64) {
            editorsListMenu("Send");
            return false;
        },
        offered("Send"));
    add(
        "FilePhantomBanks",
        [](qint64) {
            access(508);
            return true;
        },
        offered(508));
    add(
        "FileVAZ8BankManagerLibrarian",
        [](qint64) {
            access(501);
            return true;
        },
        offered(501));
    add(
        "SnapShotViewSnapShots",
        [](qint64) {
            EditViewModule::show_Snap();
            return false;
        },
        // Snapshots are of single programs: none while a whole stack is edited.
        [] { return EditViewModule::hooks().showSnap.installed() && !VAV_Mode_Module::is_STACK(); });
    add(
        "SnapShotAddSnapshot",
        [](qint64) {
            QSnapShots::TakeSnapShot();
            return false;
        },
        [] { return VAV_Mode_Module::STACK_SD == 0; });
    add(
        "FileProgramBanks",
        [this](qint64) {
            services.organizeEdit(1);
            return false;
        },
        [this, viewOffered] {
            return services.organizeEdit.installed() && viewOffered(EditViewModule::BankView)();
        });
    add("FileQuit", [this](qint64) {
        close();
        return false;
    });
    add("FilePreferences", [](qint64) {
        PrefWin::instance().show();
        PrefWin::instance().raise();
        return true;
    });
    add("DisplayFullScreen", [this](qint64) {
        toggleFullScreen();
        return true;
    });
    add(
        "EditCopyProgram",
        [this](qint64) {
            if (VAV_Mode_Module::is_STACK()) {
                Patch_Man_Module::SLIB->copy_Add_EditStack();
                return true;
            }
            Library_Class &lib = *Patch_Man_Module::PLIB;
            lib.COPY_COUNT = 0;
            if (services.bankBrowserShown()) {
                if (const auto program = Declaration_Module::programAt(currentBank(), currentSlot()))
                    lib.copy_Add_OneProgram(*program, true);
            } else {
                lib.copy_Add_EditProgram();
            }
            return true;
        },
        librariesMade);
    add(
        "EditRenameProgram",
        [](qint64) {
            if (VAV_Mode_Module::is_STACK()) {
                if (const auto &stack = Declaration_Module::STK_EDIT[size_t(newStackModule::getSM())])
                    renwin::instance().Set_RenameSTK(*stack, 0, 0, QStringLiteral("STKED"));
            } else if (const auto &program =
                           Declaration_Module::EVL_EDIT[size_t(VAV_Mode_Module::CUR_LAYER() != 0)]) {
                renwin::instance().Set_Rename(*program, 0, 0, QStringLiteral("ED"));
            }
            return true;
        },
        [this] {
            // A stored program is renamed through the command layer's list menu.
            return VAV_Mode_Module::is_STACK() || !(services.bankBrowserShown());
        });
    add("EditWriteProgram", [](qint64) {
        ZUR_MIDI_Module::req_DUMP_toWRITE();
        return true;
    });
    add("ReceiveBankProgramBank", [](qint64 index) {
        receive(index);
        return true;
    });
    add("ReceiveBankProgramUserBanks", [](qint64) {
        receive(33);
        return true;
    });
    add("ReceiveBankProgramFactoryBanks", [](qint64) {
        receive(44);
        return true;
    });
    add("TransmitBankProgramBank", [](qint64 index) {
        ZZZZZ::Transmit_Program_Bank(index, index, true);
        return true;
    });
    add("TransmitBankAllVAZ8Banks", [](qint64) {
        ZZZZZ::Transmit_All_Program_Banks(true);
        return true;
    });
    auto zoom = [this](float scale) {
        return [this, scale](qint64) {
            services.changeViewMode(Group_Voice_Module::is_HOR, scale);
            return true;
        };
    };
    add("Scalex1", zoom(0.5f), hasLayout);
    add("Scalex15", zoom(0.75f), hasLayout);
    add("Scalex20", zoom(1.0f), hasLayout);
    add(
        "ViewHorizontal",
        [this](qint64) {
            services.changeViewMode(true, Group_Voice_Module::ScaleED);
            return true;
        },
        hasLayout);
    add(
        "ViewVertical",
        [this](qint64) {
            services.changeViewMode(false, Group_Voice_Module::ScaleED);
            return true;
        },
        hasLayout);
    add("ModeSPLIT", [](qint64) {
        VAV_Mode_Module::Change_Mode_SPLIT();
        return true;
    });
    add("ModeUPPER", [](qint64) {
        VAV_Mode_Module::Change_Mode_UPPER();
        return true;
    });
    add("ModeLOWER", [](qint64) {
        VAV_Mode_Module::Change_Mode_LOWER();
        return true;
    });
    add("ModeDOUBLE", [](qint64) {
        VAV_Mode_Module::Change_Mode_DOUBLE();
        return true;
    });
    for (int page = 0; page < 4; ++page) {
        static const char *const names[4] = {"Parameters0", "Parameters1", "Parameters2", "Parameters3"};
        add(
            names[page],
            [this, page](qint64) {
                ShiftLeft(page);
                return true;
            },
            hasScroll);
    }
    add("MIDITransmitBankStackBank", [](qint64) {
        ZZZZZ::Transmit_Stack_Bank(VAV_Mode_Module::is_SPLIT(), newStackModule::cur_STK_B(), true);
        return true;
    });
    add("MIDIReceiveBankStackBank", [](qint64) {
        if (VAV_Mode_Module::is_STACK())
            receive(555);
        return true;
    });
    add(
        "ReceiveBankReceiveCurrentBank",
        [](qint64) {
            if (currentBankReceivable())
                receive(currentBank());
            return false;
        },
        currentBankReceivable);
    add(
        "TransmitBankTransmitCurrentBank",
        [](qint64) {
            if (currentBankTransmittable())
                ZZZZZ::Transmit_Program_Bank(currentBank(), currentBank(), true);
            return false;
        },
        currentBankTransmittable);
    // A program bank to a file, named after the bank. The current bank is
    // passed on as it stands; the file layer refuses a bank it cannot save.
    auto saveBank = [](qint64 bank) {
        File_Manager::Save_Single_Bank_Program_As(bank, Declaration_Module::VAV_Bank_Name(bank));
        return true;
    };
    add("SaveProgramBankFrom", saveBank);
    add("SaveProgramBankCurrentBank", [saveBank](qint64) { return saveBank(currentBank()); });
    // The whole-memory files. A load stages a memory set, which the Bank
    // Loader shows; a program bank file's messages are staged in the banks
    // they name.
    add("FileLoadAllVAZ8Data", [](qint64) {
        File_Manager::App_Load_ALL_UserData();
        return true;
    });
    add("FileLoadSysexFile", [](qint64) {
        File_Manager::Load_Sysex_File();
        return true;
    });
    auto loadBank = [](qint64 bank) {
        ZUR_FileL_Module::SysexC = std::make_shared<SysexClass>();
        File_Manager::File_Load_Program_Bank_As(bank);
        return true;
    };
    add("LoadProgramBankTo", loadBank);
    add("LoadProgramBankToCurrentBank", [loadBank](qint64) { return loadBank(currentBank()); });
    add("FileSaveAllVAZ8Data", [](qint64) { return File_Manager::App_Save_ALL_UserData(); });
    add("FileSaveAllDataasSysexfile", [](qint64) { return File_Manager::Save_All_Banks_As_Sysex(); });
    add("ModeNORMAL", [](qint64) {
        VAV_Mode_Module::Change_Mode_NORMAL();
        return true;
    });
    // The stack files. Saving a bank needs the whole stack selected, loading
    // a stack mode.
    add(
        "FileSaveStackBank",
        [](qint64) {
            NewStackFunModule::Save_Stack_Bank_As(newStackModule::cur_STK_B());
            return true;
        },
        [] { return VAV_Mode_Module::is_STACK(); });
    // A loaded bank goes to the Bank Loader: offered once that window is there.
    add(
        "FileLoadStackBank",
        [](qint64) {
            NewStackFunModule::Load_Bank_Stack();
            return true;
        },
        [] {
            return (VAV_Mode_Module::is_SPLIT() || VAV_Mode_Module::is_DOUBLE()) &&
                   StackHooks::hooks().loadSysexToBanks.installed();
        });
    // A single stack from a file in a stack mode, else a single program into
    // the edit buffer of the layer in use.
    add("ProgramLoadSingleProgram", [](qint64) {
        if (VAV_Mode_Module::is_STACK())
            NewStackFunModule::Load_Stack_As(QString(), 0, 0, true);
        else
            File_Manager::Load_RAM_Program_As();
        return false;
    });
    // The instrument's own edit buffer (the stack's while a stack or a plus
    // layer is edited) is saved to a file when it arrives; the time-out
    // drops the request when it does not, so a later dump opens no dialog.
    add("ProgramSaveSingleProgram", [](qint64) {
        ZUR_MIDI_Module::req_DUMP_toSAVE();
        return false;
    });
}
