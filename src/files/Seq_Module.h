#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <memory>
#include <vector>

#include "base/FormatResult.h"

class VAV_Program;

// The template lists: whole programs from which the editor takes one
// parameter group at a time. The lists (SEQ_COL, ARP_COL, FLT_COL and their
// counts) and the filter templates' store flags are the files session's
// (FilesSession); these work on the one installed.
namespace Seq_Module
{

// Appends a filter template holding the 512-byte block at FLT_COL_count.
void FltTemp_Add(const QByteArray &block);
// Deletes the filter template at row: the following templates move up one
// place. False, with nothing changed, for a row outside the list.
bool FltTemp_Delete(qint64 row);
// Empties the filter templates.
void FltTemp_Reset();

} // namespace Seq_Module

// --- the template file: a start tag, the 512-byte images, an end tag ---
namespace TemplateFile
{

enum class Kind { Sequencer, Arpeggiator, Filter };

// The file's whole templates in file order (a trailing part shorter than a
// program is left out). WrongMarker without the kind's start tag, Truncated
// when its end tag is missing.
Parsed<QVector<QByteArray>> parse(Kind kind, const QByteArray &content);
// The file of the images (each 512 bytes), in order; 26 bytes for none.
QByteArray serialise(Kind kind, const QVector<QByteArray> &images);

} // namespace TemplateFile

namespace ZUR_FileL_Module
{

// The template file of each list, from its entries 0 to count - 1.
QByteArray Save_Sequencer_Templates();
QByteArray Save_Arp_Templates();
QByteArray Save_Flt_Templates();
// Appends the templates of a filter template file after those already in
// the list; the number added (0 for a file without the filter tags).
qint64 Load_Flt_Templates(const QByteArray &content);
// Appends each whole 512-byte record of an extracted block.
qint64 Load_Flt_Templates_Data(const QByteArray &block);
// The filter-template store, "vaz8fltlib.ini" directly in the preferences folder.
QString Flt_StorePath();
// A filter template is one program's 512 bytes, each kept by hand in the
// Filter Templates window, where some hundred are already many. Room for
// 8,000 is far past any store kept by hand; a larger file is no store of
// templates and is refused by its size before any of it is read (a read
// of one costs many times its size: 100 MiB took gigabytes).
constexpr qint64 LargestFltStore = qint64(4) * 1024 * 1024;
// Appends the templates of the store to the list, once the Filter Templates
// window is made; from then on the quit writes the store. Of a store that
// does not read whole the whole templates are kept, the user is told once
// the start-up has returned, and the store is held (FLT_StoreHeld).
void Open_Flt_Store();
// Writes the whole filter-template list to its store; false when that
// failed. Nothing is written when the store already holds the list, or is
// held with the list unchanged.
bool Save_Flt_Store();

} // namespace ZUR_FileL_Module
