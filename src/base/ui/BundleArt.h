#pragma once

#include <QImage>
#include <QString>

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

} // namespace BundleArt
