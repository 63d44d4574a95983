#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

class VAV_Program;

// The snapshot list: copies of programs the user keeps for the run, in the
// order they were taken. Entries 0 to SnapPrgCount - 1 are in use.
namespace QSnapShots
{

extern std::vector<std::shared_ptr<VAV_Program>> SnapPrg;
extern qint64 SnapPrgCount;

// Appends a copy of the program; the given program is not changed.
void AddSnapShot(const VAV_Program &program);
// The snapshot at that number; null outside the list.
std::shared_ptr<VAV_Program> at(qint64 n);
void reset();

} // namespace QSnapShots
