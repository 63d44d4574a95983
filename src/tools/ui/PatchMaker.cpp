/*
 * Builds a new sound in the edit buffer by replacing the whole voice or single parameter groups
 * with those of stored programs. A change in a picker works on a copy of the current sound, kept
 * in made_, and restarts a short timer, so quick successive choices add up and go out as one send.
 * When the timer fires, the result is sent for the current layer, and locked volume, arpeggiator
 * and tempo values are put back afterwards. Activating the window reloads the display and the
 * three sliders from the session. Messages are painted into an image that paintEvent copies to the
 * bottom strip.
 */
#include "tools/ui/PatchMaker.h"

#include "base/ui/BundlePictures.h"
#include "base/ui/FitText.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "model/BankNames.h"
#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"
#include "tools/ui/PatchMakerControls.h"
#include "tools/ui/ToolWindowsHooks.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/OLEDClass.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

namespace
{

const QColor Background(32, 34, 35);
const QColor LabelText(253, 253, 253);
constexpr int StripLeft = 110;
constexpr int StripTop = 496;
constexpr int StripWidth = 624;
constexpr int StripHeight = 14;

// The label belongs to its parent, which deletes it. The size is in pixels, so the text keeps to
// the fixed layout whatever the font resolution.
QLabel *makerLabel(QWidget *parent, const QString &text, int size, bool bold, int grey, QRect bounds)
{
    auto *l = new QLabel(text, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(size);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(grey, grey, grey));
    l->setPalette(p);
    l->setGeometry(bounds);
    return l;
}

void setTextColour(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

// The parameter number is used as an index without a range check, so callers must pass a valid
// one. An empty table entry reads as 0.
qint64 tableValue(qint64 parameter)
{
    const CwkVirCont *entry = ProgramSession::current().ParV[size_t(parameter)].get();
    return entry ? entry->xValue : 0;
}

// Finds the stored program a picker points at. The result is null when bank or place is out of
// range, and may be null for an empty place, so callers test it before use.
const VAV_Program *source(const GroupPrgClass *picker)
{
    if (picker->gBank < 0 || picker->gBank >= Declaration_Module::BankCount || picker->gProg < 0 ||
        picker->gProg >= Declaration_Module::PlaceCount)
        return nullptr;
    return ProgramSession::current().programBanks()[size_t(picker->gBank)][size_t(picker->gProg)];
}

} // namespace

PatchMaker::PatchMaker(Libraries &libraries)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      libraries_(libraries)
{
    setWindowTitle(QStringLiteral("Patch Maker"));
    setFixedSize(800, 547);
    // Closing destroys the window instead of hiding it, which is why closeEvent has to call
    // forgetInstance().
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // The layout as made; opening then moves the rows and the sliders.
    STL[0] = makerLabel(this, QStringLiteral("Voice"), 14, true, 224, QRect(23, 92, 70, 20));
    // Row 0 is the voice picker and the rows after it are the parameter groups. Here the second
    // column starts at row 13; Event_Open later moves that break to row 11.
    static const int rowTops[GroupRows + 1] = {92,  177, 202, 227, 252, 278, 304, 329, 354,
                                               379, 404, 430, 455, 177, 202, 227, 252, 278};
    for (int n = 0; n <= GroupRows; ++n) {
        auto *picker = new GroupPrgClass(this);
        picker->Index = n;
        picker->setGeometry(n >= 13 ? 510 : 118, rowTops[n], 270, 22);
        connect(picker, &GroupPrgClass::Changed, this, [this, picker] { GroupPrgA_Changed(picker); });
        connect(picker, &GroupPrgClass::MouseEnter, this, [this, picker] { GroupPrgA_MouseEnter(picker); });
        connect(picker, &GroupPrgClass::MouseExit, this, [this, picker] { GroupPrgA_MouseExit(picker); });
        GroupPrgA[size_t(n)] = picker;
        // LayerLab[0] is not filled, because STL[0] is the voice row's label. Loops over LayerLab
        // therefore start at 1.
        if (n > 0)
            LayerLab[size_t(n)] = makerLabel(this, QStringLiteral("Gr Name"), 12, false, 224,
                                             QRect(n >= 13 ? 405 : 10, rowTops[n], 100, 20));
    }
    TimerSend.setInterval(200);
    // Being single-shot, the timer waits for a pause: start() on a running timer begins the 200 ms
    // again. Changes at 0 and 150 ms lead to one send at about 350 ms.
    TimerSend.setSingleShot(true);
    connect(&TimerSend, &QTimer::timeout, this, &PatchMaker::TimerSend_Action);
    StatH = makerLabel(this, QStringLiteral("Use mouse wheel and pop-up menus to set changes."), 12, false,
                       229, QRect(417, 33, 324, 28));
    const struct {
        int left, top, width;
        const char *caption;
    } buttons[] = {{694, 517, 60, "CLOSE"}, {547, 3, 80, "WRITE"}, {417, 3, 120, "ADD TO LIBRARY"}};
    // The position in the table becomes the button's Index, which ButF_Changed switches on.
    // Reordering the entries means changing the cases there too.
    for (int i = 0; i < 3; ++i) {
        auto *b = new CwkBut(this);
        b->Index = i;
        b->setBounds(buttons[i].left, buttons[i].top, buttons[i].width, 18);
        b->Caption = QString::fromLatin1(buttons[i].caption);
        // The caption is captured by value, because the loop's data is gone by the time OpenMe is
        // emitted. It is set again after SetMe, which is given an empty string.
        connect(b, &CwkBut::OpenMe, b, [b, caption = b->Caption] {
            b->SetMe(QString(), 9999, 202);
            b->SetCaption(caption);
        });
        connect(b, &CwkBut::Changed, this, [this, b] { ButF_Changed(b); });
        ButF[size_t(i)] = b;
    }
    OLED_PM = new OLEDClass(this);
    OLED_PM->setGeometry(133, 9, 240, 70);
    VOLX = new Single_Class(this);
    VOLX->setGeometry(490, 83, 58, 54);
    ARPX = new Single_Class(this);
    ARPX->setGeometry(580, 94, 27, 27);
    connect(ARPX, &Single_Class::Changed, this, &PatchMaker::ARPX_Changed);
    BPMX = new Single_Class(this);
    BPMX->setGeometry(668, 83, 58, 54);
    VOLX_L = new PM_lock_Class(this);
    VOLX_L->setGeometry(517, 153, 12, 12);
    VOLX_L->setToolTip(QStringLiteral("Lock Volume"));
    BPMX_L = new PM_lock_Class(this);
    BPMX_L->setGeometry(694, 153, 12, 12);
    BPMX_L->setToolTip(QStringLiteral("Lock Tempo"));
    ARPX_L = new PM_lock_Class(this);
    ARPX_L->setGeometry(607, 153, 12, 12);
    ARPX_L->setToolTip(QStringLiteral("Lock Apr On/Off"));

    // Comes last because it uses the labels, pickers, buttons, sliders and locks made above.
    Event_Open();
}

void PatchMaker::Event_Open()
{
    for (int n = 1; n <= GroupRows; ++n) {
        LayerLab[size_t(n)]->setText(VAV_Module::ParGroupName(n));
        FitText::fit(LayerLab[size_t(n)], 12);
    }
    for (CwkBut *b : ButF)
        b->Open();

    OLED_PM->ScaleMe(0.5f);
    // One table drives the set-up of the three sliders. Volume and tempo have a maximum of 127,
    // while the arpeggiator has 1 and so works as a switch.
    const struct {
        Single_Class *slider;
        int left, top;
        qint64 index;
        const char *caption;
        qint64 width, height, max, kind, valueText, parentLeft;
    } sliders[] = {{VOLX, 566, 85, VolumeParameter, "Voice Volume", 116, 122, 127, 3, 0, 18},
                   {ARPX, 640, 94, ArpParameter, "Arpeggiator", 54, 54, 1, 5, 12, 92},
                   {BPMX, 684, 85, TempoParameter, "BPM", 116, 122, 127, 3, 0, 136}};
    for (const auto &s : sliders) {
        s.slider->move(s.left, s.top);
        s.slider->InitializeSC(s.index, 88, QString::fromLatin1(s.caption), 0, 0, s.width, s.height, 0, s.max,
                               s.kind, s.valueText, s.index, 0.5f);
        s.slider->XarV->ParentLeft = s.parentLeft;
        s.slider->XarV->ParentTop = 28;
    }
    // The volume lock moves first, since the other two are placed from its new position: 591 + 58
    // = 649 and 591 + 118 = 709.
    VOLX_L->move(591, 140);
    ARPX_L->move(VOLX_L->x() + 58, VOLX_L->y());
    BPMX_L->move(VOLX_L->x() + 118, VOLX_L->y());

    // The image must exist before the first Stat(), which fills it and paints into it.
    StatPic = QImage(StripWidth, StripHeight, QImage::Format_RGB32);
    Stat(QString());
    // Group_Type decides what a picker replaces: 0 stands for the whole voice, other values for
    // the parameter group of that number.
    for (int n = 0; n <= GroupRows; ++n)
        GroupPrgA[size_t(n)]->Group_Type = n;
    // Rows 1 to 10 form the left column and the rest the right one, 28 points apart. Row 10 lands
    // at 176 + 28 * 9 = 428, and row 11 starts again at 176.
    for (int j = 1; j <= 10; ++j) {
        LayerLab[size_t(j)]->move(10, 176 + 28 * (j - 1));
        GroupPrgA[size_t(j)]->move(120, 176 + 28 * (j - 1));
    }
    for (int k = 11; k <= GroupRows; ++k) {
        LayerLab[size_t(k)]->move(410, 176 + 28 * (k - 11));
        GroupPrgA[size_t(k)]->move(520, 176 + 28 * (k - 11));
    }
    for (int n = 1; n <= GroupRows; ++n)
        setTextColour(LayerLab[size_t(n)], LabelText);
    setTextColour(STL[0], LabelText);
    setTextColour(StatH, LabelText);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Background);
    setPalette(pal);
}

void PatchMaker::ShowMe()
{
    show();
    raise();
    activateWindow();
    // Called directly because a window that is already active gets no activation change, and its
    // sliders would keep their old values.
    Event_Activate();
}

// Any current layer other than 0 counts as layer 1, so the result is always 0 or 1.
int PatchMaker::targetLayer()
{
    return VAV_Mode_Module::CUR_LAYER() != 0 ? 1 : 0;
}

const VAV_Program *PatchMaker::target()
{
    return ProgramSession::current().programEdit(targetLayer());
}

// Gives the sound the next replacement builds on. A result still waiting to be sent comes first;
// starting from the edit buffer then would lose the earlier choice. The array is empty when
// nothing is waiting and there is no edit program.
QByteArray PatchMaker::madeSound() const
{
    if (!made_.isEmpty())
        return made_;
    const VAV_Program *dst = target();
    return dst ? dst->Data : QByteArray();
}

void PatchMaker::Stat(const QString &text)
{
    Stat_Caption = text;
    StatPic.fill(Background);
    QPainter g(&StatPic);
    QFont f = font();
    f.setPixelSize(12);
    g.setFont(f);
    g.setPen(LabelText);
    g.drawText(2, 10, Stat_Caption);
    // Painting on the image ends before the window is asked to repaint that strip from it.
    g.end();
    re_DrawRect(StripLeft, StripTop, StripWidth, StripHeight, false);
}

void PatchMaker::re_DrawRect(qint64 left, qint64 top, qint64 width, qint64 height, bool)
{
    // update() only schedules the repaint, so several messages in one pass of the event loop show
    // just the last one.
    update(int(left), int(top), int(width), int(height));
}

void PatchMaker::GroupPrgA_Changed(GroupPrgClass *picker)
{
    const VAV_Program *src = source(picker);
    // Without an edit program or a valid source nothing is built, and a send already waiting keeps
    // its timer.
    if (!target() || !src)
        return;
    // The edit buffer takes the replacement once it has gone out.
    VAV_Program made;
    made.LAYER = targetLayer();
    made.Data = madeSound();
    if (picker->Group_Type != 0) {
        made.PM_Fun_SetGroup(picker->Group_Type, *src);
        Stat(QStringLiteral("Replace ") + VAV_Module::ParGroupName(picker->Group_Type).toLower() +
             QStringLiteral(" group  with parameters from  ") + picker->get_BankProg() +
             QStringLiteral("  ") + src->NameCL());
    } else {
        made.PM_Fun_SetLayer(*src);
        // Every group row follows the voice: each runs its own replacement
        // with the same source before the next is set.
        for (int i = 1; i <= GroupRows; ++i)
            GroupPrgA[size_t(i)]->SelectItem(picker->gBank, picker->gProg);
        // Set after the loop, because the rows' own replacements write their messages to the same
        // strip.
        Stat(QStringLiteral("Replace with Voice  form: ") + picker->get_BankProg() + QStringLiteral("  ") +
             src->trimNameCL());
    }
    // For a whole voice this also overwrites what the nested group replacements left in made_, so
    // the full voice copy is what goes out.
    made_ = made.Data;
    TimerSend.start();
}

void PatchMaker::GroupPrgA_MouseEnter(GroupPrgClass *picker)
{
    const VAV_Program *src = source(picker);
    // With no valid source the name is left empty and the rest of the message still appears.
    const QString name = src ? src->trimNameCL() : QString();
    if (picker->Group_Type != 0)
        Stat(QStringLiteral("Replace ") + VAV_Module::ParGroupName(picker->Group_Type).toLower() +
             QStringLiteral(" group with paramers from voice ") + picker->get_LayerName() +
             QStringLiteral(" ") + picker->get_BankProg() + QStringLiteral(" ") + name);
    else
        Stat(QStringLiteral("Replace current voice with the voice form: ") + picker->get_BankProg() +
             QStringLiteral("  ") + name);
}

void PatchMaker::GroupPrgA_MouseExit(GroupPrgClass *)
{
    Stat(QString());
}

void PatchMaker::TimerSend_Action()
{
    // The panels have not been refreshed since the replacement: the table
    // still holds the values in force before it, which the locks restore.
    const qint64 arp = tableValue(ArpParameter);
    const qint64 tempo = tableValue(TempoParameter);
    const qint64 volume = tableValue(VolumeParameter);
    // The opening hint has done its work once a replacement is due, and this window does not show
    // it again.
    StatH->hide();
    const QByteArray made = madeSound();
    // Cleared before sending, so the next choice starts from the edit buffer again, whether or not
    // this send succeeds.
    made_.clear();
    // The locks below act only after a successful send. When nothing has changed the instrument's
    // sound, there is nothing to put back.
    if (made.isEmpty() || !ProgramSession::current().sendChangedEdit(targetLayer(), made))
        return;
    // Locks work by setting the old value again after the send. If the volume was 100 and the new
    // sound brings 64, a lock that is on sets 100 once more.
    if (VOLX_L->ON())
        VOLX->Par_SetValue(0, volume, true);
    if (ARPX_L->ON())
        ARPX->Par_SetValue(0, arp, true);
    if (BPMX_L->ON())
        BPMX->Par_SetValue(0, tempo, true);
}

void PatchMaker::ButF_Changed(CwkBut *button)
{
    switch (button->Index) {
    case 0:
        // Deletion on close is deferred to the event loop, so the button whose signal is being
        // handled outlives this call.
        close();
        break;
    case 1:
        ZUR_MIDI_Module::req_DUMP_toWRITE();
        break;
    case 2:
        // Takes the data from the edit buffer, which holds a replacement only after
        // TimerSend_Action has sent it. Without an edit program or a program library the button
        // does nothing.
        if (const VAV_Program *dst = target(); dst && libraries_.PLIB)
            libraries_.PLIB->AddItem(dst->Data, dst->Cat());
        break;
    default:
        break;
    }
}

void PatchMaker::ARPX_Changed()
{
    // Sets the control to the value in the parameter table, so it shows the session's state and
    // not one of its own.
    ARPX->Par_SetValue(0, tableValue(ArpParameter), false);
}

void PatchMaker::Event_Activate()
{
    // The display keeps its former text when there is no edit program, while the sliders are
    // refreshed in either case.
    if (const VAV_Program *dst = target())
        OLED_PM->setLCD(dst->NameCL(), dst->Category(), QString());
    VOLX->Par_SetValue(0, tableValue(VolumeParameter), false);
    BPMX->Par_SetValue(0, tableValue(TempoParameter), false);
    ARPX->Par_SetValue(0, tableValue(ArpParameter), false);
    // The window takes the focus itself so that key presses reach keyPressEvent and can be played.
    setFocus(Qt::ActiveWindowFocusReason);
}

void PatchMaker::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.drawImage(StripLeft, StripTop, StatPic);
    // Child widgets are painted after their parent, so controls lying over this picture stay
    // visible.
    g.drawImage(548, 70, x_OB_PM::OB_PM());
}

void PatchMaker::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Losing activation raises the same event type, so the window's state is checked as well.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void PatchMaker::keyPressEvent(QKeyEvent *event)
{
    ToolWindows::hooks().playKey(event->text());
    event->accept();
}

void PatchMaker::closeEvent(QCloseEvent *event)
{
    // The next opening starts afresh.
    forgetInstance();
    // A replacement chosen within the last 200 ms is dropped and not sent from a closing window.
    TimerSend.stop();
    event->accept();
}
