#pragma once

#include <QString>
#include <QtGlobal>

// Files dragged from the desktop onto the main window. The place of the
// drop says what the file must be: a single program on the editor area, an
// all-user-data file on the bank lists.
namespace PROG_Lib_Module
{

// What a drop made of its file.
enum class DropResult { Ignored, Loaded, NoData, Unreadable };

// Reads the whole file at path and hands it to the loader of the target:
// "ProgEdit" takes a single-program file (512, 513 and 597 to 600 bytes)
// into the edit buffer, which is sent to the instrument; "AllData" takes an
// all-user-data file, staged for the Bank Loader. A file the target cannot
// take is told why as its loader tells it (on the editor as Load Single
// Program does) and changes nothing; one that could not be read whole says
// so and changes nothing. A file under 10 bytes gets "No VA-Z8 Data found
// in this file!". An empty path or another target is ignored. action and
// bank do not change what happens.
DropResult Drop_Prg_File(const QString &path, qint64 action, const QString &target, qint64 bank);

} // namespace PROG_Lib_Module
