#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>

// Editor-wide flags and the SysEx header every built message begins with.
namespace Declarations
{

// F0 10 58: manufacturer and instrument bytes of every message we build. The
// instrument's messages carry no device number, so the header is fixed and
// building a message reads no setting.
inline const QByteArray QHEAD = QByteArrayLiteral("\xF0\x10\x58");
// True while code fills controls from received or loaded data; change
// handlers then return at once so nothing is echoed to the instrument.
extern bool GONOT;
// Selects the macOS or the Windows MIDI routine; one port layer serves both here.
extern bool MACX;
// The lines of the text settings file "vaz8pro.ini", line n in element n.
extern std::array<QString, 101> ssA;
// Kept on line 9 of the MIDI settings file ("on" / "off"); nothing else reads it.
extern bool XP_ON;

// Stores the settings file's lines in ssA from line 0; lines past the last
// element are dropped, elements past the file's end become empty.
void storeSettingsLines(const QStringList &lines);

// Sets GONOT for the life of a filler and puts back the value it found, so
// that a filler running inside another does not switch the outer one's
// protection off when it ends.
class GonotGuard
{
  public:
    GonotGuard() : saved(GONOT) { GONOT = true; }
    ~GonotGuard() { GONOT = saved; }
    GonotGuard(const GonotGuard &) = delete;
    GonotGuard &operator=(const GonotGuard &) = delete;

  private:
    bool saved;
};

void reset();

} // namespace Declarations
