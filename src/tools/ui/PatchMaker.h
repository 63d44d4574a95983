#pragma once

#include "base/ui/SingleWindow.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class CwkBut;
class Libraries;
class GroupPrgClass;
class OLEDClass;
class PM_lock_Class;
class QLabel;
class Single_Class;
class VAV_Program;

// "Patch Maker": builds the program in the edit buffer from parts of the
// programs of the six user banks. A choice on the Voice row copies a whole
// voice, on a group row one parameter group; the edit buffer changes at
// once, and 200 ms after the last change it goes out as one edit-buffer
// dump. The volume, arpeggiator switch and tempo can be locked at the
// values in force before a replacement. Closing discards the window.
class PatchMaker : public QWidget, public SingleWindow<PatchMaker>
{
    Q_OBJECT
    friend class SingleWindow<PatchMaker>;

  public:
    static constexpr int GroupRows = 17;
    static constexpr qint64 VolumeParameter = 73;
    static constexpr qint64 ArpParameter = 80;
    static constexpr qint64 TempoParameter = 81;

    void ShowMe();
    // Shows a text in the status strip; an empty text clears it.
    void Stat(const QString &text);
    void re_DrawRect(qint64 left, qint64 top, qint64 width, qint64 height, bool erase);

    QString Stat_Caption;
    QImage StatPic;

    std::array<QLabel *, 1> STL{};
    std::array<GroupPrgClass *, GroupRows + 1> GroupPrgA{};
    // Index 0 is unused: the labels are numbered like the groups.
    std::array<QLabel *, GroupRows + 1> LayerLab{};
    std::array<CwkBut *, 3> ButF{};
    QTimer TimerSend;
    QLabel *StatH = nullptr;
    OLEDClass *OLED_PM = nullptr;
    Single_Class *VOLX = nullptr;
    Single_Class *ARPX = nullptr;
    Single_Class *BPMX = nullptr;
    PM_lock_Class *VOLX_L = nullptr;
    PM_lock_Class *BPMX_L = nullptr;
    PM_lock_Class *ARPX_L = nullptr;

    // The edit buffer every replacement changes: the upper layer's when a
    // stack's upper layer is edited, otherwise layer A's.
    static int targetLayer();
    static const VAV_Program *target();
    // The sound the replacements made so far, until it goes out and the
    // edit buffer takes it; empty while none waits.
    QByteArray made_;
    // The sound as it stands: the one waiting to go out, or the edit buffer.
    QByteArray madeSound() const;

    void GroupPrgA_Changed(GroupPrgClass *picker);
    void GroupPrgA_MouseEnter(GroupPrgClass *picker);
    void GroupPrgA_MouseExit(GroupPrgClass *picker);
    void TimerSend_Action();
    void ButF_Changed(CwkBut *button);
    void ARPX_Changed();
    void Event_Activate();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    explicit PatchMaker(Libraries &libraries);
    // The program library its Add files the made program into.
    Libraries &libraries_;
    void Event_Open();
};
