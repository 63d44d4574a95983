/*
 * Joins a drawn keyboard, two wheels and a shared slider to MIDI output. Mouse presses arrive as
 * Key_ON, are shifted by Transp and sent, and the note is remembered in Sent for the matching
 * Key_OFF. Notes from outside take the opposite path, through NoteON and NoteOFF to the drawn
 * keys, and send nothing. Channel and velocity live in the shared session and preferences, so the
 * labels are refreshed from there by showState, while the octave belongs to this window.
 */
#include "keyboard/ui/VPiano.h"

#include "keyboard/Key_Play_Module.h"
#include "keyboard/KeyboardSession.h"
#include "keyboard/ui/GrandPiano_Class.h"
#include "keyboard/ui/ParameterP.h"
#include "midi/MIDI_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "setup/Preferences.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSlider>

namespace
{

QLabel *pianoLabel(QWidget *parent, const QString &text, int pixelSize, const QColor &colour)
{
    auto *l = new QLabel(text, parent);
    QFont f = QGuiApplication::font();
    f.setPixelSize(pixelSize);
    l->setFont(f);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return l;
}

// The global setting that carries the instrument's MIDI channel.
constexpr int ChannelPosition = 2;

} // namespace

VPiano::VPiano() : QWidget(nullptr, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // The array has no initial values of its own, and 0 would count as a held note.
    Sent.fill(-1);
    setWindowTitle(QStringLiteral("V-Piano"));
    setFocusPolicy(Qt::StrongFocus);
    // The window is still hidden, so Qt holds the resize event back until it is shown. ResizeMe
    // uses the children, which do not exist yet at this point.
    resize(976, 120);
    setMinimumSize(200, 120);
    setMaximumSize(1480, 120);

    GrandP = new GrandPiano_Class(this);
    GrandP->DragMe = true;
    GrandP->setGeometry(70, 11, 810, 92);
    connect(GrandP, &GrandPiano_Class::Key_ON, this, &VPiano::GrandP_Key_ON);
    connect(GrandP, &GrandPiano_Class::Key_OFF, this, &VPiano::GrandP_Key_OFF);

    ModC11 = new ParameterP(30, this);
    ModC11->move(39, 13);
    ModC11->setToolTip(QStringLiteral("Modulation"));
    connect(ModC11, &ParameterP::ValueChanged, this, &VPiano::ModC11_ValueChanged);

    WheelC11 = new ParameterP(31, this);
    WheelC11->move(11, 13);
    WheelC11->setToolTip(QStringLiteral("Pitch Bend"));
    connect(WheelC11, &ParameterP::ValueChanged, this, &VPiano::WheelC11_ValueChanged);
    connect(WheelC11, &ParameterP::mouseReleased, this, &VPiano::WheelC11_MouseUp);

    const QColor labelColour(0xA6, 0xA6, 0xFF);
    MIDIbox = pianoLabel(this, QStringLiteral("Ch"), 12, labelColour);
    MIDIbox->setToolTip(QStringLiteral("MIDI Channel"));
    MIDIbox->setGeometry(888, 38, 51, 16);
    LabVol = pianoLabel(this, QStringLiteral("Ch"), 12, labelColour);
    LabVol->setToolTip(QStringLiteral("Piano Note Velocity"));
    LabVol->setGeometry(888, 62, 53, 16);
    LabOct = pianoLabel(this, QStringLiteral("Ch"), 12, labelColour);
    LabOct->setToolTip(QStringLiteral("Octave of the lowest key"));
    LabOct->setGeometry(888, 83, 53, 16);
    for (QLabel *l : {MIDIbox, LabVol, LabOct}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    Slid = new QSlider(Qt::Vertical, this);
    Slid->setRange(0, 100);
    Slid->setSingleStep(1);
    Slid->setPageStep(20);
    Slid->setTracking(true);
    Slid->setGeometry(936, 30, 30, 82);
    Slid->hide();
    Slid->installEventFilter(this);
    connect(Slid, &QSlider::valueChanged, this, &VPiano::Slid_ValueChanged);

    Stat = pianoLabel(this, QStringLiteral("-"), 10, QColor(0xC0, 0xC0, 0xC0));
    Stat->setGeometry(70, 104, 297, 14);

    // Opening.
    Transp = 36;
    // 36 / 12 shows as octave 3: key 0 plays note 36.
    LabOct->setText(QStringLiteral(" Oct + ") + QString::number(Transp / 12));
    KeyboardSession::current().VPiano_Win = true;

    // The channel follows the instrument's global channel as it arrives.
    connect(&ModelEvents::instance(), &ModelEvents::globalsChanged, this, &VPiano::showState);
    connect(&ModelEvents::instance(), &ModelEvents::globalChanged, this, [this](int position) {
        if (position == ChannelPosition)
            showState();
    });
}

void VPiano::showPiano()
{
    // The constructor sets VPiano_Win, so this branch serves a window made earlier, hidden or not;
    // its labels are refreshed by changeEvent when it becomes active.
    if (KeyboardSession::current().VPiano_Win && exists()) {
        VPiano &w = instance();
        w.show();
        w.raise();
        w.activateWindow();
        return;
    }
    VPiano &w = instance();
    w.show();
    w.raise();
    w.activateWindow();
    w.showState();
}

void VPiano::FirePiano(qint64 note, qint64 velocity)
{
    if (note > 127 || note < 0)
        return;
    MIDI_Module::Send_NoteOn(note, velocity);
}

void VPiano::GrandP_Key_ON(qint64 key)
{
    // Key 100 at Transp 36 would be note 136 and is dropped, leaving Sent untouched. As Transp is
    // not negative, the limit on note also keeps key from running past the end of Sent.
    const qint64 note = key + Transp;
    if (note > 127)
        return;
    // A key dragged over again while held sounds again; its one note-off
    // still ends the note it sent.
    FirePiano(note, Preferences::current().MIDIVolume);
    Sent[size_t(key)] = note;
    Stat->setText(QStringLiteral("Play Chn: ") + QString::number(ProgramSession::current().MIDI_CH + 1) +
                  QStringLiteral(" Key: ") + CaptionModule::KeyListCol(note) + QStringLiteral(" Vel: ") +
                  QString::number(Preferences::current().MIDIVolume));
}

// Ends the note stored at the press instead of working it out again, because the octave can change
// in between. Key 5 pressed at Transp 36 sent note 41; after a change to 48 the release still ends
// 41, not 53. A slot of -1 sends nothing.
void VPiano::GrandP_Key_OFF(qint64 key)
{
    if (key < 0 || key > 127)
        return;
    // Only notes this window started are ended here: a key lit for a note
    // that came in is released on screen and left to its sender.
    const qint64 note = Sent[size_t(key)];
    Sent[size_t(key)] = -1;
    if (note >= 0)
        MIDI_Module::Send_NoteOff(note, 0);
}

void VPiano::ModC11_ValueChanged()
{
    const qint64 v = ModC11->Value;
    Stat->setText(QStringLiteral("Modul: ") + QString::number(v));
    MIDI_Module::Send_Controller(1, v);
}

void VPiano::WheelC11_ValueChanged()
{
    const qint64 v = WheelC11->Value;
    Stat->setText(QStringLiteral("Pitch: ") + QString::number(v));
    MIDI_Module::Send_PitchBend(v);
}

// SetValue raises no ValueChanged, so the return to centre has to be sent here as well.
void VPiano::WheelC11_MouseUp()
{
    WheelC11->SetValue(64);
    MIDI_Module::Send_PitchBend(64);
}

void VPiano::loadSlider(qint64 mode)
{
    // Mode 0 makes Slid_ValueChanged ignore the signals that setRange and setValue raise while
    // loading. Otherwise, going from velocity 100 to the channel, the new range would clamp the
    // slider to 15 and store that as the velocity. The real mode is set once the slider holds the
    // right value.
    Adj = 0;
    switch (mode) {
    case 1:
        Slid->setRange(0, 15);
        Slid->setValue(int(ProgramSession::current().MIDI_CH));
        break;
    case 2:
        Slid->setRange(0, 127);
        Slid->setValue(int(Preferences::current().MIDIVolume));
        break;
    default:
        Slid->setRange(0, 6);
        Slid->setValue(int(Transp / 12));
        break;
    }
    Adj = mode;
    Slid->show();
    Slid->raise();
}

void VPiano::Slid_ValueChanged(int v)
{
    switch (Adj) {
    case 1:
        // Stored as 0 to 15 and shown as 1 to 16.
        ProgramSession::current().MIDI_CH = v;
        MIDIbox->setText(QStringLiteral("Chn. ") + QString::number(v + 1));
        break;
    case 2:
        Preferences::current().MIDIVolume = v;
        LabVol->setText(QStringLiteral("Vel.") + QString::number(v));
        break;
    case 3:
        // The slider's 0 to 6 gives 0 to 72 in whole octaves, so key 0 remains a C.
        Transp = qint64(v) * 12;
        LabOct->setText(QStringLiteral(" Oct + ") + QString::number(v));
        break;
    default:
        break;
    }
}

// Runs when the pointer leaves the slider. The focus goes back to the window so that typed keys
// reach keyPressEvent again.
void VPiano::Slid_MouseExit()
{
    Slid->hide();
    setFocus(Qt::OtherFocusReason);
}

void VPiano::showState()
{
    LabVol->setText(QStringLiteral("Vel.") + QString::number(Preferences::current().MIDIVolume));
    MIDIbox->setText(QStringLiteral("Chn. ") + QString::number(ProgramSession::current().MIDI_CH + 1));
}

void VPiano::ResizeMe()
{
    // The 146 is the 70 pixels left of the keyboard plus 76 on its right for the labels. At a
    // width of 976 the keyboard gets 830 and the labels start at 70 + 830 + 6 = 906.
    GrandP->resize(width() - 146, GrandP->height());
    const int x = GrandP->x() + GrandP->width() + 6;
    for (QLabel *l : {MIDIbox, LabOct, LabVol})
        l->move(x, l->y());
    Slid->move(x + 48, Slid->y());
}

void VPiano::NoteON(qint64 note)
{
    // The reverse of the shift in GrandP_Key_ON: at Transp 36, note 60 lights key 24, while note
    // 30 gives -6 and is left out. PaintKeyDN raises no Key_ON, so an incoming note is not sent
    // out again.
    const qint64 key = note - Transp;
    if (key >= 0 && key <= 127)
        GrandP->PaintKeyDN(key, true);
}

void VPiano::NoteOFF(qint64 note)
{
    const qint64 key = note - Transp;
    if (key >= 0 && key <= 127)
        GrandP->PaintKeyUP(key, true);
}

void VPiano::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0x29, 0x29, 0x29));
}

void VPiano::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeMe();
}

void VPiano::closeEvent(QCloseEvent *event)
{
    // Closing hides: octave, slider mode and lit keys survive to the next
    // "Piano" command. Quitting closes it for good.
    if (QCoreApplication::closingDown()) {
        event->accept();
        return;
    }
    hide();
    event->ignore();
}

void VPiano::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Picks up a channel or velocity changed elsewhere while another window was active, and takes
    // the focus for playing by keyboard.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        showState();
        setFocus(Qt::ActiveWindowFocusReason);
    }
}

void VPiano::keyPressEvent(QKeyEvent *event)
{
    Key_Piano_Module::isShortcut(event->text(), true);
    event->accept();
}

// Watches the slider and the three labels for the window. The slider's events are passed on
// untouched; a label's press and release are consumed, and the release, with any button, opens the
// slider in that label's mode.
bool VPiano::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Slid) {
        if (event->type() == QEvent::Leave)
            Slid_MouseExit();
        return false;
    }
    const qint64 mode = watched == MIDIbox ? 1 : watched == LabVol ? 2 : watched == LabOct ? 3 : 0;
    if (mode == 0)
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    if (event->type() == QEvent::MouseButtonRelease) {
        loadSlider(mode);
        return true;
    }
    return false;
}
