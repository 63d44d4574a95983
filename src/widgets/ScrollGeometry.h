#pragma once

#include <QtGlobal>

// The arithmetic of the picture scroll bars, along the bar's length: an end
// zone of 16 pixels at each end, the track between them and a thumb that
// travels in it. Positions run from 0 to max.
namespace ScrollGeometry
{

// The geometry divides by the maximum; below 1 it is taken as 1 so that a
// bar whose content fits (or that was never given a range) cannot divide by zero.
qint64 divisor(qint64 max);

// Pixels per position step, held in single precision.
float scale(qint64 length, qint64 thumb, qint64 max);
// The thumb's leading edge from the start of the control.
qint64 calculateTop(qint64 value, qint64 length, qint64 thumb, qint64 max);

enum class Zone { EndBefore, EndAfter, TrackBefore, TrackAfter, Thumb };
// Where a press at p along the bar lands; the end zones are tested
// `thickness` pixels long.
Zone pressZone(qint64 p, qint64 length, qint64 thickness, qint64 top, qint64 thumb);

// The position a drag to p asks for: the pointer is taken as the thumb's centre.
qint64 dragPosition(qint64 p, qint64 length, qint64 thumb, qint64 max);

// The thumb's offset inside the drawn track of trackLength pixels.
qint64 trackThumbOffset(qint64 value, qint64 trackLength, qint64 thumb, qint64 max);

// v limited to 0..max (and to 0 when max is below 0).
qint64 clampPosition(qint64 v, qint64 max);

// Steps of 20 pixels a view must scroll to show content taller than its
// room; a partial last step counts as a step, and there is always at least one.
qint64 verticalScrollSteps(qint64 overflowPixels);

} // namespace ScrollGeometry
