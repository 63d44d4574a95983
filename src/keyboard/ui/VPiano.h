#pragma once

#include "base/ui/SingleWindow.h"

#include <QWidget>

#include <array>

class GrandPiano_Class;
class ParameterP;
class QLabel;
class QSlider;

// "V-Piano": plays the instrument with the mouse on the editor's channel. A
// drawn piano sends notes, a modulation wheel controller 1, a pitch wheel
// pitch bend; one slider, called up by a click on the channel, velocity or
// octave label, sets that value. The keys light for notes that arrive from
// the instrument, the controller keyboard and the computer keyboard. Closing
// only hides it; it is made once and kept.
class VPiano : public QWidget, public SingleWindow<VPiano>
{
    Q_OBJECT
    friend class SingleWindow<VPiano>;

  public:
    // The "Piano" command: shows the window, making and centring it the
    // first time.
    static void showPiano();

    GrandPiano_Class *GrandP;
    ParameterP *ModC11;
    ParameterP *WheelC11;
    QLabel *MIDIbox;
    QLabel *LabVol;
    QLabel *LabOct;
    QSlider *Slid;
    QLabel *Stat;

    // Note of key 0 of the drawn keyboard: 0 to 72, a multiple of 12.
    qint64 Transp = 36;
    // What the slider sets: 0 nothing, 1 the channel, 2 the velocity, 3 the octave.
    qint64 Adj = 0;
    // The note the window sent for each drawn key it holds; -1 for a key
    // that is only lit (a note that came in), which the window never ends.
    std::array<qint64, 128> Sent;

    void FirePiano(qint64 note, qint64 velocity);
    void ResizeMe();
    // Light and release the key of an incoming or computer-keyboard note.
    void NoteON(qint64 note);
    void NoteOFF(qint64 note);
    void NoteON_R(qint64 note) { NoteON(note); }
    void NoteOFF_R(qint64 note) { NoteOFF(note); }

    void GrandP_Key_ON(qint64 key);
    void GrandP_Key_OFF(qint64 key);
    void ModC11_ValueChanged();
    void WheelC11_ValueChanged();
    void WheelC11_MouseUp();
    // A click on a label loads the slider with that label's setting.
    void loadSlider(qint64 mode);
    void Slid_ValueChanged(int v);
    void Slid_MouseExit();
    // The channel and velocity labels from the keyboard state.
    void showState();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    VPiano();
};
