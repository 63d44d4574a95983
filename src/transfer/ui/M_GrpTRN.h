#pragma once

#include "base/ui/SingleWindow.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include "transfer/GroupTransmit.h"

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QLabel;

// The group-transmit window "Transmit", as far as bank transmission needs it:
// it lists the current collection, sends it when the user presses Start and
// closes after the last message.
class M_GrpTRN : public QDialog, public SingleWindow<M_GrpTRN>
{
    Q_OBJECT
    friend class SingleWindow<M_GrpTRN>;

  public:
    // Lists the messages of the current collection and shows the window
    // modally; with startNow the sending begins at once.
    void ShowAndSend(const QString &title, bool startNow);

    QPlainTextEdit *Text = nullptr;
    QProgressBar *PBar = nullptr;
    QSlider *Speed = nullptr;
    QLabel *SpeedLabel = nullptr;
    QPushButton *StartBut = nullptr;
    QPushButton *CloseBut = nullptr;

  protected:
    void done(int result) override;

  private:
    explicit M_GrpTRN(QWidget *parent = nullptr);

    QPointer<GroupTransmit> transmit_;
};
