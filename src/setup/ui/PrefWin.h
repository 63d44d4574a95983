#pragma once

#include "base/ui/SingleWindow.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// How the panel controls react to the mouse: wheel direction and knob drag
// mode. A choice takes effect at once; "vaz8rf.ini" keeps it at quit.
class PrefWin : public QWidget, public SingleWindow<PrefWin>
{
    Q_OBJECT
    friend class SingleWindow<PrefWin>;

  public:
    QTabWidget *TabPanel1;
    std::array<QLabel *, 2> ST{}; // indexes 4 and 5
    std::array<QComboBox *, 3> ECcom{};
    QPushButton *PushButton1;

    void Event_Activate();
    void ECcom_Change(int index);
    void PushButton1_Action();

  protected:
    bool event(QEvent *event) override;

  private:
    PrefWin();
    bool showing = false;
};
