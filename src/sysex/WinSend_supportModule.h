#pragma once

#include <QString>
#include <QtGlobal>

// The texts that name a run of program or stack locations in menus and
// questions.
namespace WinSend_supportModule
{

// The locations (bank1, prog1) to (bank2, prog2) with their programs'
// names: one location as it stands, neighbours joined by " and ", a run by
// "... ...". Banks are read within the editor's program banks, slots within 0 to 127.
QString String_ProgramRange(qint64 bank1, qint64 prog1, qint64 bank2, qint64 prog2);
// The same for stacks of the current stack kind; the text names no bank.
QString String_StackRange(qint64 bank1, qint64 prog1, qint64 bank2, qint64 prog2);

} // namespace WinSend_supportModule
