#pragma once

class QWidget;

// Texts of the windows are sized in pixels (1 point of the layouts = 1
// pixel, as on the screens they were laid out for), and where a text would
// still not fit its box on this system's fonts it is made smaller, never cut.
namespace FitText
{

// Gives w a font of pixelSize pixels (keeping its family, weight and style),
// then steps it down, to no less than minimum, until w's text fits inside w:
// its whole width, or for a word-wrapped label its height at w's width.
void fit(QWidget *w, int pixelSize, int minimum = 8);

// True when w's text fits inside w as it stands.
bool fits(const QWidget *w);

} // namespace FitText
