#pragma once

#include "base/ui/SingleWindow.h"

#include <QTimer>
#include <QWidget>

class QLabel;

// The small untitled pop-up that shows a new octave or note velocity for one
// second after one of the computer keyboard's octave or velocity keys. Keys
// typed into it still play notes. Each showing after it closed is a fresh
// window.
class StatWin : public QWidget, public SingleWindow<StatWin>
{
    Q_OBJECT
    friend class SingleWindow<StatWin>;

  public:
    QLabel *Stat;
    QTimer Timer1;

    // Shows the text, restarting the one-second countdown.
    static void announce(const QString &text);

    void Timer1_Action();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

  private:
    StatWin();
};
