#pragma once

#include <QByteArray>
#include <QList>

#include "model/ProgramSession.h"

class Transfer;

// The receive side: every complete SysEx message from the instrument's input
// port lands in MIDIExclRec, which hands it to exactly one handler.
namespace Rec_Midi_Module
{

// Only messages of this instrument (F0 10 58 .. F7) reach the dump handlers
// and the universal identity reply reaches the identity handler; anything else
// goes to the Unknown SysEx window, so a foreign message of a dump's length
// can never overwrite a bank or an edit buffer.
void MIDIExclRec(const QByteArray &message);

// Edit-buffer dumps (03; 08 and 18) with the pending actions they serve.
void Panel_P_Dump(const QByteArray &message);
void Panel_S_Dump(const QByteArray &message);
// Dumps of a stored slot (02; 07 and 0C), in and outside a bank receive.
void Bank_P_Dump(const QByteArray &message);
void Bank_S_Dump(const QByteArray &message);
// The transfer that takes the dumps while it runs (a bank receive): each
// handler, after storing a dump, hands it on; the transfer chooses what comes
// next. One listens at a time; stopListening is ignored for any other.
void listen(Transfer *transfer);
void stopListening(Transfer *transfer);
Transfer *listener();
// True while Shift is held: the handler then offers the dump for saving.
bool SysExSaveEnabled();
// A small SysEx file's messages, sent after the user agrees, each then
// taken by the editor as its kind asks (a stored slot's dump or a group as
// it leaves, the others by takeSentDump). The question names every stored
// slot the file overwrites (StoreWrites::ofFile). A file of one stored
// program or stack goes to the Send window instead; one with a message cut
// short, or one that StoreWrites refuses, sends nothing and says why.
void Send_File_Sysex(const QByteArray &content);
// A stored slot's dump sent by the editor itself, its whole act: refused, or
// "Check connection." once, and nothing changed; or sent, the editor's slot
// taking it and a stack's mode chosen. True when it left.
bool sendStoredDump(const QByteArray &message);
// A dump the editor itself has sent, taken into the editor once it has left:
// an edit-buffer dump into its edit buffer, a global dump into the global
// values; any other message changes nothing here. Unlike a received dump it serves no request waiting for
// the instrument, no bank receive under way and no save asked for what the
// instrument sends.
void takeSentDump(const QByteArray &message);
void takeSentProgramEdit(const QByteArray &message);
void takeSentStackEdit(const QByteArray &message);

} // namespace Rec_Midi_Module
