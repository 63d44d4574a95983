#pragma once

#include "base/ui/AskingWindow.h"
#include "base/ui/SingleWindow.h"

#include <QByteArray>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QtGlobal>

#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "transfer/StackPatchWrite.h"

class LedCheckClassStack;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Send" with "&Write": a stack-library entry written into a slot of the
// current stack bank together with its two layer programs. The window shows
// what will be written and where; each program is written only while its
// LED is on, into the slot its row names (a click right of the name picks
// another), and "Assigment" lists the stacks that already use that slot. A
// program whose stored slot is no user slot starts with its LED off and is
// written only once the user picks a user slot for it.
class WinPatchSend : public AboveAsking<QDialog>, public SingleWindow<WinPatchSend>
{
    Q_OBJECT
    friend class SingleWindow<WinPatchSend>;

  public:
    static constexpr int Width = 656;
    static constexpr int Height = 225;
    static constexpr int TallHeight = 450;

    // Fills and shows the window for the entry (its 700 bytes) and stack
    // slot of the current stack bank; false, with the reason told, when the
    // entry or that bank cannot be written.
    static bool EXE_WriteStack(const QByteArray &entry, qint64 slot);
    // Why a library stack cannot go into a user stack bank of the current
    // mode (a plus bank), or empty; a factory bank is refused as every write is.
    static QString refusal(bool split, qint64 bank);

    void PushOK_Action();
    void PushCAN_Action();
    void butUseLo_Action();
    void butUseUp_Action();
    void Assignment_In_Stack(bool isLower, qint64 bank, qint64 slot);

    StackPatchWrite *write() const { return write_; }

    qint64 Bank_Cur = 0;
    STK_Program TR_STK;
    VAV_Program TR_PLO;
    VAV_Program TR_PUP;
    qint64 to_StackBank = 0;
    qint64 to_StackProg = 0;
    qint64 to_ProgBank_Lo = 0;
    qint64 to_ProgProg_Lo = 0;
    qint64 to_ProgBank_Up = 0;
    qint64 to_ProgProg_Up = 0;

    QLabel *Label_S = nullptr;
    QLabel *Label_A = nullptr;
    QLabel *Label_B = nullptr;
    LedCheckClassStack *LO_P = nullptr;
    LedCheckClassStack *UP_P = nullptr;
    QPushButton *butUseLo = nullptr;
    QPushButton *butUseUp = nullptr;
    QLabel *Lo_no = nullptr;
    QLabel *Up_no = nullptr;
    QLabel *Send_Lab = nullptr;
    QPushButton *PushCAN = nullptr;
    QPushButton *PushOK = nullptr;
    QPlainTextEdit *Assigned = nullptr;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void done(int result) override;

  private:
    explicit WinPatchSend(QWidget *parent = nullptr);
    void fill(const QByteArray &entry, qint64 slot);
    void setHeight(int height);

    QPointer<StackPatchWrite> write_;
};
