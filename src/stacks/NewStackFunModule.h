#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Saving and loading stacks as files: one stack (plain, or in a plus bank
// with its two programs) and a whole stack bank. The user picks the file
// through app/Dialogs; every file is written through the atomic writer. The
// bytes are read and built by stacks/StackFiles.
namespace NewStackFunModule
{

// One stack to a file: bank or slot below 0 the stack edit buffer (in a plus
// bank with both program edit buffers), else the stored stack at bank, slot
// of the current stack mode (in a plus bank with the programs of the plus
// program banks at that slot).
void Save_Stack_As(qint64 bank, qint64 slot);
// Opens a stack file (the plus forms when the current stack bank is a plus
// bank) and puts the stack into the stack edit buffer (toEdit) or, after the
// user confirms, into bank, slot. The name is not used.
void Load_Stack_As(const QString &name, qint64 bank, qint64 slot, bool toEdit);
// The open dialog and the file's length test; true when a file of an
// accepted length was handed to the loader.
bool open_Any_Stack_As(const QString &name, qint64 bank, qint64 slot, bool toEdit);
bool open_Any_Stack_Plus_As(const QString &name, qint64 bank, qint64 slot, bool toEdit);
// The loaders over a file's content. A file that is not a stack file of
// their kind changes nothing.
void Load_Stack_Single_File(const QByteArray &content, qint64 bank, qint64 slot, bool toEdit);
void Load_Stack_Plus_Single_File(const QByteArray &content, qint64 bank, qint64 slot, bool toEdit);

// The stack bank of the current stack mode to a file (only with the whole
// stack selected).
void Save_Stack_Bank_As(qint64 bank);
// The 128 stored-stack messages of a bank in slot order; building them sets
// each stack's type byte from the bank's kind.
QByteArray collect_Bank_Split(qint64 bank);
QByteArray collect_Bank_Double(qint64 bank);
// Lets the user pick a stack-bank file and hands the instrument's whole
// messages in it (SysexMessage::shownMessages) to the Bank Loader
// (StackHooks::loadSysexToBanks), telling which of the instrument's were cut
// short. A file that ends inside one of the instrument's messages, or holds
// only cut ones, is cut short; one that shows none gets "No VA-Z8 Programs
// Data found in this file!". Neither changes what the Bank Loader holds.
void Load_Bank_Stack();

// A stack-library entry auditioned or taken into the editor: its stack
// becomes the stack edit buffer of the current mode and goes to the
// instrument's stack edit buffer (08); while a plus bank is current the
// message is the 18 one that carries the entry's two programs as well, and
// those become the program edit buffers. An entry that holds no stack, or no
// output port to send it on, is refused with a message and changes nothing.
// True when the message went out.
bool Send_Edit_PATCH(const QByteArray &entry);

// The initial stack of the current mode in a slot of that mode's bank,
// written to the instrument at once (in a plus bank with the initial program
// as both layers, in one message); the slot takes it once the message has
// left. A factory stack bank is refused with a message. False outside the
// banks.
bool initializeStack(qint64 bank, qint64 slot);

} // namespace NewStackFunModule
