#include "transfer/ui/SendInterval.h"

#include "base/Keeper.h"
#include "sysex/SysexSession.h"

#include <QPushButton>
#include <QSlider>

namespace SendInterval
{

void bind(QSlider *slider, QPushButton *caption)
{
    qint64 &period = SysexSession::current().TimerSpoolPeriod;
    if (period >= slider->minimum() && period <= slider->maximum())
        slider->setValue(int(period));
    else {
        // The window's own default as it opens: the editor's, no change of
        // the user's to a settings file kept as it is.
        Keepers::inTheEditorsHand([&] { period = slider->value(); });
    }
    caption->setText(QString::number(period) + QStringLiteral(" mS"));
    // The value counts when the user lets go, not while dragging.
    slider->setTracking(false);
    QObject::connect(slider, &QSlider::valueChanged, caption, [caption](int value) {
        SysexSession::current().TimerSpoolPeriod = value;
        caption->setText(QString::number(value) + QStringLiteral(" mS"));
    });
}

} // namespace SendInterval
