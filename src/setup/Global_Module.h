#pragma once

#include <QString>

#include <array>
#include <memory>

// The instrument's global settings, kept apart from the program parameter
// table. Only the elements the program model consults are set up here; the
// global settings panel brings the rest when it is built.
class VirMainCont
{
  public:
    qint64 xIndex = 0;
    QString Label;
    qint64 Min = 0;
    qint64 Max = 0;
    qint64 NRPN = 0;
    qint64 Group = 0;
    // -1 until the element is set up.
    qint64 xValue = -1;

    void InitializeMe(qint64 index, const QString &label, qint64 min, qint64 max, qint64 nrpn);
};

namespace Global_Module
{

// Positions of the settings that decide whether arpeggiator, voice-pan and
// modulation-box edits go to both layers and the stack (0 "Global") or to one
// layer only (1 "Per Preset").
inline constexpr int ArpParams = 9;
inline constexpr int VoicePanParam = 12;
inline constexpr int BoxModParams = 17;

// By position in the instrument's global dump, 0 to 100.
extern std::array<std::unique_ptr<VirMainCont>, 101> MprV;

void ConstructGlobal();

void reset();

} // namespace Global_Module
