// How a panel control turns presses, drags, releases and wheel turns into a
// requested value (chValue) and hands it on. xValue is never changed here.

#include "model/CwkVirCont.h"

#include "model/ParamAccess.h"

#include <cmath>

namespace
{

qint64 clampGesture(qint64 v, qint64 lo, qint64 hi)
{
    if (v > hi)
        v = hi;
    if (v < lo)
        v = lo;
    return v;
}

qint64 pref(int element)
{
    return CwkVirCont::hooks().Pref_Control(element);
}

} // namespace

bool CwkVirCont::MouseDown(qint64 x, qint64 y)
{
    X_onMouseDown = x;
    Y_onMouseDown = y;
    switch (CntType) {
    case ValueLabel:
        DownOn = true;
        return true;
    case Knob:
        return ms_CntKnob();
    case PushSwitch:
        // A numbered switch opens its value menu on release instead of toggling.
        if (!is_swLab)
            ms_CntSwitch();
        DownOn = true;
        return true;
    case LfoShapeSelector:
        ms_LFOshape(y);
        DownOn = true;
        return true;
    case DoubleSwitch:
        mouseDown_Double(x);
        return true;
    case WaveformSelector:
        return mouseDown_Quad(x);
    case PoleSwitch:
        ms_2pole();
        DownOn = true;
        return true;
    case HalfSwitchLeft:
    case HalfSwitchRight:
        ms_CntSwitch();
        DownOn = true;
        return true;
    default:
        return false;
    }
}

void CwkVirCont::ms_CntSwitch()
{
    chValue = xValue == 0 ? Max : Min;
    Send_Change();
}

bool CwkVirCont::ms_CntKnob()
{
    // Start from the value shown: the last request can be stale once a
    // program has been loaded, and a press would then re-request the shown
    // value (nothing happens) or an end stop would hold the drag.
    chValue = xValue;
    if (Min == 0 && Max == 2) {
        chValue = chValue == 0 ? 1 : chValue == 1 ? 2 : Min;
        Send_Change();
        return false;
    }
    if (Min == 0 && Max == 1) {
        chValue = chValue == Min ? Max : Min;
        Send_Change();
        return false;
    }
    DragOn = true;
    bValue = xValue;
    return true;
}

void CwkVirCont::ms_2pole()
{
    chValue = xValue < Max ? xValue + 1 : Min;
    Send_Change();
}

void CwkVirCont::mouseDown_Double(qint64 x)
{
    LedType = double(x) < double(Width) / 2.0 ? 0 : 1;
    // Mode and layer change on release.
    if (xIndex != ModeSwitchIndex && xIndex != LayerSwitchIndex) {
        if (Max < 3) {
            chValue = xValue < Max ? xValue + 1 : Min;
        } else {
            // Left half toggles the value's 1, the right half its 2.
            static constexpr qint64 leftMap[] = {1, 0, 3, 2};
            static constexpr qint64 rightMap[] = {2, 3, 0, 1};
            if (LedType == 0 || LedType == 1) {
                if (xValue >= 0 && xValue <= 3)
                    chValue = LedType == 0 ? leftMap[xValue] : rightMap[xValue];
            } else {
                chValue = xValue == Min ? Max : Min;
            }
        }
        Send_Change();
    }
    DownOn = true;
}

void CwkVirCont::ms_LFOshape(qint64 y)
{
    const float s = ScaleVS;
    const double py = double(y);
    qint64 value;
    qint64 led;
    if (py < 54.0 * s) {
        value = xValue == 1 ? 2 : 0;
        led = 0;
    } else if (py > 112.0 * s && py < 166.0 * s) {
        value = xValue == 0 ? 2 : 1;
        led = 1;
    } else if (py > 224.0 * s) {
        value = xValue == 1 ? 4 : 3;
        led = 2;
    } else {
        return; // between the buttons
    }
    chValue = value;
    Send_Change();
    LedType = led;
}

bool CwkVirCont::mouseDown_Quad(qint64 x)
{
    static constexpr qint64 table[7][4] = {
        {1, 4, 2, 5}, {0, 4, 3, 6}, {3, 6, 0, 5}, {2, 4, 1, 6}, {0, 1, 6, 6}, {6, 6, 2, 1}, {5, 5, 4, 5},
    };
    const float s = ScaleVS;
    const double px = double(x);
    int zone;
    if (px < 30.0 * s)
        zone = 0;
    else if (px < 59.0 * s)
        zone = 1;
    else if (px < 104.0 * s)
        zone = 2;
    else if (px < 133.0 * s)
        zone = 3;
    else
        return false;
    if (xValue >= 0 && xValue <= 6)
        chValue = table[xValue][zone];
    Send_Change();
    return true;
}

void CwkVirCont::MouseDrag(qint64 x, qint64 y)
{
    if (DragOn)
        knobDrag(x, y);
}

void CwkVirCont::knobDrag(qint64 x, qint64 y)
{
    float d;
    if (Max < 15)
        d = 15.0f;
    else if (Max <= 129)
        d = 1.0f;
    else if (Max <= 299)
        d = 0.7f;
    else if (Max <= 1000)
        d = 1.0f;
    else
        d = 0.2f;

    switch (pref(1)) {
    case 0:
        rotaryDrag(x, y);
        return;
    case 1: {
        const float q = float(y - Y_onMouseDown) / d;
        chValue = qint64(std::trunc(double(bValue) - double(q)));
        break;
    }
    case 2: {
        const float qy = float(y - Y_onMouseDown) / d;
        const float qx = float(-(x - X_onMouseDown)) / d;
        const float sum = qy + qx;
        chValue = qint64(std::trunc(double(bValue) - double(sum)));
        break;
    }
    default:
        return;
    }
    Send_Change();
}

void CwkVirCont::rotaryDrag(qint64 x, qint64 y)
{
    const qint64 c = Width / 2;
    // The centre itself has no angle: leave the value as it is.
    if (x == c && y == c)
        return;
    const qint64 a = KnobImg_Turn(x, y, c);
    float m = float(a) + float(Min);
    if (m > float(Max))
        m = float(Max);
    if (m < float(Min))
        m = float(Min);
    if (double(chValue) == double(m))
        return;
    // A knob at one end of its travel must not jump to the other end when the
    // pointer crosses the gap at the bottom of the knob.
    const double middle = double(Max + Min) / 2.0;
    if (chValue == Max && double(m) < middle)
        return;
    if (chValue == Min && double(m) > middle)
        return;
    chValue = qint64(m);
    Send_Change();
}

qint64 CwkVirCont::KnobImg_Turn(qint64 x, qint64 y, qint64 c) const
{
    float a;
    if (x == c) {
        a = y < c ? 180.0f : 0.0f;
    } else if (y == c) {
        a = x > c ? 270.0f : 90.0f;
    } else {
        const float t = float(std::atan(double(x - c) / double(y - c)) * 57.295828);
        if (x > c)
            a = y < c ? 180.0f - t : 90.0f - t + 270.0f;
        else
            a = y > c ? -t : 90.0f - t + 90.0f;
    }
    // The travel starts 35 degrees left of straight down and spans 290 degrees.
    a -= 35.0f;
    if (a < 0.0f)
        a = 0.0f;
    if (a > 290.0f)
        a = 290.0f;
    const float factor = float(double(Max - Min) / 290.0);
    return qint64(factor * a);
}

void CwkVirCont::MouseUp(qint64 x, qint64 y)
{
    if (CntType == ValueLabel && DownOn && double(y) < 40.0 * ScaleVS) {
        if (Min == 0 && Max == 1)
            ToggleValue();
        else if (!isPanelIndex())
            sendParam(99, xIndex, Max);
        else
            Send_Change_Other();
    }
    if (is_swLab && DownOn && y < Height)
        Send_Change_Other();
    if (xIndex == ModeSwitchIndex || xIndex == LayerSwitchIndex)
        ms_Double_X(x);
    DragOn = false;
    DownOn = false;
}

void CwkVirCont::ms_Double_X(qint64 x)
{
    // The two halves are two buttons that switch their own value on and off.
    const double h = double(Width) / 2.0;
    if (double(x) > h)
        chValue = xValue == 2 ? 0 : 2;
    else if (double(x) < h)
        chValue = xValue == 1 ? 0 : 1;
    else
        return;
    Send_Change();
}

bool CwkVirCont::MouseWheel(qint64 delta)
{
    if (xIndex == ModeSwitchIndex || xIndex == LayerSwitchIndex)
        return true;
    if (delta == 0)
        return false;
    const qint64 step = pref(0);
    chValue = delta < 0 ? xValue - step : xValue + step;
    if (xIndex > 1999)
        Send_Change_ExeOther();
    else
        Send_Change();
    return false;
}

void CwkVirCont::Send_Change()
{
    if (isPanelIndex()) {
        Send_Change_Other();
        return;
    }
    chValue = clampGesture(chValue, Min, Max);
    if (chValue == xValue)
        return;
    sendParam(1, xIndex, chValue);
}

void CwkVirCont::Send_Change_Other()
{
    // A mirror control asks for the program parameter it stands for.
    const qint64 parameter = ParamAccess::mirroredParameter(xIndex);
    if (parameter >= 0) {
        // The value menu chooses the value; the Max passed along is not used.
        sendParam(99, parameter, Max);
        return;
    }
    if (chooseFromValueMenu())
        Send_Change_ExeOther();
}

bool CwkVirCont::chooseFromValueMenu()
{
    if (!is_swLab)
        return true;
    const qint64 chosen = hooks().Menu_Parameter(Param, 0, 0, Min, Max);
    if (chosen < 0)
        return false;
    chValue = chosen;
    return true;
}

bool CwkVirCont::takeRequest()
{
    if (chValue > Max)
        chValue = Max;
    if (chValue < Min)
        chValue = Min;
    return chValue != xValue;
}
