#pragma once

#include "base/ui/SingleWindow.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class MChannelClass;
class MSButton;
class MidiListClass;
class msCheckClass;

// "MIDI Setup": the instrument's input and output ports, the controller
// keyboard's port, the global MIDI channel, and whether the instrument
// answers. The link itself is the run's ConnectionWatch, which searches,
// watches and reconnects whether the window is shown or not; the window
// shows its state and hands it the user's choices.
class MIDI_IO : public QWidget, public SingleWindow<MIDI_IO>
{
    Q_OBJECT
    friend class SingleWindow<MIDI_IO>;

  public:
    // The controls, by their names.
    QPushButton *Welcl;
    QPushButton *Gtt;
    QLabel *StatC;
    QCheckBox *CheckMS;
    QCheckBox *RealCheck;
    QCheckBox *SysChk;
    QLabel *StatVIP;
    QLabel *StaticText2;
    QLabel *StaticText4;
    // 1 while the window shows: dumps and the on-line check reach it then.
    qint64 Win_MIDI_IO = 0;
    MChannelClass *MChannel;
    QLabel *mSChanCap;
    MSButton *MSButton1;
    MSButton *MSButton2;
    QLabel *cbi_LB;
    QLabel *cbo_LB;
    QLabel *cbk_LB;
    QLabel *ChKbd_LB;
    QLabel *MIDIClock1_LB;
    msCheckClass *ChKbd;
    msCheckClass *MIDIClock1;
    MidiListClass *CB_KB;
    MidiListClass *CB_IN;
    MidiListClass *CB_OUT;
    MSButton *MSButton3;
    QPushButton *butRST;

    // The view last laid out: 0 "MIDI PORTS", 1 "MIDI IN - KEYBOARD CONTROLLER".
    int view() const { return view_; }

    void SetViews(int view);
    void ActivateMe();
    void DisplayDevices();

    void Welcl_Action();
    void Gtt_Action();
    void CheckMS_Action();
    void RealCheck_Action();
    void SysChk_Action();
    void MChannel_Changed(qint64 channel);
    void MSButton1_Changed();
    void MSButton2_Changed();
    void ChKbd_Clicked();
    void MIDIClock1_Clicked();
    void CB_KB_Change();
    void CB_IN_Change();
    void CB_OUT_Change();
    void butRST_Action();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    MIDI_IO();
    ~MIDI_IO() override;
    void CreateControls();
    // The steps of CreateControls, in order.
    void makeButtonsAndOptions();
    void makeGlobalSettingsNotes();
    void makeChannelAndViewButtons();
    void makePortControls();
    void makeResetButton();
    // The channel selector and status line follow the instrument while the
    // window is open.
    void showChannel();
    // The status line and the Reset button as the connection watch has them.
    void showStatus();
    // Enumerates the ports and fills the three lists from it, opening and
    // closing nothing.
    void showPorts();

    int view_ = 0;
};
