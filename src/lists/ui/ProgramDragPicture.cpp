#include "lists/ui/ProgramDragPicture.h"

#include "lists/drag_Class_Prg.h"
#include "model/ui/ProgramRows.h"

#include <QFont>
#include <QPainter>

QImage programDragPicture(const drag_Class_Prg &drag)
{
    const QStringList lines = drag.pictureLines();
    if (lines.isEmpty())
        return {};
    QImage picture(160, 48, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter g(&picture);
    const QImage face = ProgramRows::rowPicture(QStringLiteral("MoLCD"), 48);
    if (!face.isNull())
        g.drawImage(QRect(0, 0, 160, 48), face,
                    QRect(0, 0, qMin(240, face.width()), qMin(48, face.height())));
    QFont font = g.font();
    font.setPointSize(12);
    font.setBold(false);
    g.setFont(font);
    g.setPen(QColor(0xEC, 0xB6, 0x13));
    g.drawText(6, 15, lines.front());
    if (lines.size() > 1)
        g.drawText(6, 31, lines.at(1));
    return picture;
}
