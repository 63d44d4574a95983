/*
 * Paints three centred lines of text over a stretched display picture and turns a mouse release
 * into a rename request. The setters store their text and ask for a repaint, and PaintLCD reads
 * the texts at the next paint. Text sizes and baselines follow ScaleOC, which ScaleMe changes
 * together with the widget's size, so the two stay in step. The two rename hooks are shared by all
 * displays, and showsStack selects which one a click runs.
 */
#include "widgets/ui/OLEDClass.h"

#include "base/ui/BundlePictures.h"
#include "model/Group_Voice_Module.h"
#include "model/PanelLayout.h"
#include "model/ProgramSession.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace
{
Hook<void()> theRenameProgram{"OLEDClass::renameProgram"};
}

Hook<void()> &OLEDClass::renameProgram()
{
    return theRenameProgram;
}

namespace
{
Hook<void()> theRenameStack{"OLEDClass::renameStack"};
}

Hook<void()> &OLEDClass::renameStack()
{
    return theRenameStack;
}

OLEDClass::OLEDClass(QWidget *parent) : QWidget(parent)
{
    // The position stays, but ScaleMe replaces the 240 x 70 size straight away.
    setGeometry(696, 69, 240, 70);
    ScaleMe(PanelLayout::current().ScaleED);
}

void OLEDClass::setLCD(const QString &name, const QString &category, const QString &number)
{
    // The name is trimmed on this path; setProg stores its text as given, spaces included.
    CurSndT = name.trimmed();
    CurSndC = category;
    CurSndN = number;
    reDraw(false);
}

void OLEDClass::ScaleMe(float f)
{
    ScaleOC = f;
    // The full size is 416 x 122 and fractions are cut off: a scale of 0.5 gives 208 x 61.
    resize(int(std::trunc(416.0f * f)), int(std::trunc(122.0f * f)));
    reDraw(false);
}

void OLEDClass::setProg(const QString &text)
{
    CurSndT = text;
    reDraw(false);
}

void OLEDClass::setCat(const QString &text)
{
    CurSndC = text;
    reDraw(false);
}

void OLEDClass::setNum(const QString &text)
{
    CurSndN = text;
    reDraw(false);
}

void OLEDClass::reDraw(bool)
{
    update();
}

void OLEDClass::reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool)
{
    update(int(x), int(y), int(w), int(h));
}

void OLEDClass::PaintLCD(QPainter &g)
{
    const float s = ScaleOC;
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.setRenderHint(QPainter::TextAntialiasing);
    // The source rectangle is in picture pixels and is stretched over the whole widget, whatever
    // its proportions.
    g.drawImage(QRectF(0, 0, width(), height()), x_MoLCD::MoLCD(), QRectF(0, 0, 240, 62));
    g.setPen(QColor::fromRgb(0xDDDDDD));
    auto line = [&](const QString &text, float size, float baseline) {
        QFont f = QGuiApplication::font();
        f.setBold(true);
        // QFont needs a pixel size above zero, so a very small scale stops at 1. At 0.5 the
        // 22-unit line becomes 11 pixels.
        f.setPixelSize(qMax(1, int(std::lround(size))));
        g.setFont(f);
        const float left = float((double(width()) - QFontMetricsF(f).horizontalAdvance(text)) / 2.0);
        g.drawText(QPointF(double(left), double(baseline)), text);
    };
    // The order of the calls is not the order on screen: the baselines put the number on top at
    // 32, the name at 72 and the category at the bottom at 106.
    line(CurSndC, 22.0f * s, 106.0f * s);
    line(CurSndN, 28.0f * s, 32.0f * s);
    line(CurSndT, 28.0f * s, 72.0f * s);
}

void OLEDClass::Clicked()
{
    // The stack panel's display names the stack, so that is what a click renames.
    const auto &rename = showsStack ? renameStack() : renameProgram();
    rename();
}

void OLEDClass::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintLCD(g);
}

void OLEDClass::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this widget the receiver of the matching release, which is where
    // the click is handled.
    event->accept();
}

void OLEDClass::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    Clicked();
}
