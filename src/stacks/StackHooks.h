#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "base/Hook.h"

// Where the stack logic reaches windows that live elsewhere: the main window
// and the Write Stack window. StackWiring::installStacks() sets them in the
// running editor; tests install recorders. An unset hook is logged and does
// nothing. Questions and messages go through base/Dialogs.
namespace StackHooks
{

struct Hooks {
    // Closes the Write Stack window at the end of a timed stack write.
    Hook<void()> closeWriteStack{"StackHooks::closeWriteStack"};
    // The main window's Blocked flag cleared: its next activation requests
    // the edit buffer again.
    Hook<void()> unblockActivation{"StackHooks::unblockActivation"};
    // The library's write window for an entry and a target stack slot.
    Hook<void(const QByteArray &entry, qint64 bank, qint64 slot)> writePatch{"StackHooks::writePatch"};
    // The Bank Loader with the messages of a loaded stack-bank file
    // (ZUR_FileL_Module::SysexC), the file's name and the stack kind (0 split, 1 double).
    Hook<void(const QString &fileName, qint64 kind)> loadSysexToBanks{"StackHooks::loadSysexToBanks"};
};

Hooks &hooks();
void reset();

} // namespace StackHooks
