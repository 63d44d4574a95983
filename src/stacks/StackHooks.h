#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include "base/Hook.h"
#include "stacks/PATCH_Class.h"

// Where the stack logic reaches windows that live elsewhere: the main window,
// the Write Stack window and the paced stack send window. StackWiring::installStacks() sets them in the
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
    // (the SysEx session's SysexC), the file's name and the stack kind (0 split, 1 double).
    Hook<void(const QString &fileName, qint64 kind)> loadSysexToBanks{"StackHooks::loadSysexToBanks"};
    // The stack bank list's Initialize and Paste, after the user confirms the
    // question's title and text: initial stacks into the chosen slots, or the
    // clipboard's stacks into consecutive slots from first on.
    Hook<void(const QString &title, const QString &text, const QVector<qint64> &slots)> initializeStacks{
        "StackHooks::initializeStacks"};
    Hook<void(const QString &title, const QString &text, qint64 first, const QList<PATCH_Class> &entries)>
        pasteStacks{"StackHooks::pasteStacks"};
};

// The installed stack session's hooks: a fresh session starts with none set.
Hooks &hooks();

} // namespace StackHooks
