#pragma once

#include "common/TestOutput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <functional>

// A window drawn offscreen at a device pixel ratio, as a screen of that
// ratio shows it.
inline QImage renderWindow(QWidget &window, qreal ratio)
{
    QImage image(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    window.render(&image);
    return image;
}

// Bright pixels (a name drawn in the display's colours) inside rect of the
// picture, rect in widget pixels.
inline int brightIn(const QImage &shot, const QRect &rect, int ratio)
{
    const QRect r(rect.topLeft() * ratio, rect.size() * ratio);
    int bright = 0;
    for (int y = qMax(0, r.top()); y <= r.bottom() && y < shot.height(); ++y)
        for (int x = qMax(0, r.left()); x <= r.right() && x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) > 140)
                ++bright;
    return bright;
}

// Whether a region of the picture (in widget pixels) shows anything: more
// than one colour in it.
inline bool showsSomething(const QImage &picture, const QRect &region)
{
    const qreal ratio = picture.devicePixelRatio();
    const QRect pixels(QPoint(int(region.left() * ratio), int(region.top() * ratio)), region.size() * ratio);
    const QImage part = picture.copy(pixels).convertToFormat(QImage::Format_ARGB32);
    if (part.isNull())
        return false;
    const QRgb first = part.pixel(0, 0);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (part.pixel(x, y) != first)
                return true;
    return false;
}

// The text a control shows, without its shortcut marks; empty for a control
// without text or one that shows rich text.
inline QString shownText(const QWidget &control)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText)
            return QString();
        text = label->text();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(&control)) {
        text = button->text();
    }
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Why a control's caption does not fit inside it; empty when it does.
inline QString captionOverflow(const QWidget &control)
{
    const QString text = shownText(control);
    if (text.trimmed().isEmpty())
        return QString();
    const QFontMetrics metrics(control.font());
    if (qobject_cast<const QCheckBox *>(&control) || qobject_cast<const QRadioButton *>(&control)) {
        // The box and the gap before the text are the style's.
        if (control.sizeHint().width() > control.width())
            return QStringLiteral("needs %1 px, has %2").arg(control.sizeHint().width()).arg(control.width());
        return QString();
    }
    QRect room = control.contentsRect();
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wrap = false;
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        const int margin = label->margin();
        room.adjust(margin, margin, -margin, -margin);
        wrap = label->wordWrap();
    } else {
        // A push button's frame and padding.
        room.adjust(3, 0, -3, 0);
    }
    const QRect needed = metrics.boundingRect(QRect(0, 0, wrap ? room.width() : 100000, 100000),
                                              int(align) | (wrap ? Qt::TextWordWrap : 0), text);
    if (needed.width() > room.width() || needed.height() > room.height())
        return QStringLiteral("needs %1x%2 px, has %3x%4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    return QString();
}

// The controls a person reads or works in a window: captions, buttons,
// fields, lists, sliders. Their inner parts (a list's rows, a combo box's
// button) are the control's own.
inline bool isControl(const QWidget &w)
{
    return qobject_cast<const QLabel *>(&w) || qobject_cast<const QAbstractButton *>(&w) ||
           qobject_cast<const QLineEdit *>(&w) || qobject_cast<const QComboBox *>(&w) ||
           qobject_cast<const QAbstractScrollArea *>(&w) || qobject_cast<const QAbstractSlider *>(&w) ||
           qobject_cast<const QAbstractSpinBox *>(&w) || qobject_cast<const QProgressBar *>(&w);
}

// Where a widget lies in the window, in the window's pixels.
inline QRect placeIn(const QWidget &window, const QWidget &w)
{
    return QRect(w.mapTo(&window, QPoint(0, 0)), w.size());
}

// What would show a broken window, drawn at 1x and at 2x: every control the
// window shows lies whole inside the window and is drawn (more than one
// colour in its place), and every caption fits inside its control. A
// control placed wholly outside the window is out of sight on purpose and
// left alone. `drawnRegions` (window pixels) are what the window paints
// itself, checked the same way. Each picture is saved as <name>-1x.png and
// <name>-2x.png to be looked at. An empty caption shows nothing on purpose;
// `mayBeBlank` names other such controls.
inline void checkWindowPicture(QWidget &window, const QString &name, const QList<QRect> &drawnRegions = {},
                               const std::function<bool(const QWidget &)> &mayBeBlank = {})
{
    SCOPED_TRACE(name.toStdString());
    const QRect inside = window.rect();
    QList<QWidget *> controls;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&window) || !isControl(*w) || w->size().isEmpty() ||
            !inside.intersects(placeIn(window, *w)))
            continue;
        // Parts of a control that is checked itself (a list's viewport, a
        // combo box's inner field).
        bool part = false;
        for (QWidget *up = w->parentWidget(); up && up != &window; up = up->parentWidget())
            part = part || isControl(*up);
        if (!part)
            controls << w;
    }
    EXPECT_FALSE(controls.isEmpty() && drawnRegions.isEmpty()) << "nothing to check in the window";
    const auto describe = [](const QWidget &c) {
        const QString text = shownText(c);
        return QStringLiteral("%1 \"%2\"")
            .arg(QString::fromLatin1(c.metaObject()->className()), text.isEmpty() ? c.objectName() : text)
            .toStdString();
    };
    const auto where = [](const QRect &r) {
        return QStringLiteral("(%1,%2 %3x%4)")
            .arg(r.x())
            .arg(r.y())
            .arg(r.width())
            .arg(r.height())
            .toStdString();
    };
    for (QWidget *c : controls) {
        const QRect at = placeIn(window, *c);
        EXPECT_TRUE(inside.contains(at))
            << describe(*c) << " at " << where(at) << " is cut by the window's edge";
        // A caption of marks only (":", "-") is a placeholder left in sight.
        const QString caption = shownText(*c).trimmed();
        EXPECT_TRUE(caption.isEmpty() || std::any_of(caption.begin(), caption.end(),
                                                     [](QChar ch) { return ch.isLetterOrNumber(); }))
            << describe(*c) << " shows marks only";
        const QString overflow = captionOverflow(*c);
        EXPECT_TRUE(overflow.isEmpty()) << describe(*c) << ": the caption " << overflow.toStdString();
    }
    for (const QRect &r : drawnRegions)
        EXPECT_TRUE(inside.contains(r)) << where(r) << " is cut by the window's edge";
    for (const qreal ratio : {1.0, 2.0}) {
        const QImage picture = renderWindow(window, ratio);
        EXPECT_TRUE(picture.save(testOutputPath(QStringLiteral("%1-%2x.png").arg(name).arg(int(ratio)))));
        for (QWidget *c : controls) {
            const auto *label = qobject_cast<const QLabel *>(c);
            if ((label && label->text().trimmed().isEmpty() && label->pixmap().isNull()) ||
                (mayBeBlank && mayBeBlank(*c)))
                continue;
            EXPECT_TRUE(showsSomething(picture, placeIn(window, *c).intersected(inside)))
                << describe(*c) << " drawn blank at " << ratio << "x";
        }
        for (const QRect &r : drawnRegions)
            EXPECT_TRUE(showsSomething(picture, r.intersected(inside)))
                << where(r) << " drawn blank at " << ratio << "x";
    }
}
