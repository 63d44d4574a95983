#pragma once

#include "base/ui/AskingWindow.h"
#include "base/ui/SingleWindow.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include "transfer/GroupTransmit.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTimer;

// "Transmit": sends the current collection of SysEx messages (a bank's
// group messages, or a loaded file) one message per tick of the shared
// interval, each stored into the editor's banks just before it leaves. It
// lists what the messages hold, sends only after "Start" (or at once when
// asked), and "Close" stops a transmission under way or closes the window.
class M_GrpTRN : public AboveAsking<QDialog>, public SingleWindow<M_GrpTRN>
{
    Q_OBJECT
    friend class SingleWindow<M_GrpTRN>;

  public:
    static constexpr int Width = 481;
    static constexpr int Height = 432;
    static constexpr int CloseDelayMs = 300;

    // Lists the messages of the current collection and shows the window
    // modally; with startNow the sending begins at once.
    void ShowAndSend(const QString &title, bool startNow);

    void StartSending();
    void PushClose_Action();

    // True from a start until the user stops it.
    bool Started = false;
    GroupTransmit *transmit() const { return transmit_; }

    QLabel *SType = nullptr;
    QProgressBar *PBar = nullptr;
    QLabel *Stat = nullptr;
    QSlider *TM = nullptr;
    QPushButton *ButTM = nullptr;
    QPushButton *PushClose = nullptr;
    QPushButton *StartCom = nullptr;
    QPlainTextEdit *ED = nullptr;
    // Armed after the last message: the window closes.
    QTimer *TimerClose = nullptr;

  protected:
    void done(int result) override;

  private:
    explicit M_GrpTRN(QWidget *parent = nullptr);

    QPointer<GroupTransmit> transmit_;
};
