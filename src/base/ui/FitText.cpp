/*
 * Shrinks a widget's font one pixel at a time, setting each size on the widget itself and
 * measuring again.
 */
#include "base/ui/FitText.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace FitText
{

bool fits(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->wordWrap())
            return label->heightForWidth(label->width()) <= label->height();
        return label->sizeHint().width() <= label->width();
    }
    return w->sizeHint().width() <= w->width();
}

void fit(QWidget *w, int pixelSize, int minimum)
{
    QFont f = w->font();
    // From 12 down to 8, five sizes are tried; if none fits, the widget keeps 8.
    for (int size = pixelSize; size >= minimum; --size) {
        f.setPixelSize(size);
        w->setFont(f);
        if (fits(w))
            return;
    }
}

} // namespace FitText
