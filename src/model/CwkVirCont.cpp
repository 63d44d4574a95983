#include "model/CwkVirCont.h"

#include <algorithm>
#include <cmath>

CwkImage CwkImage::make(qint64 w, qint64 h, qint64 ratio)
{
    CwkImage img;
    if (w <= 0 || h <= 0)
        return img;
    img.width = w;
    img.height = h;
    img.ratio = qBound(qint64(1), ratio, qint64(4));
    // A new picture starts fully transparent.
    img.pixels = QByteArray(int(w * img.ratio * h * img.ratio * 4), '\0');
    return img;
}

namespace
{

CwkVirContHooks theHooksObject;

CwkVirContHooks &theHooks()
{
    return theHooksObject;
}

qint64 clampValue(qint64 v, qint64 lo, qint64 hi)
{
    // Lowered to the top first, then raised to the bottom, as every clamp of the control does.
    if (v > hi)
        v = hi;
    if (v < lo)
        v = lo;
    return v;
}

} // namespace

CwkVirContHooks &CwkVirCont::hooks()
{
    return theHooks();
}

// ---- set-up and geometry ----

void CwkVirCont::setUp(qint64 index, qint64 section, const QString &label, qint64 left, qint64 top,
                       qint64 width, qint64 height, qint64 minimum, qint64 maximum, qint64 kind,
                       qint64 valueTextKind, qint64 nrpn)
{
    Visible = true;
    Section = section;
    NRPN = nrpn;
    xIndex = index;
    Label = label;
    Min = minimum;
    Max = maximum;
    CntType = kind;
    Param = valueTextKind;
    xValue = 0;
    mLeft = float(left);
    mTop = float(top);
    NoCap = true;
    switch (kind) {
    case ValueLabel:
        // The label's box sits under the caption printed on the panel face.
        mTop = float(top + 40);
        mWidth = float(width);
        mHeight = float(height);
        break;
    case Knob:
        KnobIndex = 0;
        Range = Max - Min;
        mWidth = 116;
        mHeight = 122;
        break;
    case PushSwitch:
    case PoleSwitch:
        mWidth = 54;
        mHeight = 54;
        break;
    default:
        mWidth = float(width);
        mHeight = float(height);
        break;
    }
}

void CwkVirCont::InitializeMe(qint64 index, qint64 section, const QString &label, qint64 left, qint64 top,
                              qint64 width, qint64 height, qint64 minimum, qint64 maximum, qint64 kind,
                              qint64 valueTextKind, qint64 nrpn)
{
    setUp(index, section, label, left, top, width, height, minimum, maximum, kind, valueTextKind, nrpn);
    ScaleMe(theHooks().ScaleED());
}

void CwkVirCont::InitializeMeWithScale(qint64 index, qint64 section, const QString &label, qint64 left,
                                       qint64 top, qint64 width, qint64 height, qint64 minimum,
                                       qint64 maximum, qint64 kind, qint64 valueTextKind, qint64 nrpn,
                                       float scale)
{
    setUp(index, section, label, left, top, width, height, minimum, maximum, kind, valueTextKind, nrpn);
    ScaleMe(scale);
}

void CwkVirCont::Reserved(qint64 index, qint64 section, const QString &name, qint64 minimum, qint64 maximum)
{
    xIndex = index;
    Label = name;
    Visible = false;
    Section = section;
    Min = minimum;
    Max = maximum;
    xValue = 0;
}

void CwkVirCont::ScaleMe(float f)
{
    ScaleVS = f;
    Left = f * mLeft;
    // Products in single precision, truncated: the unscaled rectangle never
    // changes, so repeated zooms do not pile up rounding.
    const float top = f * mTop;
    const float width = f * mWidth;
    const float height = f * mHeight;
    Top = qint64(top);
    Width = qint64(width);
    Height = qint64(height);
    // The left half of a switch pair paints the cap of both halves.
    const float bufferWidth = CntType == HalfSwitchLeft ? f * 54.0f : width;
    // Whole device pixels per control pixel: a fractional screen ratio
    // takes the next whole one, which the screen scales down sharply.
    ImageX = CwkImage::make(qint64(bufferWidth), Height, qint64(std::ceil(theHooks().DevicePixelRatio())));
    Paint();
}

// ---- value ----

void CwkVirCont::takeValue(qint64 v)
{
    xValue = clampValue(v, Min, Max);
    if (CntType == Knob)
        KnobIndex = GetValueK(xValue);
    xCaption = theHooks().SndValDes(Param, captionValue(v));
}

void CwkVirCont::setValue(qint64 v, bool send)
{
    takeValue(v);
    Paint();
    if (!send)
        return;
    if (isPanelIndex())
        Send_Change_Other();
    else
        sendParam(1, xIndex, xValue);
}

qint64 CwkVirCont::GetValueK(qint64 v) const
{
    // An empty range has no travel: the knob rests at its first frame
    // instead of dividing by zero.
    if (Range <= 0)
        return 0;
    const float range = float(Range);
    const float step = 300.0f / range;
    const float y = 300.0f - (range - float(v - Min)) * step;
    float k = y / 3.0f;
    k = std::clamp(k, 0.0f, 100.0f);
    return qint64(k);
}

void CwkVirCont::ToggleValue()
{
    setValue(xValue == Min ? Max : Min, true);
}

QString CwkVirCont::switchLabelText() const
{
    return QString::number(xValue + 1);
}

qint64 CwkVirCont::doubleLampCode() const
{
    // The arpeggiator's two-lamp switch shows its three values as 1, 2 and 3.
    if ((xIndex == 82 || xIndex == 594) && xValue >= 0 && xValue <= 2)
        return xValue + 1;
    return xValue;
}

QString CwkVirCont::getCaption() const
{
    return altLabel.isEmpty() ? Label : altLabel;
}

void CwkVirCont::Paint()
{
    if (CntType < 0)
        return;
    theHooks().PaintCnt(*this);
}

void CwkVirCont::sendParam(qint64 callType, qint64 index, qint64 value)
{
    theHooks().SendParamChange(callType, index, Param, NRPN, value, true);
}
