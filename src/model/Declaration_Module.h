#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <array>
#include <memory>

#include "model/BankNames.h"

class VAV_Program;
class STK_Program;

// The start-up steps that fill the current program session's edit buffers
// and banks, and the program at a place of its banks. The banks' names and
// sizes are in model/BankNames.h, the shared pop-up menus in
// model/PopupMenus.h.
namespace Declaration_Module
{

// The program at bank, place of the current program session; null when
// either is outside the banks or the place is empty.
ProgramRef programAt(qint64 bank, qint64 place);

// The start-up step that makes the current program session's two program
// edit buffers (layer 0 and 1, each with the initial program) and its two
// stack edit buffers.
void createEditBuffers();
// Fills every place 0 to 127 of the current session's banks first..last
// with a new initial program (what the stored-bank loader does with its
// file); for start-up without a stored file, and for tests.
void fillBanks(int first = 0, int last = 19);

} // namespace Declaration_Module
