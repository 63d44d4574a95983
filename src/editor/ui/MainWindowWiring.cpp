#include "editor/ui/MainWindowWiring.h"

#include "base/ui/ShiftCommand.h"
#include "editor/ui/EditX.h"
#include "editor/ui/TopFrame.h"
#include "midi/MIDI_Module.h"
#include "midi/ui/MIDIIndicator.h"
#include "model/newUpdateModule.h"
#include "sysex/SysexHooks.h"

namespace
{
// The hooks reach the window only once it exists: traffic and selections
// before it is made have nothing to show yet.
template <typename F> void onWindow(F f)
{
    if (EditX::exists())
        f(EditX::instance());
}
} // namespace

void installMainWindow()
{
    auto &midi = MIDI_Module::hooks();
    midi.triggerIn = [] { onWindow([](EditX &w) { w.DSPL->M_INDI->Trigger_IN(); }); };
    midi.triggerOut = [] { onWindow([](EditX &w) { w.DSPL->M_INDI->Trigger_OUT(); }); };
    midi.triggerKbd = [] { onWindow([](EditX &w) { w.DSPL->M_INDI->Trigger_KBD(); }); };
    // A dump asked for with Shift held is offered for saving. Only a command
    // of the pointer counts: Shift for a capital letter typed into the
    // Search box is no wish to save what that search selects.
    ShiftCommand::watch();
    SysexHooks::hooks().shiftDown = [] { return ShiftCommand::held(); };
    // The undo bookkeeping names its captions to the main window's menu.
    UndoClass::setMenuUndo = [](const QString &caption) {
        onWindow([&caption](EditX &w) { w.SetMenu_Undo(caption); });
    };
    UndoClass::setMenuRedo = [](const QString &caption) {
        onWindow([&caption](EditX &w) { w.SetMenu_Redo(caption); });
    };
}

QStringList mainWindowWaiting()
{
    if (!EditX::exists())
        return {};
    QStringList out;
    for (const QString &name : EditX::instance().commandsWaiting())
        out << QStringLiteral("EditX menu ") + name;
    return out;
}
