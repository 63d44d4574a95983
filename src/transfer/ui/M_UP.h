#pragma once

#include "base/ui/AskingWindow.h"
#include "base/ui/SingleWindow.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>

#include "midi/SysexPacer.h"

class QLabel;
class QPushButton;
class QTimer;

// "VA-Z8 OS Update": chooses the update file. Only a file made wholly of
// SysEx messages for this instrument is taken; it then goes to the sender.
class ADOSUP : public AboveAsking<QDialog>, public SingleWindow<ADOSUP>
{
    Q_OBJECT
    friend class SingleWindow<ADOSUP>;

  public:
    // Shows the chooser (the OS Updater items of the bank managers' Help
    // menus, and a SysEx file of one very large message).
    static void OSUPDATER();

    void PushBut_Action();

    QPushButton *PushBut = nullptr;
    QPushButton *PushButton1 = nullptr;

  protected:
    void done(int result) override;

  private:
    explicit ADOSUP(QWidget *parent = nullptr);
};

// "Raw sysex dumping utility.": sends the chosen update after the user
// confirms, in small paced slices, shows how far it has got, and closes by
// itself once the instrument has had time to take it. It says so when no
// output port is open or the update could not be sent whole.
class M_UP : public AboveAsking<QDialog>, public SingleWindow<M_UP>
{
    Q_OBJECT
    friend class SingleWindow<M_UP>;

  public:
    // The waits after the last byte: the instrument stores the update, then
    // the window stays a moment longer.
    int settleMs = 30000;
    int closeMs = 10000;

    // Shows the sender for the update given; false, with "Nothing
    // loaded...", when there is nothing to send.
    static bool showSender(const QByteArray &update);
    // The operating-system update file to send, sent whole.
    QByteArray SYSEXSTR;

    void StartCom_Action();
    SysexPacer *pacer() const { return pacer_; }

    QLabel *Stat = nullptr;
    QPushButton *StartCom = nullptr;
    QPushButton *PushButton1 = nullptr;
    QLabel *Stat11 = nullptr;
    QLabel *Stat1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *TimerE = nullptr;

  protected:
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

  private:
    explicit M_UP(QWidget *parent = nullptr);
    void SendOS();
    // The update's end: all of it went, or it stopped.
    void updateEnded(bool sent);
    void setStatus(const QString &text);

    QPointer<SysexPacer> pacer_;
    bool sending_ = false;
};
