// The front-panel functions behind the controls at panel indexes (2000 and
// up): master volume, split/double mode, layer choice and the programmer.

#include "model/CwkVirCont.h"

void CwkVirCont::Send_Change_ExeOther()
{
    // A request equal to the shown state does nothing; the function called
    // writes the new state back into the controls that show it.
    if (!takeRequest())
        return;

    const CwkVirContHooks &h = hooks();
    switch (NRPN) {
    case 2000:
        h.Send_Volume(h.MIDI_CH(), chValue, true);
        return;
    case 2010:
        h.Change_Edit_SD(chValue, true);
        return;
    case 2012:
        // The layer can only be chosen while a stack mode is on.
        if (h.EDIT_B())
            h.Change_Edit_LU(chValue, true);
        return;
    case 2022:
    case 2534:
        h.Select_Bank(chValue);
        return;
    case 2023:
    case 2535:
        h.Select_Group(chValue);
        return;
    case 2040:
    case 2552:
        h.EditorsListMenu(QStringLiteral("Global"));
        return;
    case 2041:
    case 2553:
        h.req_DUMP_toWRITE();
        return;
    default:
        break;
    }
    // The program buttons select by their own number; the requested value only
    // had to differ from the shown one.
    if (NRPN >= 2030 && NRPN <= 2037) {
        h.Select_Prog(NRPN - 2030);
    } else if (NRPN >= 2542 && NRPN <= 2549) {
        h.Select_Prog(NRPN - 2542);
    }
}
