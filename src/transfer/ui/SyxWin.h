#pragma once

#include "base/ui/AskingWindow.h"
#include "base/ui/SingleWindow.h"
#include "sysex/StoreWrites.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QtGlobal>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

// "Send": writes one stored program or stack loaded from a file into a
// chosen slot: the message is re-addressed and sent, and once it has left,
// stored in the editor's banks as if the instrument had sent it and its slot
// selected. A program goes into one of the user banks, a stack keeps the
// bank it names; banks and slots are offered as the lists name them.
class SyxWin : public AboveAsking<QDialog>, public SingleWindow<SyxWin>
{
    Q_OBJECT
    friend class SingleWindow<SyxWin>;

  public:
    // Reads the message (StoreWrites::readStoredDump), fills the window from
    // it and shows it; a message it cannot send is refused with a message
    // box and nothing is shown.
    static bool ShowSyx(const QByteArray &message);

    void BevelButton1_Action();

    QByteArray MSYX;
    qint64 Bnk = 0;
    qint64 Prg = 0;
    qint64 TypX = 0;

    QLabel *StaticText1 = nullptr;
    QComboBox *BM = nullptr;
    QComboBox *PM = nullptr;
    QPushButton *BevelButton1 = nullptr;
    QTimer *Timer1 = nullptr;

  protected:
    void done(int result) override;

  private:
    explicit SyxWin(QWidget *parent = nullptr);
    void fill(const StoreWrites::StoredDump &dump);

    StoreWrites::StoredDump dump_;
};
