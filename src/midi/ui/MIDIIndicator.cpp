/*
 * Shows MIDI activity as three child lamps, each with a flag and a timer of its own. A trigger
 * sets the flag, asks for a repaint and starts the timer, whose timeout clears the flag and
 * repaints. The lamps hold no state: each asks a function for its colour while painting, and that
 * function reads the flag.
 */
#include "midi/ui/MIDIIndicator.h"

#include <QPainter>

#include <functional>

namespace
{

// One lamp: a filled circle over the whole 7 x 7 canvas; the corners stay
// transparent.
class Lamp : public QWidget
{
  public:
    // The colour is fetched anew at each paint, so a changed flag shows only once the lamp's
    // update() has been called.
    Lamp(QWidget *parent, int left, const QString &tip, std::function<QColor()> colour)
        : QWidget(parent), colour_(std::move(colour))
    {
        setGeometry(left, 2, 7, 7);
        setToolTip(tip);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour_());
        p.drawEllipse(QRectF(0, 0, 7, 7));
    }

  private:
    std::function<QColor()> colour_;
};

} // namespace

MIDIIndicator::MIDIIndicator(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    resize(59, 12);
    cIn_ =
        new Lamp(this, 0, QStringLiteral("MIDI In"), [this] { return M_IN ? litInColour() : unlitColour(); });
    cOut_ = new Lamp(this, 32, QStringLiteral("MIDI Out"),
                     [this] { return M_OUT ? litOutColour() : unlitColour(); });
    cKbd_ = new Lamp(this, 16, QStringLiteral("MIDI IN Controller"),
                     [this] { return M_KBD ? litInColour() : unlitColour(); });
    // The interval is set once here, because trigger() calls start() without one.
    for (QTimer *t : {&timerIn_, &timerOut_, &timerKbd_}) {
        t->setInterval(500);
        t->setSingleShot(true);
    }
    connect(&timerIn_, &QTimer::timeout, this, [this] { putOut(M_IN, cIn_); });
    connect(&timerOut_, &QTimer::timeout, this, [this] { putOut(M_OUT, cOut_); });
    connect(&timerKbd_, &QTimer::timeout, this, [this] { putOut(M_KBD, cKbd_); });
}

void MIDIIndicator::Trigger_IN()
{
    trigger(M_IN, cIn_, timerIn_);
}

void MIDIIndicator::Trigger_OUT()
{
    trigger(M_OUT, cOut_, timerOut_);
}

void MIDIIndicator::Trigger_KBD()
{
    trigger(M_KBD, cKbd_, timerKbd_);
}

void MIDIIndicator::trigger(bool &flag, QWidget *canvas, QTimer &timer)
{
    // Called for every message: a lit lamp only has its timer re-armed, so
    // steady traffic keeps it lit until 500 ms after the last message.
    if (!flag) {
        // The flag changes before update(), which only schedules the paint that will read it.
        flag = true;
        canvas->update();
    }
    // start() on a running timer begins the wait again: messages at 0, 300 and 600 ms keep the
    // lamp lit until 1100 ms, with one repaint to light it.
    timer.start();
}

void MIDIIndicator::putOut(bool &flag, QWidget *canvas)
{
    // Clearing the flag also lets the next trigger repaint, since trigger() skips the repaint
    // while it is set.
    flag = false;
    canvas->update();
}
