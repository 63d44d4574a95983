#pragma once

class QWidget;

namespace Declaration_Module
{

// Shows the window centred on the main screen's available area (measured
// from the screen's origin); a window larger than the area goes to that
// origin.
void CenterWithSize(QWidget *w);

} // namespace Declaration_Module
