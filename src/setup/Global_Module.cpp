/*
 * Builds the table of global settings, blank but for three elements, and tears it down again.
 */
#include "setup/Global_Module.h"

void VirMainCont::InitializeMe(qint64 index, const QString &label, qint64 min, qint64 max, qint64 nrpn)
{
    xIndex = index;
    Label = label;
    Min = min;
    Max = max;
    NRPN = nrpn;
    xValue = 0;
}

namespace Global_Module
{

std::array<std::unique_ptr<VirMainCont>, 101> MprV;

void ConstructGlobal()
{
    // The slots start out null, so each needs its element before InitializeMe() runs on it.
    for (auto &slot : MprV)
        slot = std::make_unique<VirMainCont>();
    MprV[ArpParams]->InitializeMe(ArpParams, QStringLiteral("Arp Params"), 0, 1, 1288);
    MprV[VoicePanParam]->InitializeMe(VoicePanParam, QStringLiteral("Voice Pan Param"), 0, 1, 1291);
    MprV[BoxModParams]->InitializeMe(BoxModParams, QStringLiteral("Box Mod Params"), 0, 1, 1295);
}

void reset()
{
    // Leaves null slots: ConstructGlobal() must run before an element is used again.
    for (auto &slot : MprV)
        slot.reset();
}

} // namespace Global_Module
