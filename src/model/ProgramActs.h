#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class ProgramSession;
class VAV_Program;

// What the editor does with a program record beyond its bytes: shows it on
// a layer's panel, changes a parameter the panel shows, sends it to the
// instrument's edit buffer, and keeps and pastes parameter groups. The
// record stays data; these reach the panels, the session and MIDI.
namespace ProgramActs
{

// --- the panel ---
// Fills the panel of layer A (or B) from program, announces the layer's edit
// buffer and echoes nothing to the instrument.
void Display_A_Sound(const VAV_Program &program);
void Display_B_Sound(const VAV_Program &program);
// The same on the panel of the program's own layer (its LAYER).
void Display_Sound(const VAV_Program &program);
// Parameter n (0..511 layer A, 512..1023 layer B) of program takes v,
// limited to the byte's range, and the panel shows it; a parameter of the
// other layer or outside the image changes nothing.
void SetParVoiceAChange(VAV_Program &program, qint64 n, qint64 v);
void SetParVoiceBChange(VAV_Program &program, qint64 n, qint64 v);
// By the program's own LAYER.
void SetParamChange(VAV_Program &program, qint64 n, qint64 v);

// --- the instrument ---
// The user's change of a stored program that leaves it in its slot (a new
// name, a new category). The instrument keeps the programs of its user banks
// alone: a user bank's slot takes the change once its write has left; any
// other bank's slot takes it in the editor's copy only, and the user is told
// that the new what ("name", "category") is kept on the computer only. True
// when the slot took it.
bool changeStoredProgram(const VAV_Program &changed, qint64 bank, qint64 place, const QString &what);
// The program's category, then every byte of its name, as parameter changes.
void Send_NameCat(const VAV_Program &program);
// Names the program (the caller's record), then, as every write, refused
// outside the user banks and "Check connection." once when nothing would
// leave: sends name and category, stores the instrument's edit buffer at
// bank, place and, once that has left, asks for the stored program back.
// True when the store left.
bool WriteSaveEB_Program(VAV_Program &program, const QString &name, qint64 cat, qint64 bank, qint64 place,
                         qint64 value);
// Sends program to the instrument's edit buffer, and the undo steps start
// anew. Without load it is heard only and nothing else of the editor
// changes; with load the edit buffer of layer takes it once it has left (the
// edit buffer sent again stays as it is, edits and all) and the panel shows
// it, and one that did not leave changes nothing.
void Send_Edit_Program(ProgramSession &session, int layer, const VAV_Program &program, bool load);
// Shows program on its layer's panel and sends it to the instrument's edit
// buffer; a label records an undo step first.
void Send_Edit(const VAV_Program &program, const QString &label);
// program takes a copy of block, an undo step's whole image, is shown and
// sent; a block of another length is refused and nothing happens.
void Send_UNDO(VAV_Program &program, const QByteArray &block);

// --- the parameter-group clipboard ---
// The clipboard slot of group keeps a copy of source (the arpeggiator's also
// fills its notes slot 17); a group outside the slots changes nothing.
void Copy_Fun_Group(ProgramSession &session, const VAV_Program &source, qint64 group);
// Every parameter of group in block goes into the edit buffer of layer as
// the user's own change; then, as asked, the panel shows the buffer and it
// is sent (heard only). block null: nothing happens.
void Paste_Fun_Group(ProgramSession &session, int layer, const QByteArray *block, qint64 group, bool display,
                     bool send);

} // namespace ProgramActs
