/*
 * Binds the hook tables of the lower modules to the functions that answer them, so that a call
 * made in the model reaches the MIDI, SysEx, library or file code without including it. install()
 * fills the tables group by group, and joinFloors() empties all hooks beforehand. The tables are
 * shared state: an assignment takes effect for every later call. Lambdas that need the libraries
 * hold a reference to them and test PLIB at each call, so the library itself may come or go after
 * the hooks are set.
 */
#include "app/CoreWiring.h"

#include "base/Hook.h"
#include "base/SendRefusal.h"
#include "base/Transfer.h"
#include "files/K7_FileTypes.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "lists/drag_Class_Prg.h"
#include "midi/MIDI_Module.h"
#include "model/CwkVirCont.h"
#include "model/Cwk_STK_Cont.h"
#include "model/Group_Voice_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ModuleNew.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include "phantom/PhantomClass.h"
#include "setup/Preferences_Module.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/STP_Class.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"

namespace CoreWiring
{

namespace
{

void installModelSend()
{
    // A reference to the one shared table, so each assignment below replaces what was bound
    // before.
    ModelSend::Hooks &send = ModelSend::hooks();
    send.Send_CC = &MIDI_Module::Send_CC;
    send.Send_Controller = &MIDI_Module::Send_Controller;
    send.Send_NRPN = &MIDI_Module::Send_NRPN;
    send.Send_BankProg_Change = &MIDI_Module::Send_BankProg_Change;
    // Whole messages take the SysEx layer's way out, where a test that
    // watches the instrument's messages finds every one of them.
    send.Send_sysex = &SysexHooks::Send_sysex;
    send.Send_R_Sysex = &SysexHooks::Send_R_Sysex;
    send.checkConnection = &SysexHooks::checkConnection;
    // The MIDI layer's way out keeps what the output refused, and why.
    send.editsLacking = &MIDI_Module::editsLacking;
    send.editsCaughtUp = &MIDI_Module::editsCaughtUp;
    // The reason for a refusal has a table of its own in the base layer, apart from the send
    // hooks.
    SendRefusal::hooks().reason = &MIDI_Module::refusalReason;
    send.Dump_Request = &ZUR_MIDI_Module::Dump_Request;
    send.Send_Write_Program = &ZZZZZ::Send_Write_Program;
    // Every paced transfer asks the SysEx layer, at its start, whether its
    // output is there.
    Transfer::hooks().outputReady = &SysexHooks::outputReadyAfresh;
    send.Write_Stack = [](const QByteArray &stack, const QByteArray &lower, const QByteArray &upper,
                          qint64 bank, qint64 slot) {
        // Each stack write gets its own STP_Class, so no object state carries over from one write
        // to the next. The final true is fixed here; callers of the hook cannot choose it.
        STP_Class transfer;
        transfer.write_STACK_ROM_DATA(stack, lower, upper, bank, slot, true);
    };
}

void installPanelControls()
{
    CwkVirContHooks &h = CwkVirCont::hooks();
    h.SndValDes = [](qint64 param, qint64 value) { return Zov_2_Module::SndValDes(param, value); };
    h.Menu_Parameter = [](qint64 param, qint64 x, qint64 y, qint64 min, qint64 max) {
        return Zov_2_Module::Menu_Parameter(param, x, y, min, max);
    };
    // Read at each call through the current layout, so a later change of scale is seen.
    h.ScaleED = [] { return PanelLayout::current().ScaleED; };
    // Valid indexes run from 0 to ParVLast inclusive, and others give null. The sign is tested
    // before the cast to size_t, where -1 would turn into a huge index. The pointer is borrowed:
    // the session keeps ownership, and callers must not delete it.
    h.ParV = [](qint64 index) -> CwkVirCont * {
        if (index < 0 || index > Zov_2_Module::ParVLast)
            return nullptr;
        return ProgramSession::current().ParV[size_t(index)].get();
    };
    h.SendParamChange = &ModuleNew::SendParamChange;
    h.Pref_Control = &Preferences_Module::controlPreference;
    h.Send_Volume = &MIDI_Module::Send_Volume;
    h.Select_Bank = &MIDI_Module::Select_Bank;
    h.Select_Group = &MIDI_Module::Select_Group;
    h.Select_Prog = &MIDI_Module::Select_Prog;
    // The Latin-1 bytes are a temporary that lives until the call returns, so the receiver must
    // not keep the pointer. Characters outside Latin-1 do not survive the conversion.
    h.EditorsListMenu = [](const QString &command) {
        ModuleNew::hooks().editorsListMenu(command.toLatin1().constData());
    };
    h.req_DUMP_toWRITE = &ZUR_MIDI_Module::req_DUMP_toWRITE;
    h.Change_Edit_SD = &VAV_Mode_Module::Change_Edit_SD;
    h.Change_Edit_LU = &VAV_Mode_Module::Change_Edit_LU;
    h.EDIT_B = &VAV_Mode_Module::EDIT_B;
    // Looks up the session at each call, so a channel changed after installation is the one
    // returned.
    h.MIDI_CH = [] { return ProgramSession::current().MIDI_CH; };

    // Stack controls have a separate hook table; leaving it out would cut off their changes while
    // the program controls still worked.
    Cwk_STK_Cont::ControlHooks &stack = Cwk_STK_Cont::controlHooks();
    stack.SendStackParChange = &ModuleNew::SendStackParChange;
    stack.Select_STACK_Group = &MIDI_Module::Select_STACK_Group;
    stack.Select_STACK_Prog = &MIDI_Module::Select_STACK_Prog;
}

// The program drag reaches the library it cannot see.
void installProgramDrag(Libraries &libraries)
{
    drag_Class_Prg::Hooks &h = drag_Class_Prg::hooks();
    // Without a library the image is dropped and the caller is not told.
    h.libraryAdd = [&libraries](const QByteArray &image, qint64 category) {
        if (libraries.PLIB)
            libraries.PLIB->AddItem(image, category);
    };
    // getItem() takes the item first and the category second, the reverse of this hook and of
    // ReplaceItem(). Without a library the answer is an empty array.
    h.libraryItem = [&libraries](qint64 category, qint64 item) {
        return libraries.PLIB ? libraries.PLIB->getItem(item, category) : QByteArray();
    };
    h.libraryReplace = [&libraries](qint64 category, qint64 item, const QByteArray &image) {
        if (libraries.PLIB)
            libraries.PLIB->ReplaceItem(category, item, image);
    };
}

// The phantom store shares the library's copy buffer and the file types.
void installPhantom(Libraries &libraries)
{
    PhantomClass::Hooks &h = PhantomClass::hooks();
    // Stops at whichever is smaller, COPY_COUNT or the real size: a count of 5 over 3 entries
    // yields 3. The shared pointers are copied, not the programs, so the caller sees the very
    // objects the library holds.
    h.copyBuffer = [&libraries] {
        QVector<std::shared_ptr<VAV_Program>> programs;
        if (const auto &library = libraries.PLIB) {
            for (qint64 k = 0; k < library->COPY_COUNT && k < qint64(library->COPY.size()); ++k)
                programs << library->COPY[size_t(k)];
        }
        return programs;
    };
    // The signal goes out after the buffer is filled, so listeners read the new content; without a
    // library nothing is stored or signalled.
    h.setCopyBuffer = [&libraries](const QVector<std::shared_ptr<VAV_Program>> &programs) {
        if (libraries.PLIB) {
            libraries.PLIB->copy_Add_Programs(programs, true);
            emit ModelEvents::instance().copyBufferChanged();
        }
    };
    // -1 tells the phantom store that there was no library to pick a category from.
    h.pickCategory = [&libraries] { return libraries.PLIB ? libraries.PLIB->pop_Category() : -1; };
    h.collectionFilter = [] { return K7_FileTypes::BankCollection().filter(); };
    h.bankFileFilter = [] { return K7_FileTypes::VAZ8Banks().filter(); };
    h.exportFilter = [] {
        return K7_FileTypes::join({&K7_FileTypes::RawSysex(), &K7_FileTypes::VAV_ProgramBank()});
    };
}

} // namespace

// May be called again with other libraries: every table written here is simply bound anew. Hooks
// it does not assign keep what they had.
void install(Libraries &libraries)
{
    installModelSend();
    installPanelControls();
    installProgramDrag(libraries);
    installPhantom(libraries);
    ModelHooks::hooks().categoryLabel = [&libraries](qint64 n) { return libraries.categoryLabel(n); };
    // The incoming direction: the MIDI layer hands SysEx to this receiver without knowing the
    // SysEx module.
    MIDI_Module::setSysexReceiver(&Rec_Midi_Module::MIDIExclRec);
    MIDI_Module::hooks().armOnlineCheck = &ZUR_MIDI_Module::Set_CheckOffLine;
    ModuleNew::hooks().showMIDISetup = &MIDI_Module::Show_MIDI_Setup;
}

void joinFloors(Libraries &libraries)
{
    // Clearing has to come first; after install() it would wipe the bindings just made.
    AnyHook::clearAll();
    install(libraries);
}

} // namespace CoreWiring
