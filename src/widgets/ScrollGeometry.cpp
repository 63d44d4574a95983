/*
 * Converts between scroll positions and pixels along a bar. calculateTop and dragPosition share
 * scale(), so one undoes the other apart from truncation. dragPosition does not limit its result;
 * clampPosition does that.
 */
#include "widgets/ScrollGeometry.h"

#include <cmath>

namespace ScrollGeometry
{

qint64 divisor(qint64 max)
{
    return max < 1 ? 1 : max;
}

float scale(qint64 length, qint64 thumb, qint64 max)
{
    return float(double(length - thumb - 32) / double(divisor(max)));
}

qint64 calculateTop(qint64 value, qint64 length, qint64 thumb, qint64 max)
{
    // With length 232, thumb 100 and max 50 the scale is 100 / 50 = 2, so position 10 puts the
    // thumb at 36.
    return qint64(std::trunc(double(value) * double(scale(length, thumb, max)) + 16.0));
}

Zone pressZone(qint64 p, qint64 length, qint64 thickness, qint64 top, qint64 thumb)
{
    // The end zones are tested first and win over an overlapping thumb.
    if (p < thickness)
        return Zone::EndBefore;
    if (p > length - thickness)
        return Zone::EndAfter;
    if (p < top)
        return Zone::TrackBefore;
    if (p > top + thumb)
        return Zone::TrackAfter;
    return Zone::Thumb;
}

qint64 dragPosition(qint64 p, qint64 length, qint64 thumb, qint64 max)
{
    const float a = float(double(p) - double(thumb) / 2.0 - 16.0);
    const float s = scale(length, thumb, max);
    // In the same bar a drag to 86 gives (86 - 50 - 16) / 2 = 10.
    return qint64(std::trunc(float(double(a) / double(s))));
}

qint64 trackThumbOffset(qint64 value, qint64 trackLength, qint64 thumb, qint64 max)
{
    const float s = float(double(trackLength - thumb) / double(divisor(max)));
    return qint64(std::trunc(double(value) * double(s)));
}

qint64 clampPosition(qint64 v, qint64 max)
{
    if (v < 0)
        v = 0;
    if (v > max)
        v = max < 0 ? 0 : max;
    return v;
}

qint64 verticalScrollSteps(qint64 overflowPixels)
{
    if (overflowPixels <= 0)
        return 1;
    // 41 pixels give 60 / 20 = 3 steps.
    return (overflowPixels + 19) / 20;
}

} // namespace ScrollGeometry
