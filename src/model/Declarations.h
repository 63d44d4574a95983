#pragma once

#include <QByteArray>

// The SysEx header every built message begins with, and the guard of the
// fill flag (GONOT, the program session's).
namespace Declarations
{

// F0 10 58: manufacturer and instrument bytes of every message we build. The
// instrument's messages carry no device number, so the header is fixed and
// building a message reads no setting.
inline const QByteArray QHEAD = QByteArrayLiteral("\xF0\x10\x58");

// Sets the current session's GONOT for the life of a filler and puts back the
// value it found, so that a filler running inside another does not switch
// the outer one's protection off when it ends.
class GonotGuard
{
  public:
    GonotGuard();
    ~GonotGuard();
    GonotGuard(const GonotGuard &) = delete;
    GonotGuard &operator=(const GonotGuard &) = delete;

  private:
    bool saved;
};

} // namespace Declarations
