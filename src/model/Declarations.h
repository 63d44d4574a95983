#pragma once

#include <QByteArray>

// The SysEx header every built message begins with.
namespace Declarations
{

// F0 10 58: manufacturer and instrument bytes of every message we build. The
// instrument's messages carry no device number, so the header is fixed and
// building a message reads no setting.
inline const QByteArray QHEAD = QByteArrayLiteral("\xF0\x10\x58");

} // namespace Declarations
