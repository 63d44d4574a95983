#pragma once

#include <QImage>
#include <QString>

class QPainter;

// Drawing helpers shared by the panels and the drawn controls.
namespace Graph_Module
{

// 200 x 100, #959595: the grey tile behind captioned LED boxes.
extern QImage BackGray;

void MakeGrayBack();
// The whole picture at (x, y) scaled by the editor zoom.
void ScalePic(QPainter &g, const QImage &pic, qint64 x, qint64 y);
// A white caption in the interface font with its baseline at y + size.
void PrintALabel(QPainter &g, const QString &text, qint64 x, qint64 y, qint64 size, bool bold);

void reset();

} // namespace Graph_Module
