#include "transfer/ui/SysexWindows.h"

#include "base/Dialogs.h"
#include "stacks/StackHooks.h"
#include "sysex/SysexHooks.h"
#include "transfer/ui/M_GrpTRN.h"
#include "transfer/ui/M_UP.h"
#include "transfer/ui/SyxWin.h"
#include "transfer/ui/WinPatchSend.h"
#include "transfer/ui/WinSend.h"
#include "transfer/ui/WinStackSend.h"
#include "transfer/ui/writePRG.h"
#include "transfer/ui/writeSTK.h"

namespace SysexWindows
{

void install(const std::shared_ptr<PhantomClass> &phantoms)
{
    SysexHooks::hooks().showGroupTransmit = [](const QString &title, bool startNow) {
        M_GrpTRN::instance().ShowAndSend(title, startNow);
    };
    // The edit buffer asked for writing has arrived (or its request timed
    // out): the dialog opens once the MIDI input or the timer has returned.
    SysexHooks::hooks().showWriteProgram = [&phantoms] {
        Dialogs::later([&phantoms] { writePRG::showWrite(phantoms.get()); });
    };
    // The stack edit buffer asked for writing has arrived; the timed stack
    // write closes the dialog at its end.
    SysexHooks::hooks().showWriteStack = [] { Dialogs::later([] { writeSTK::ShowMe(); }); };
    // A stored program or stack loaded from a file; the window opens once
    // the load has returned.
    SysexHooks::hooks().showSyx = [](const QByteArray &message) {
        Dialogs::later([message] { SyxWin::ShowSyx(message); });
    };
    // Programs pasted, written from the library or initialised in a bank.
    SysexHooks::hooks().writePrograms =
        [](qint64 bank, const QVector<qint64> &places, const QList<QByteArray> &images, const QString &textA,
           const QString &textB) { return WinSend::writePrograms(bank, places, images, textA, textB); };
    SysexHooks::hooks().showOsUpdate = [] { Dialogs::later([] { ADOSUP::OSUPDATER(); }); };
    // A library stack goes into the current stack bank, whatever bank the
    // list names: the window, the editor's copy and the message agree on it.
    StackHooks::hooks().writePatch = [](const QByteArray &entry, qint64, qint64 slot) {
        WinPatchSend::EXE_WriteStack(entry, slot);
    };
    StackHooks::hooks().closeWriteStack = [] { writeSTK::closeIfOpen(); };
    StackHooks::hooks().initializeStacks = &WinStackSend::EXE_Initialize_Stacks_In_Bank;
    StackHooks::hooks().pasteStacks = &WinStackSend::EXE_Paste_Stacks_In_Bank;
}

} // namespace SysexWindows
