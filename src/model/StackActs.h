#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class ProgramSession;
class STK_Program;

// What the editor does with a stack record beyond its bytes: shows it on the
// stack panel with its two layer programs, changes a byte the panel shows,
// and builds and sends its messages with the programs the session holds.
// The record stays data; these reach the panels, the session and MIDI.
namespace StackActs
{

// --- the panel and the program edit buffers ---
// Loads stack's two layer programs into the program edit buffers and
// captions the panel with them; without loadLayers the edit buffers keep
// what they hold (a stack that arrived together with its programs) and are
// captioned at the stack's references. The stack itself is shown by the
// session's operation that took it (ProgramSession::takeStackIntoEdit).
void takeStackLayers(ProgramSession &session, const STK_Program &stack, bool loadLayers = true);
// The program edit buffer of the lower (upper) layer takes the stored
// program the stack names there, and the panel shows it; a reference to no
// stored program leaves the edit buffer as it is.
void set_LOWER_Program(ProgramSession &session, const STK_Program &stack);
void set_UPPER_Program(ProgramSession &session, const STK_Program &stack);
// Byte offset of stack takes value as it is (the callers limit what comes
// from outside) and its control shows it; an offset outside the image
// changes nothing.
void SetStackChange(STK_Program &stack, qint64 offset, qint64 value);

// --- messages with the session's programs ---
// stack's edit message of the kind given, with the program edit buffers.
QByteArray make_EDIT_Data(const ProgramSession &session, STK_Program &stack, bool isSplit, bool isPlus);
// stack's store message for bank, slot; a plus bank's carries the programs
// of its program banks at slot.
QByteArray make_ROM_Data(const ProgramSession &session, STK_Program &stack, bool isSplit, qint64 bank,
                         qint64 slot);

// --- the instrument ---
// A copy of stack, marked with the mode's kind, goes to the instrument's
// stack edit buffer. Without toEditBuffer it is heard only; with it the
// stack edit buffer of the mode takes it once it has left, its layers
// loaded. Answers whether it left.
bool Send_Edit_DATA(ProgramSession &session, const STK_Program &stack, bool toEditBuffer);
// Stores stack at bank, slot of the instrument; a plus bank's store carries
// the programs of its program banks at slot.
void Write(const ProgramSession &session, const STK_Program &stack, qint64 bank, qint64 slot);
// The stack's category, then every byte of its name, as parameter changes.
void Send_NameCat(const STK_Program &stack);
// Names stack (the caller's record), then, as every write, refused for a
// stack bank the instrument does not keep and "Check connection." once when
// nothing would leave: sends name and category, stores the instrument's
// stack edit buffer at bank, slot (of the stack's kind) and, once that has
// left, asks for the stored stack back. True when the store left; the
// caller's stack edit buffer takes the name only then.
bool WriteSaveEB_Stack(STK_Program &stack, const QString &name, qint64 category, qint64 bank, qint64 slot);

} // namespace StackActs
