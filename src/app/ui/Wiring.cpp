#include "app/ui/Wiring.h"

#include "base/Dialogs.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/CoreWiring.h"
#include "app/ResetAll.h"
#include "app/StartUp.h"
#include "app/ui/LibraryWiring.h"
#include "app/ui/MesQ.h"
#include "base/Miscellenous.h"
#include "base/ui/Diagnostics.h"
#include "base/ui/SingleWindow.h"
#include "editor/ui/CommandWiring.h"
#include "editor/ui/EditACon.h"
#include "editor/ui/EditViewModule.h"
#include "editor/ui/EditorWiring.h"
#include "editor/ui/EnvClass.h"
#include "editor/ui/MainWindowWiring.h"
#include "editor/ui/StackList_cont.h"
#include "editor/ui/StackWiring.h"
#include "editor/ui/WindowMenus.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "model/CwkVirCont.h"
#include "model/Cwk_STK_Cont.h"
#include "model/ModelEvents.h"
#include "model/ModelHooks.h"
#include "model/ModelSend.h"
#include "model/ModuleNew.h"
#include "model/newUpdateModule.h"
#include "setup/ui/SetupWiring.h"
#include "stacks/StackHooks.h"
#include "sysex/SysexHooks.h"
#include "transfer/ui/SysexWindows.h"
#include "widgets/ui/CwkVirContPainter.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/ModelPopups.h"
#include "widgets/ui/PopupMenu.h"
#include "widgets/ui/ScrollCont.h"
#include "widgets/ui/Wood_Class.h"
#include "widgets/ui/sryle_Module.h"

namespace Wiring
{

void install()
{
    CoreWiring::install();
    installAppWindows();
    StartUp::installHooks();
    ModelPopups::install();
    CwkVirContPainter::install();
    SysexWindows::install();
    installSetup();
    installLibrary();
    StackWiring::installStacks();
    installMainWindow();
    CommandWiring::installCommands();
    EditorWiring::installEditor();
    WindowMenus::install();
    // The deferred work of received MIDI runs on the application's timers.
    MIDITimerSet::install();
}

void tearDown()
{
    SingleWindows::destroyAll();
    // Windows that went with deleteLater go now, before the modules they
    // draw from are put back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EditViewModule::reset();
    ScrollCont::reset();
    Wood_Class::reset();
    Env_Module::reset();
    Graph_Module::reset();
    sryle_Module::reset();
    WindowMenus::reset();
    PopupMenu::reset();
    resetAll();
}

QStringList waitingForWindows()
{
    QStringList hooks{
        // The write windows.
        QStringLiteral("SysexHooks::showWriteProgram"),
        QStringLiteral("SysexHooks::showWriteStack"),
        // The single-message Send window.
        QStringLiteral("SysexHooks::showSyx"),
        // The phantom banks.
        QStringLiteral("SysexHooks::addProgramToPhantom"),
        QStringLiteral("EditViewModule::showPhantom"),
        // The Program Bank Manager and the Stack Manager.
        QStringLiteral("EditViewModule::showProgramManager"),
        QStringLiteral("EditViewModule::hideProgramManager"),
        QStringLiteral("EditViewModule::showStackManager"),
        QStringLiteral("EditViewModule::hideStackManager"),
        // The virtual keyboard.
        QStringLiteral("MIDI_Module::pianoOpen"),
        QStringLiteral("MIDI_Module::noteOn"),
        QStringLiteral("MIDI_Module::noteOff"),
        QStringLiteral("MIDI_Module::noteOnR"),
        QStringLiteral("MIDI_Module::noteOffR"),
    };
    // Menu commands of the main window whose windows are not built yet.
    // Menu commands of the bank managers' and phantom banks' bars whose
    // windows are not built yet.
    return hooks + CommandWiring::waiting() + StackWiring::stacksWaiting() + mainWindowWaiting() +
           EditorWiring::waitingForWindows() + WindowMenus::waiting();
}

QList<HookState> hookStates()
{
    const Dialogs::Hooks &d = Dialogs::hooks();
    const ModelHooks::Hooks &m = ModelHooks::hooks();
    const ModelSend::Hooks &out = ModelSend::hooks();
    const Cwk_STK_Cont::ControlHooks &stc = Cwk_STK_Cont::controlHooks();
    const SysexHooks::Hooks &s = SysexHooks::hooks();
    const MIDIHooks &midi = MIDI_Module::hooks();
    const ModuleNew::Hooks &n = ModuleNew::hooks();
    const CwkVirContHooks &c = CwkVirCont::hooks();
    const Miscellenous::QuitSteps &q = Miscellenous::quitSteps();
    const StackHooks::Hooks &stk = StackHooks::hooks();
    const EditViewModule::Host &host = EditViewModule::host();
    const EditViewModule::Windows &views = EditViewModule::windows();
    auto at = [](const char *name, bool installed) {
        return HookState{QString::fromLatin1(name), installed};
    };
    return {
        at("Dialogs::message", bool(d.message)),
        at("Dialogs::confirm", bool(d.confirm)),
        at("Dialogs::choose", bool(d.choose)),
        at("Dialogs::saveFile", bool(d.saveFile)),
        at("Dialogs::openFile", bool(d.openFile)),

        at("ModelHooks::popup", bool(m.popup)),
        at("ModelHooks::setRenameCategory", bool(m.setRenameCategory)),
        at("ModelHooks::undoResetTotal", bool(m.undoResetTotal)),
        at("ModelHooks::undoAddData", bool(m.undoAddData)),
        at("ModelHooks::categoryLabel", bool(m.categoryLabel)),

        at("ModelSend::Send_CC", bool(out.Send_CC)),
        at("ModelSend::Send_Controller", bool(out.Send_Controller)),
        at("ModelSend::Send_NRPN", bool(out.Send_NRPN)),
        at("ModelSend::Send_sysex", bool(out.Send_sysex)),
        at("ModelSend::Send_R_Sysex", bool(out.Send_R_Sysex)),
        at("ModelSend::Send_BankProg_Change", bool(out.Send_BankProg_Change)),
        at("ModelSend::Dump_Request", bool(out.Dump_Request)),
        at("ModelSend::Send_Write_Program", bool(out.Send_Write_Program)),
        at("ModelSend::Write_Stack", bool(out.Write_Stack)),

        at("Cwk_STK_Cont::SendStackParChange", bool(stc.SendStackParChange)),
        at("Cwk_STK_Cont::Select_STACK_Group", bool(stc.Select_STACK_Group)),
        at("Cwk_STK_Cont::Select_STACK_Prog", bool(stc.Select_STACK_Prog)),

        at("SysexHooks::takeMidiDisabled", bool(s.takeMidiDisabled)),
        at("SysexHooks::saveSysexAs", bool(s.saveSysexAs)),
        at("SysexHooks::shiftDown", bool(s.shiftDown)),
        at("SysexHooks::printUnknown", bool(s.printUnknown)),
        at("SysexHooks::blockNextActivation", bool(s.blockNextActivation)),
        at("SysexHooks::showWriteProgram", bool(s.showWriteProgram)),
        at("SysexHooks::showWriteStack", bool(s.showWriteStack)),
        at("SysexHooks::mainDump", bool(s.mainDump)),
        at("SysexHooks::addProgramToLibrary", bool(s.addProgramToLibrary)),
        at("SysexHooks::addStackToLibrary", bool(s.addStackToLibrary)),
        at("SysexHooks::addProgramToPhantom", bool(s.addProgramToPhantom)),
        at("SysexHooks::copyProgram", bool(s.copyProgram)),
        at("SysexHooks::copyStack", bool(s.copyStack)),
        at("SysexHooks::saveProgram", bool(s.saveProgram)),
        at("SysexHooks::saveStack", bool(s.saveStack)),
        at("SysexHooks::showSyx", bool(s.showSyx)),
        at("SysexHooks::showGroupTransmit", bool(s.showGroupTransmit)),

        at("MIDI_Module::triggerIn", bool(midi.triggerIn)),
        at("MIDI_Module::triggerOut", bool(midi.triggerOut)),
        at("MIDI_Module::triggerKbd", bool(midi.triggerKbd)),
        at("MIDI_Module::armTimer", bool(midi.armTimer)),
        at("MIDI_Module::pianoOpen", bool(midi.pianoOpen)),
        at("MIDI_Module::noteOn", bool(midi.noteOn)),
        at("MIDI_Module::noteOff", bool(midi.noteOff)),
        at("MIDI_Module::noteOnR", bool(midi.noteOnR)),
        at("MIDI_Module::noteOffR", bool(midi.noteOffR)),
        at("MIDI_Module::mainParameter", bool(midi.mainParameter)),
        at("MIDI_Module::armInterfaceSearch", bool(midi.armInterfaceSearch)),
        at("MIDI_Module::showMIDISetup", bool(midi.showMIDISetup)),
        at("MIDI_Module::armOnlineCheck", bool(midi.armOnlineCheck)),

        at("ModuleNew::editorsListMenu", bool(n.editorsListMenu)),
        at("ModuleNew::accessPRO", bool(n.accessPRO)),
        at("ModuleNew::setArrangement", bool(n.setArrangement)),
        at("ModuleNew::showMIDISetup", bool(n.showMIDISetup)),

        at("CwkVirCont::SndValDes", bool(c.SndValDes)),
        at("CwkVirCont::Menu_Parameter", bool(c.Menu_Parameter)),
        at("CwkVirCont::SendParamChange", bool(c.SendParamChange)),
        at("CwkVirCont::ScaleED", bool(c.ScaleED)),
        at("CwkVirCont::Pref_Control", bool(c.Pref_Control)),
        at("CwkVirCont::ParV", bool(c.ParV)),
        at("CwkVirCont::PaintCnt", bool(c.PaintCnt)),
        at("CwkVirCont::Send_Volume", bool(c.Send_Volume)),
        at("CwkVirCont::Change_Edit_SD", bool(c.Change_Edit_SD)),
        at("CwkVirCont::Change_Edit_LU", bool(c.Change_Edit_LU)),
        at("CwkVirCont::EDIT_B", bool(c.EDIT_B)),
        at("CwkVirCont::Select_Bank", bool(c.Select_Bank)),
        at("CwkVirCont::Select_Group", bool(c.Select_Group)),
        at("CwkVirCont::Select_Prog", bool(c.Select_Prog)),
        at("CwkVirCont::EditorsListMenu", bool(c.EditorsListMenu)),
        at("CwkVirCont::req_DUMP_toWRITE", bool(c.req_DUMP_toWRITE)),
        at("CwkVirCont::MIDI_CH", bool(c.MIDI_CH)),

        at("Miscellenous::killMidi", bool(q.killMidi)),
        at("Miscellenous::saveBanks", bool(q.saveBanks)),
        at("Miscellenous::saveControlPrefs", bool(q.saveControlPrefs)),
        at("Miscellenous::saveIni", bool(q.saveIni)),
        at("Miscellenous::saveLibrary", bool(q.saveLibrary)),
        at("Miscellenous::saveStackLibrary", bool(q.saveStackLibrary)),
        at("Miscellenous::savePhantoms", bool(q.savePhantoms)),

        at("DebugStackData::requestStackEditBuffer", bool(DebugStackData::requestStackEditBuffer)),
        at("DebugStackData::captionOf", bool(DebugStackData::captionOf)),
        at("DebugStackData::nrpnOf", bool(DebugStackData::nrpnOf)),

        at("UndoClass::captionOf", bool(UndoClass::captionOf)),
        at("UndoClass::setMenuUndo", bool(UndoClass::setMenuUndo)),
        at("UndoClass::setMenuRedo", bool(UndoClass::setMenuRedo)),

        at("StackHooks::closeWriteStack", bool(stk.closeWriteStack)),
        at("StackHooks::unblockActivation", bool(stk.unblockActivation)),
        at("StackHooks::writePatch", bool(stk.writePatch)),
        at("StackHooks::loadSysexToBanks", bool(stk.loadSysexToBanks)),

        at("EditACon::dropProgramFile", bool(EditACon::dropProgramFile())),

        // The main window's views, set when its panels are hosted.
        at("EditViewModule::introVisible", bool(host.introVisible)),
        at("EditViewModule::hideIntro", bool(host.hideIntro)),
        at("EditViewModule::setBankButton", bool(host.setBankButton)),
        at("EditViewModule::redrawTopBar", bool(host.redrawTopBar)),
        at("EditViewModule::displaySound", bool(host.displaySound)),
        at("EditViewModule::globalWarning", bool(views.globalWarning)),
        at("EditViewModule::requestGlobals", bool(views.requestGlobals)),
        at("EditViewModule::showSnap", bool(views.showSnap)),
        at("EditViewModule::showPhantom", bool(views.showPhantom)),
        at("EditViewModule::showProgramManager", bool(views.showProgramManager)),
        at("EditViewModule::hideProgramManager", bool(views.hideProgramManager)),
        at("EditViewModule::showStackManager", bool(views.showStackManager)),
        at("EditViewModule::hideStackManager", bool(views.hideStackManager)),
    };
}

} // namespace Wiring
