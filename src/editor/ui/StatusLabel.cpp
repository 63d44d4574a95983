/*
 * Draws short status texts into an off-screen picture, which the paint event then copies to the
 * widget. Caption draws one line in the configured font and colours; the message methods build one
 * or two lines and pass them to drawMessage, which has a fixed look. InitializeMe has to run once
 * the widget has its size, because it creates the picture; before that, texts are stored but not
 * drawn. Lines about received data also go to the diagnostics list while it is capturing.
 */
#include "editor/ui/StatusLabel.h"

#include <QMouseEvent>
#include <QPainter>

#include "base/ui/Diagnostics.h"
#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/Zov_2_Module.h"

namespace
{
// Index in the parameter table of the control carrying an NRPN, or -1.
qint64 indexOf(qint64 nrpn)
{
    // The range is checked before the cast to size_t, which would turn a negative number into a
    // huge index.
    if (nrpn < 0 || nrpn > Zov_2_Module::PampLast)
        return -1;
    return ProgramSession::current().PAMP[size_t(nrpn)];
}

QString nameOf(qint64 index)
{
    // A negative index from indexOf ends here as an empty name, and drawMessage then leaves out
    // the second line.
    if (index < 0 || index > Zov_2_Module::ParVLast || !ProgramSession::current().ParV[size_t(index)])
        return QString();
    return ProgramSession::current().ParV[size_t(index)]->getCaption();
}

QFont statusFont(qint64 px, bool bold)
{
    QFont font;
    font.setPixelSize(int(qMax<qint64>(1, px)));
    font.setBold(bold);
    return font;
}
} // namespace

StatusLabel::StatusLabel(QWidget *parent) : QWidget(parent) {}

void StatusLabel::InitializeMe(const QString &caption, const QString &, qint64 size, const QColor &textColour,
                               bool bold, qint64, const QColor &background)
{
    // The picture takes the widget's present size and setBounds does not renew it, so the geometry
    // must be set first. At least one pixel each way keeps the image from being null, which would
    // suppress all drawing.
    PPP = QImage(qMax(1, width()), qMax(1, height()), QImage::Format_ARGB32_Premultiplied);
    xCaption = caption;
    FontSize = size;
    ForeColor = textColour;
    Bold = bold;
    BackColor = background;
    Caption(caption);
}

void StatusLabel::Caption(const QString &text)
{
    xCaption = text;
    secondLine.clear();
    // Before InitializeMe there is no picture to draw into.
    if (PPP.isNull())
        return;
    QPainter p(&PPP);
    p.fillRect(PPP.rect(), BackColor);
    p.setFont(statusFont(FontSize, Bold));
    p.setPen(ForeColor);
    // The point is the left end of the baseline: size 14 and offset 0 put the baseline at y = 14.
    p.drawText(QPointF(2, double(OffsetTop + FontSize)), text);
    p.end();
    reDraw(false);
}

void StatusLabel::CaptionTRN(qint64 nrpn, qint64 value)
{
    // 4444 is not looked up: it redraws the current caption in the message style, without a second
    // line.
    if (nrpn == 4444) {
        drawMessage(xCaption, QString());
        return;
    }
    if (nrpn < 1280) {
        const qint64 index = indexOf(nrpn);
        // An NRPN without a control leaves the previous message standing, whereas CaptionREC shows
        // a question mark.
        if (index < 0)
            return;
        drawMessage(QStringLiteral("Trn PAR:%1 - NRPN: %2 Val: %3").arg(index).arg(nrpn).arg(value),
                    nameOf(index));
        return;
    }
    drawMessage(QStringLiteral("Trn  NRPN: %1 Val: %2").arg(nrpn).arg(value), QString());
}

void StatusLabel::CaptionREC(qint64 nrpn, qint64 value)
{
    QString first;
    QString second;
    if (nrpn >= 1280) {
        // No table is used from 1280 up: NRPN 1283 reads as PAR:3 and gets no name.
        first = QStringLiteral("Rec MAIN PAR:%1 - NRPN: %2 Val: %3").arg(nrpn - 1280).arg(nrpn).arg(value);
    } else {
        const qint64 index = indexOf(nrpn);
        if (index < 0) {
            first = QStringLiteral("Rec PAR: ? - NRPN: %1 Val: %2").arg(nrpn).arg(value);
        } else {
            first = QStringLiteral("Rec PAR:%1 - NRPN: %2 Val: %3").arg(index).arg(nrpn).arg(value);
            second = nameOf(index);
        }
    }
    drawMessage(first, second);
    toCompareWindow(first);
}

void StatusLabel::CaptionCC(qint64 controller, qint64 channel, qint64 value)
{
    const QString first =
        QStringLiteral("Rec CC:%1 - Ch: %2 Val: %3").arg(controller).arg(channel).arg(value);
    drawMessage(first, QString());
    toCompareWindow(first);
}

void StatusLabel::drawMessage(const QString &first, const QString &second)
{
    xCaption = first;
    secondLine = second;
    // This replaces the size given to InitializeMe, so a later Caption also draws at 14 pixels.
    FontSize = 14;
    if (PPP.isNull())
        return;
    QPainter p(&PPP);
    p.fillRect(PPP.rect(), QColor::fromRgb(0x0A0A0A));
    p.setPen(QColor::fromRgb(0xFFFFFF));
    p.setFont(statusFont(14, true));
    p.drawText(QPointF(2, 14), first);
    if (!second.isEmpty()) {
        p.setFont(statusFont(10, false));
        p.drawText(QPointF(2, 24), second);
    }
    p.end();
    reDraw(false);
}

void StatusLabel::toCompareWindow(const QString &line)
{
    if (DebugStackData::capturing())
        DebugStackData::instance().addToList(line);
}

void StatusLabel::reDraw(bool)
{
    // Only schedules a paint event, so several texts set in a row can end in one repaint showing
    // the last.
    update();
}

void StatusLabel::setBounds(qint64 left, qint64 top, qint64 width, qint64 height)
{
    setGeometry(int(left), int(top), int(width), int(height));
}

void StatusLabel::paintEvent(QPaintEvent *)
{
    if (PPP.isNull())
        return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), PPP);
}

void StatusLabel::mousePressEvent(QMouseEvent *event)
{
    // The label takes the press so that the release ends here, changing nothing.
    event->accept();
}
