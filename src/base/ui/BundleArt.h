#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

// The editor's own drawing of each bundle picture, at the size its painters
// cut from it: a dark, brushed-metal instrument panel with black knobs,
// silver-rimmed switches and red and amber lamps.
namespace BundleArt
{

// A small plain picture for a name it does not know.
QImage draw(const QString &fileName);
// The switch and knob pictures drawn with ratio device pixels per picture
// pixel (their device pixel ratio set), for high-resolution screens; any
// other picture as draw gives it.
QImage drawAt(const QString &fileName, int ratio);
bool drawnSharpAt(const QString &fileName);
// The size of the picture as draw gives it, found without drawing a face.
QSize size(const QString &fileName);
// The pictures that take long enough to draw to be worth keeping between runs.
bool slowToDraw(const QString &fileName);

} // namespace BundleArt
