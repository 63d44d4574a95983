#include "transfer/ui/SendInterval.h"

#include "sysex/WinSend_supportModule.h"

#include <QPushButton>
#include <QSlider>

namespace SendInterval
{

void bind(QSlider *slider, QPushButton *caption)
{
    qint64 &period = WinSend_supportModule::TimerSpoolPeriod;
    if (period >= slider->minimum() && period <= slider->maximum())
        slider->setValue(int(period));
    else
        period = slider->value();
    caption->setText(QString::number(period) + QStringLiteral(" mS"));
    // The value counts when the user lets go, not while dragging.
    slider->setTracking(false);
    QObject::connect(slider, &QSlider::valueChanged, caption, [caption](int value) {
        WinSend_supportModule::TimerSpoolPeriod = value;
        caption->setText(QString::number(value) + QStringLiteral(" mS"));
    });
}

} // namespace SendInterval
