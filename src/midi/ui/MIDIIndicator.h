#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// Three activity lamps for MIDI in, controller keyboard in and MIDI out,
// 16 points apart. A trigger lights its lamp at once (repainting only when it
// was dark) and arms the lamp's 500 ms single shot, which puts it out again.
class MIDIIndicator : public QWidget
{
    Q_OBJECT
  public:
    explicit MIDIIndicator(QWidget *parent = nullptr);

    void Trigger_IN();
    void Trigger_OUT();
    void Trigger_KBD();

    bool M_IN = false;
    bool M_OUT = false;
    bool M_KBD = false;

    QWidget *C_IN() const { return cIn_; }
    QWidget *C_OUT() const { return cOut_; }
    QWidget *C_KBD() const { return cKbd_; }
    QTimer &Timer_IN() { return timerIn_; }
    QTimer &Timer_OUT() { return timerOut_; }
    QTimer &Timer_KBD() { return timerKbd_; }

    static QColor litInColour() { return QColor::fromRgb(0xD9AD48); }
    static QColor litOutColour() { return QColor::fromRgb(0xBADC45); }
    static QColor unlitColour() { return QColor::fromRgb(0x46350F); }

    QSize sizeHint() const override { return {59, 12}; }

  private:
    void trigger(bool &flag, QWidget *canvas, QTimer &timer);
    void putOut(bool &flag, QWidget *canvas);

    QTimer timerIn_;
    QWidget *cIn_;
    QWidget *cOut_;
    QWidget *cKbd_;
    QTimer timerOut_;
    QTimer timerKbd_;
};
