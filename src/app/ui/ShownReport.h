#pragma once

#include <functional>

class QWidget;

namespace ShownReport
{

// With VAZ8_REPORT_SHOWN set in the environment, writes one line to stderr
// when the window is first exposed and another once its first frame is
// drawn, each stamped with the steady clock in seconds (the clock a script
// that starts the editor reads), so a start-up measure can stop at the
// window rather than at the moment the process goes quiet. Without it,
// does nothing.
void watch(QWidget &window);
// Calls then once, at the first turn of the event loop after the window's
// first frame: work the start can leave until the window is up.
void afterFirstFrame(QWidget &window, std::function<void()> then);

} // namespace ShownReport
