#include "model/ParamAccess.h"

// The parameter table is not linked in yet: every entry reads as an empty control.
namespace ParamAccess {

bool exists(qint64) { return false; }
qint64 group(qint64) { return 0; }
qint64 section(qint64) { return 0; }
bool hasRange(qint64) { return false; }
qint64 minOf(qint64) { return 0; }
qint64 maxOf(qint64) { return 0; }
void storeValue(qint64, qint64) {}
qint64 value(qint64) { return -1; }
void setValue(qint64, qint64, bool) {}

} // namespace ParamAccess
