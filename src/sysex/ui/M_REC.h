#pragma once

#include "base/ui/SingleWindow.h"

#include <QDialog>
#include <QPointer>
#include <QtGlobal>

#include "sysex/BankReceive.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

// The "Receive" window: fetches whole banks from the instrument one slot per
// request. The request cycle lives in a BankReceive made for each receive;
// this window shows it and carries its Start, Close and interval controls.
class M_REC : public QDialog, public SingleWindow<M_REC>
{
    Q_OBJECT
    friend class SingleWindow<M_REC>;

  public:
    void ShowREC(qint64 type);
    BankReceive *session() const { return session_; }

    QLabel *SType = nullptr;
    QProgressBar *PBar = nullptr;
    QLabel *Stat = nullptr;
    QPushButton *PushButton1 = nullptr;
    QPushButton *StartCom = nullptr;
    QSlider *HScroll1 = nullptr;
    QLabel *SSPanel1 = nullptr;

    void StartCom_Action();
    void PushButton1_Action();
    void HScroll1_ValueChanged(int value);
    void Event_Activate();

  protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void reject() override;

  private:
    explicit M_REC(QWidget *parent = nullptr);
    BankReceive *ensureSession();
    void Event_Close();

    QPointer<BankReceive> session_;
};
