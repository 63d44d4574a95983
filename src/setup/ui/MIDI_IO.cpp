/*
 * Builds the MIDI setup window once and keeps it alive, since closing only hides it. SetViews
 * switches between two sets of controls, the instrument's ports and the keyboard's port. User
 * choices travel from the lists and checks to ConnectionWatch, MIDISetup_Module or directly to the
 * session's port flags, while signals from ConnectionWatch and ModelEvents bring ports, status and
 * channel back to the controls. Because filling a list also runs its change handler, such filling
 * happens under a ProgramSession::FillGuard, which the port handlers test before they act.
 */
#include "setup/ui/MIDI_IO.h"

#include "lists/ui/MidiListClass.h"
#include "midi/MIDI_Port_Module.h"
#include "midi/MidiSession.h"
#include "model/Declarations.h"
#include "model/Global_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "setup/ConnectionWatch.h"
#include "setup/MIDISetup_Module.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/MChannelClass.h"
#include "widgets/ui/MSButton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace
{

// Returns a reference, so assignments through it, such as ClockOn, change the session's own
// settings.
MidiPorts &ports()
{
    return MidiSession::current().ports;
}

const QColor White = QColor::fromRgb(0xFFFFFF);
const QColor Lavender = QColor::fromRgb(0xD5D5FF);
const QColor LightRed = QColor::fromRgb(0xFF5959);

QFont setupFont(int size, bool bold = false)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(size);
    f.setBold(bold);
    return f;
}

// Makes a label with a transparent background that ignores the mouse. It has no geometry yet, so
// the caller must size it before calling fitText.
QLabel *setupLabel(QWidget *parent, const QString &text, int size, const QColor &colour, Qt::Alignment align)
{
    auto *l = new QLabel(text, parent);
    l->setFont(setupFont(size));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setAlignment(align);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

// The texts were sized for 72-dpi screens: a text that would not fit its
// label at its size is drawn a pixel or two smaller, never cut.
void fitText(QLabel *l)
{
    // Reads the label's present width and height, so it has to run after the label was sized and
    // before nothing else changes its text or font.
    QFont f = l->font();
    // Tries each size downwards from the current one: a label at 12 is measured at 12, 11, 10, 9
    // and 8. If none fits, 8 stays in force.
    for (int px = f.pixelSize(); px > 7; --px) {
        f.setPixelSize(px);
        // The rectangle is as wide as the label but far taller, so the result tells the height the
        // text really needs, with its line breaks counted.
        const QRect need =
            QFontMetrics(f).boundingRect(QRect(0, 0, l->width(), 10000), int(l->alignment()), l->text());
        if (need.width() <= l->width() && need.height() <= l->height())
            break;
    }
    l->setFont(f);
}

void colour(QLabel *l, const QColor &c)
{
    // The palette is copied, changed and set again because a widget hands out its palette only for
    // reading.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

QPushButton *setupButton(QWidget *parent, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setFont(setupFont(11));
    return b;
}

QCheckBox *checkBox(QWidget *parent, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setFont(setupFont(11));
    return c;
}

MSButton *viewButton(QWidget *parent, const QString &caption)
{
    auto *b = new MSButton(parent);
    b->Caption = caption;
    b->Style = 16;
    b->FontSize = 12;
    return b;
}

// Hidden controls of the other view wait outside the window's area.
void park(QWidget *w)
{
    // Moving the widget away as well as hiding it means place() must give it both a position and
    // visibility again.
    w->hide();
    w->move(-2000, -2000);
}

void place(QWidget *w, int x, int y)
{
    w->move(x, y);
    w->show();
}

} // namespace

MIDI_IO::MIDI_IO() : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    setWindowTitle(QStringLiteral("MIDI Setup"));
    setFixedSize(614, 396);
    // All controls have to exist before the lines below, which use their pointers without a test.
    CreateControls();
    // The window's open: the channel and clock as the editor holds them now.
    MIDIClock1->SetValue(ports().ClockOn);
    // MIDI_CH counts from 0 and the control from 1, so a stored 0 is shown as channel 1.
    MChannel->SetChannel(ProgramSession::current().MIDI_CH + 1);
    SetViews(0);
    auto &events = ModelEvents::instance();
    connect(&events, &ModelEvents::globalsChanged, this, &MIDI_IO::showChannel);
    // Signals for other global settings are dropped here; the channel is the only one this window
    // shows.
    connect(&events, &ModelEvents::globalChanged, this, [this](int position) {
        if (position == Global_Module::MidiChannel)
            showChannel();
    });
    ConnectionWatch &watch = ConnectionWatch::current();
    connect(&watch, &ConnectionWatch::changed, this, &MIDI_IO::showStatus);
    connect(&watch, &ConnectionWatch::portsChanged, this, &MIDI_IO::showPorts);
    // The lists show what the restarted layer found: an instrument switched
    // on since is there to be chosen.
    connect(&watch, &ConnectionWatch::restarted, this, [this] {
        // A hidden window asks for nothing; it asks for the devices when it is next activated.
        if (isVisible())
            DisplayDevices();
    });
    // The signals connected above report only later changes, so the present ports and status are
    // fetched once by hand.
    showPorts();
    showStatus();
}

MIDI_IO::~MIDI_IO() = default;

// The controls are made in this order, which is also their stacking order.
void MIDI_IO::CreateControls()
{
    // SetViews and the slots reach controls from several of these groups, so all five calls must
    // be done before the constructor goes on.
    makeButtonsAndOptions();
    makeGlobalSettingsNotes();
    makeChannelAndViewButtons();
    makePortControls();
    makeResetButton();
}

// OK, Poll, the status line and the three options kept out of sight.
void MIDI_IO::makeButtonsAndOptions()
{
    Welcl = setupButton(this, QStringLiteral("OK"));
    Welcl->setGeometry(496, 364, 69, 20);
    Welcl->setDefault(true);
    connect(Welcl, &QPushButton::clicked, this, &MIDI_IO::Welcl_Action);

    Gtt = setupButton(this, QStringLiteral("Poll"));
    Gtt->setGeometry(407, 364, 69, 20);
    Gtt->setToolTip(QStringLiteral("Request VA-Z8 Device ID"));
    connect(Gtt, &QPushButton::clicked, this, &MIDI_IO::Gtt_Action);

    StatC = setupLabel(this, QStringLiteral("-"), 12, White, Qt::AlignCenter);
    StatC->setGeometry(5, 3, 579, 18);

    // Three options kept outside the window's area: they hold their values
    // for the MIDI layer but are never seen.
    CheckMS = checkBox(this, QStringLiteral("Activate CC Mapping"));
    CheckMS->setGeometry(632, 430, 230, 19);
    // No starting value is set here, unlike for the two options below; ActivateMe loads it from
    // the session at each activation.
    connect(CheckMS, &QCheckBox::toggled, this, &MIDI_IO::CheckMS_Action);

    RealCheck = checkBox(this, QStringLiteral("Enable editor's controls real time update."));
    RealCheck->setGeometry(632, 350, 266, 20);
    // Set before the signal is connected, so taking over the stored value does not run
    // RealCheck_Action.
    RealCheck->setChecked(ports().RealTmCnt);
    connect(RealCheck, &QCheckBox::toggled, this, &MIDI_IO::RealCheck_Action);

    SysChk = checkBox(this, QStringLiteral("Use Sysex parameter messages"));
    SysChk->setGeometry(632, 382, 266, 20);
    SysChk->setChecked(ports().VsysexOn);
    connect(SysChk, &QCheckBox::toggled, this, &MIDI_IO::SysChk_Action);
}

// How to set the instrument's global settings for the editor.
void MIDI_IO::makeGlobalSettingsNotes()
{
    StatVIP = setupLabel(
        this,
        QStringLiteral("Important : In order for the editor to control the VA-Z8 correctly set Global "
                       "Settings:"),
        11, White, Qt::AlignLeft | Qt::AlignVCenter);
    // The size must stand before fitText measures the text against it; the two notes below keep
    // the same order.
    StatVIP->setGeometry(27, 214, 501, 19);
    fitText(StatVIP);

    StaticText2 =
        setupLabel(this,
                   QStringLiteral("To control the VA-Z8 in real-time:\n\nMIDI Controller Enable:: ON\nMIDI "
                                  "Parameter Send: NRPN\nMIDI Parameter Receive:: NRPN\n\nPot Mode preferred "
                                  "setting: Jump\n"),
                   11, Lavender, Qt::AlignLeft | Qt::AlignTop);
    StaticText2->setGeometry(27, 255, 212, 105);
    fitText(StaticText2);

    StaticText4 = setupLabel(
        this,
        QStringLiteral("For data communication:\n\nMIDI Sysex Enable: ON\nMIDI Sysex Cable: USB or "
                       "MIDI (depending on the connection)\nMIDI Out Select: USB or MIDI (depending "
                       "on the connection)\n"),
        11, Lavender, Qt::AlignLeft | Qt::AlignTop);
    StaticText4->setGeometry(266, 267, 318, 85);
    fitText(StaticText4);
}

void MIDI_IO::makeChannelAndViewButtons()
{
    MChannel = new MChannelClass(this);
    MChannel->setGeometry(152, 180, 110, 18);
    connect(MChannel, &MChannelClass::Changed, this, &MIDI_IO::MChannel_Changed);

    mSChanCap =
        setupLabel(this, QStringLiteral("MIDI Global Channel:"), 12, White, Qt::AlignLeft | Qt::AlignVCenter);
    mSChanCap->setGeometry(27, 180, 122, 20);
    fitText(mSChanCap);

    MSButton1 = viewButton(this, QStringLiteral("MIDI PORTS"));
    MSButton1->setGeometry(5, 24, 198, 16);
    connect(MSButton1, &MSButton::Changed, this, &MIDI_IO::MSButton1_Changed);
    MSButton2 = viewButton(this, QStringLiteral("MIDI IN - KEYBOARD CONTROLLER"));
    MSButton2->setGeometry(206, 24, 198, 16);
    connect(MSButton2, &MSButton::Changed, this, &MIDI_IO::MSButton2_Changed);
}

// The three port lists with their captions, and the two port checks.
void MIDI_IO::makePortControls()
{
    cbi_LB = setupLabel(this, QStringLiteral("MIDI IN PORT"), 12, White, Qt::AlignCenter);
    cbo_LB = setupLabel(this, QStringLiteral("MIDI OUT PORT"), 12, White, Qt::AlignCenter);
    cbk_LB = setupLabel(this, QStringLiteral("MIDI IN (Midi Controller)"), 12, White, Qt::AlignCenter);
    ChKbd_LB = setupLabel(this, QStringLiteral("Activate MIDI Controller port"), 12, White,
                          Qt::AlignLeft | Qt::AlignVCenter);
    // Only the size is given here, as fitText needs it; the position comes from SetViews.
    ChKbd_LB->resize(213, 20);
    fitText(ChKbd_LB);
    MIDIClock1_LB = setupLabel(this, QStringLiteral("Enable MIDI Clock Thru to Midi Out"), 12, White,
                               Qt::AlignLeft | Qt::AlignVCenter);
    MIDIClock1_LB->resize(213, 20);
    fitText(MIDIClock1_LB);

    // The check is a bare 20 by 20 box; its text is the separate label made above, and SetViews
    // moves the two as a pair.
    ChKbd = new msCheckClass(this);
    ChKbd->resize(20, 20);
    connect(ChKbd, &msCheckClass::Clicked, this, &MIDI_IO::ChKbd_Clicked);
    MIDIClock1 = new msCheckClass(this);
    MIDIClock1->resize(20, 20);
    connect(MIDIClock1, &msCheckClass::Clicked, this, &MIDI_IO::MIDIClock1_Clicked);

    // The three lists start without ports and get them from showPorts, which the constructor calls
    // once the controls are made.
    CB_KB = new MidiListClass(this);
    connect(CB_KB, &MidiListClass::Change, this, &MIDI_IO::CB_KB_Change);
    CB_IN = new MidiListClass(this);
    connect(CB_IN, &MidiListClass::Change, this, &MIDI_IO::CB_IN_Change);
    CB_OUT = new MidiListClass(this);
    connect(CB_OUT, &MidiListClass::Change, this, &MIDI_IO::CB_OUT_Change);
}

void MIDI_IO::makeResetButton()
{
    // A blank third segment of the strip of view buttons.
    MSButton3 = viewButton(this, QString());
    MSButton3->setGeometry(407, 24, 198, 16);

    butRST = setupButton(this, QStringLiteral("Reset"));
    butRST->setGeometry(91, 364, 69, 20);
    butRST->setToolTip(QStringLiteral("Reset MIDI ports"));
    connect(butRST, &QPushButton::clicked, this, &MIDI_IO::butRST_Action);
}

void MIDI_IO::SetViews(int view)
{
    // Shared controls go back to fixed places and the controls of both views are parked before one
    // set is placed. The result therefore depends only on the argument and not on the view shown
    // before.
    for (QWidget *w : {static_cast<QWidget *>(MSButton1), static_cast<QWidget *>(MSButton2),
                       static_cast<QWidget *>(MSButton3)})
        w->move(w->x(), 24);
    StatC->setGeometry(5, 3, 579, 18);
    mSChanCap->move(27, 180);
    MChannel->move(152, 180);
    StatVIP->move(27, 214);
    for (MidiListClass *list : {CB_IN, CB_OUT, CB_KB})
        list->resize(270, 100);
    for (QLabel *l : {cbi_LB, cbo_LB, cbk_LB})
        l->resize(270, 20);
    for (QWidget *w : std::initializer_list<QWidget *>{CB_IN, CB_OUT, cbi_LB, cbo_LB, CB_KB, cbk_LB, ChKbd,
                                                       MIDIClock1, ChKbd_LB, MIDIClock1_LB})
        park(w);
    // Values other than 1 fall back to the ports view, so a call with 5 acts like a call with 0.
    view_ = view == 1 ? 1 : 0;
    if (view_ == 0) {
        place(cbi_LB, 20, 44);
        place(cbo_LB, 302, 44);
        place(CB_IN, 20, 70);
        place(CB_OUT, 302, 70);
    } else {
        place(cbk_LB, 20, 44);
        place(CB_KB, 20, 70);
        place(ChKbd, 350, 90);
        place(ChKbd_LB, 380, 90);
        place(MIDIClock1, 350, 128);
        place(MIDIClock1_LB, 380, 128);
    }
}

void MIDI_IO::MSButton1_Changed()
{
    SetViews(0);
}

void MIDI_IO::MSButton2_Changed()
{
    SetViews(1);
}

// Runs each time the window becomes active, through changeEvent, and so picks up settings and
// devices that changed while the user was elsewhere.
void MIDI_IO::ActivateMe()
{
    {
        // Under the guard CheckMS_Action does not write the value straight back. The inner block
        // ends the guard before the devices are asked for.
        ProgramSession::FillGuard filling;
        CheckMS->setChecked(MidiSession::current().CCMapActive);
    }
    DisplayDevices();
}

void MIDI_IO::DisplayDevices()
{
    // The lists are not filled here: ConnectionWatch does the work, and its portsChanged signal is
    // connected to showPorts.
    ConnectionWatch::current().showDevices();
}

void MIDI_IO::showPorts()
{
    // The ports are enumerated before the lists are filled and before the stored port numbers are
    // turned into rows.
    MIDISetup_Module::enumerate();
    {
        // Emptying, refilling and selecting open and close no port.
        ProgramSession::FillGuard filling;
        // The keyboard list and the instrument's input list are filled by the same call, which is
        // why the handlers below can compare their row numbers.
        CB_KB->Set_Ports_In();
        CB_IN->Set_Ports_In();
        CB_OUT->Set_Ports_Out();
        CB_IN->selectRow(int(MIDISetup_Module::rowFor(ports().MIDI_IN_NUMBER, CB_IN->count())));
        // The stored number counts only if it lies below the number of rows: with three ports, 2
        // selects the last row and lights the check, while 3 leaves it unlit.
        if (CB_KB->count() > 0 && ports().MIDI_KBD_NUMBER < CB_KB->count()) {
            CB_KB->selectRow(int(ports().MIDI_KBD_NUMBER));
            ChKbd->SetValue(true);
        } else {
            ChKbd->SetValue(false);
        }
        CB_OUT->selectRow(int(MIDISetup_Module::rowFor(ports().MIDI_OUT_NUMBER, CB_OUT->count())));
    }
}

void MIDI_IO::CB_IN_Change()
{
    const int row = CB_IN->selectedRow();
    // Stops changes that come from showPorts and the case of no selected row, where there is no
    // name to pass on.
    if (ProgramSession::current().filling() || row < 0)
        return;
    // The port is handed on by name and not by row, so the choice does not rest on the order of
    // the list.
    const QString name = CB_IN->PortName.value(row);
    // Both lists on the same row with the check lit means one port would serve as instrument and
    // keyboard. The new choice wins, and the keyboard is dealt with before chooseInput is called
    // at the end.
    if (CB_KB->selectedRow() == row && ChKbd->mValue) {
        ChKbd->SetValue(false);
        // The keyboard's own port taken as the instrument's: the keyboard
        // goes off with its LED, or every message of the port would come
        // in twice.
        if (ports().MIDI_KBD_STRING.compare(name, Qt::CaseInsensitive) == 0)
            MIDISetup_Module::keyboardOff();
    }
    ConnectionWatch::current().chooseInput(name);
}

void MIDI_IO::CB_OUT_Change()
{
    const int row = CB_OUT->selectedRow();
    // No comparison with the keyboard is needed, as that is an input and cannot clash with an
    // output.
    if (ProgramSession::current().filling() || row < 0)
        return;
    ConnectionWatch::current().chooseOutput(CB_OUT->PortName.value(row));
}

void MIDI_IO::CB_KB_Change()
{
    const int row = CB_KB->selectedRow();
    if (ProgramSession::current().filling() || row < 0)
        return;
    // The instrument's own input is never read as a keyboard too.
    if (row == CB_IN->selectedRow())
        return;
    // The check decides what a selection means: lit, the new port is taken at once; unlit, the row
    // is merely selected and the keyboard is off.
    if (ChKbd->mValue)
        MIDISetup_Module::chooseKeyboard(CB_KB->PortName.value(row));
    else
        MIDISetup_Module::keyboardOff();
}

void MIDI_IO::ChKbd_Clicked()
{
    const int kbd = CB_KB->selectedRow();
    // The handler reads the check's state after the click. With both lists on row 2, lighting it
    // is undone and no port is touched; the same happens when neither list has a selection, as
    // both rows are then -1.
    if (kbd == CB_IN->selectedRow() && ChKbd->mValue) {
        ChKbd->SetValue(false);
        return;
    }
    if (kbd < 0)
        return;
    // A valid row is certain here, so lighting the check opens the selected port and unlighting it
    // needs no name at all.
    if (ChKbd->mValue)
        MIDISetup_Module::chooseKeyboard(CB_KB->PortName.value(kbd));
    else
        MIDISetup_Module::keyboardOff();
}

void MIDI_IO::MIDIClock1_Clicked()
{
    // Just sets the flag; no port is opened or closed by it.
    ports().ClockOn = MIDIClock1->mValue;
}

void MIDI_IO::MChannel_Changed(qint64 channel)
{
    // The channel goes through Global_Module instead of being stored here, because it is one of
    // the instrument's global settings.
    Global_Module::SetMidiChan(channel);
}

void MIDI_IO::CheckMS_Action()
{
    // ActivateMe also toggles this box, under a guard; without the test that loading would count
    // as a user's choice.
    if (!ProgramSession::current().filling())
        MidiSession::current().CCMapActive = CheckMS->isChecked();
}

void MIDI_IO::RealCheck_Action()
{
    ports().RealTmCnt = RealCheck->isChecked();
}

void MIDI_IO::SysChk_Action()
{
    ports().VsysexOn = SysChk->isChecked();
}

void MIDI_IO::Welcl_Action()
{
    // The window and its controls stay alive, so the next showing finds the same view.
    hide();
}

void MIDI_IO::Gtt_Action()
{
    ConnectionWatch::current().pollAgain();
}

void MIDI_IO::butRST_Action()
{
    // The window does not wait for a result: showStatus disables the button while the restart
    // runs, and the restarted signal has the devices listed again.
    ConnectionWatch::current().restart();
}

void MIDI_IO::showChannel()
{
    // The flag is 1 only between showEvent and hideEvent, so changes of the channel are skipped
    // while the window is hidden. The table's value is passed on as it is, without the 1 added to
    // MIDI_CH in the constructor.
    if (Win_MIDI_IO == 1)
        MChannel->SetChannel(ProgramSession::current().MAIN_PAR[Global_Module::MidiChannel]);
}

void MIDI_IO::showStatus()
{
    // Reads the whole state anew at each signal, so it does not matter which part changed. An
    // alarm gives light red bold text, other states white normal text, and lit() decides whether
    // the line is seen at all.
    const ConnectionWatch &watch = ConnectionWatch::current();
    StatC->setText(watch.statusText());
    colour(StatC, watch.alarm() ? LightRed : White);
    StatC->setFont(setupFont(12, watch.alarm()));
    StatC->setVisible(watch.lit());
    butRST->setEnabled(!watch.resetting());
}

void MIDI_IO::paintEvent(QPaintEvent *)
{
    // The light texts stand on dark grey; a dark system theme has its own.
    if (palette().color(QPalette::Window).lightness() >= 128) {
        QPainter g(this);
        g.fillRect(rect(), QColor::fromRgb(0x414141));
    }
}

void MIDI_IO::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt sends this event when the window gains activation and also when it loses it; the second
    // test keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ActivateMe();
}

void MIDI_IO::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // While the window is open, dumps and the on-line check reach it.
    Win_MIDI_IO = 1;
}

void MIDI_IO::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // From here on showChannel leaves the control alone until the next showEvent.
    Win_MIDI_IO = 0;
}

void MIDI_IO::closeEvent(QCloseEvent *event)
{
    // The close box only hides the window, which keeps its lists and view.
    event->ignore();
    // The refused close event leaves the window open, so it has to be hidden explicitly; hideEvent
    // then clears the flag as it does after OK.
    hide();
}
