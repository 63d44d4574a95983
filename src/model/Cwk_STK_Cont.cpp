#include "model/Cwk_STK_Cont.h"

Cwk_STK_Cont::ControlHooks &Cwk_STK_Cont::controlHooks()
{
    static ControlHooks h;
    return h;
}

void Cwk_STK_Cont::resetControlHooks()
{
    controlHooks() = ControlHooks();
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
        if (h.Change_Edit_SD)
            h.Change_Edit_SD(chValue, true);
        return;
    case 2012:
        if (h.Change_Edit_LU)
            h.Change_Edit_LU(chValue, true);
        return;
    case GroupIndex:
        if (s.Select_STACK_Group)
            s.Select_STACK_Group(chValue);
        return;
    case 2040:
        if (h.EditorsListMenu)
            h.EditorsListMenu(QStringLiteral("Global"));
        return;
    case 2041:
        if (h.req_DUMP_toWRITE)
            h.req_DUMP_toWRITE();
        return;
    default:
        break;
    }
    if (NRPN >= 2030 && NRPN <= 2037 && s.Select_STACK_Prog)
        s.Select_STACK_Prog(NRPN - 2030);
}

QString Cwk_STK_Cont::switchLabelText() const
{
    if (xIndex == BankIndex)
        return {};
    if (xIndex == LowerTransposeIndex || xIndex == UpperTransposeIndex) {
        const auto &text = hooks().SndValDes;
        return text ? text(Param, xValue) : QString::number(xValue - 36);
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
    if (const auto &send = controlHooks().SendStackParChange)
        send(callType, index, Param, NRPN, value, true);
}
