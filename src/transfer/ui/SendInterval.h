#pragma once

class QPushButton;
class QSlider;

// The interval slider of the paced send windows: one value shared by all of
// them (the SysEx session's TimerSpoolPeriod), kept in the settings file.
namespace SendInterval
{

// Makes the slider and the shared interval agree as a send window opens: a
// stored interval within the slider's range moves the slider, any other
// value is replaced by the slider's own. From then on a released slider
// stores its value at once; caption shows the interval as "<n> mS".
void bind(QSlider *slider, QPushButton *caption);

} // namespace SendInterval
