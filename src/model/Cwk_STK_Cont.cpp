#include "model/Cwk_STK_Cont.h"

namespace
{
Cwk_STK_Cont::ControlHooks theControlHooks;
} // namespace

Cwk_STK_Cont::ControlHooks &Cwk_STK_Cont::controlHooks()
{
    return theControlHooks;
}

bool Cwk_STK_Cont::MouseDown(qint64 x, qint64 y)
{
    // The bank switch only shows the bank.
    if (CntType == PushSwitch && is_swLab && xIndex == BankIndex) {
        X_onMouseDown = x;
        Y_onMouseDown = y;
        return false;
    }
    // Hold and direction step through their values, whichever half is pressed.
    if (CntType == DoubleSwitch && xIndex != ModeSwitchIndex && xIndex != LayerSwitchIndex) {
        X_onMouseDown = x;
        Y_onMouseDown = y;
        LedType = double(x) < double(Width) / 2.0 ? 0 : 1;
        chValue = xValue < Max ? xValue + 1 : Min;
        Send_Change();
        DownOn = true;
        return true;
    }
    return CwkVirCont::MouseDown(x, y);
}

void Cwk_STK_Cont::Send_Change_Other()
{
    if (xIndex == BankIndex)
        return;
    if (!isPanelIndex()) {
        // The transpose switches choose from their value menu, which the
        // stack parameter path pops up; the Max passed along is not used.
        sendParam(99, xIndex, Max);
        return;
    }
    if (chooseFromValueMenu())
        Send_Change_ExeOther();
}

void Cwk_STK_Cont::Send_Change_ExeOther()
{
    // The function's effect sets the panel; a request of the shown state does nothing.
    if (!takeRequest())
        return;
    const CwkVirContHooks &h = hooks();
    const ControlHooks &s = controlHooks();
    switch (NRPN) {
    case 2010:
        h.Change_Edit_SD(chValue, true);
        return;
    case 2012:
        h.Change_Edit_LU(chValue, true);
        return;
    case GroupIndex:
        s.Select_STACK_Group(chValue);
        return;
    case 2040:
        h.EditorsListMenu(QStringLiteral("Global"));
        return;
    case 2041:
        h.req_DUMP_toWRITE();
        return;
    default:
        break;
    }
    if (NRPN >= 2030 && NRPN <= 2037)
        s.Select_STACK_Prog(NRPN - 2030);
}

QString Cwk_STK_Cont::switchLabelText() const
{
    if (xIndex == BankIndex)
        return {};
    if (xIndex == LowerTransposeIndex || xIndex == UpperTransposeIndex) {
        return hooks().SndValDes(Param, xValue);
    }
    return QString::number(xValue + 1);
}

qint64 Cwk_STK_Cont::doubleLampCode() const
{
    if (xIndex == ArpHoldIndex && xValue >= 0 && xValue <= 2)
        return xValue + 1;
    if (xIndex == ArpDirectionIndex && (xValue == 1 || xValue == 2))
        return 3 - xValue;
    return xValue;
}

void Cwk_STK_Cont::sendParam(qint64 callType, qint64 index, qint64 value)
{
    controlHooks().SendStackParChange(callType, index, Param, NRPN, value, true);
}
