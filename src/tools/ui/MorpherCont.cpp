/*
 * Morphs between two programs chosen in two grids and sends the step under the slider to the
 * instrument. A choice or a changed exclusion leads to SetPrograms, which copies both programs
 * into the engine, has the steps computed and restates the slider. Each slider change then redraws
 * the graph and restarts a short timer, whose timeout sends the step. While quiet_ is above zero
 * the timer is not started, so the display follows without anything being sent.
 */
#include "tools/ui/MorpherCont.h"

#include "base/Dialogs.h"
#include "lists/ui/CwkGridCont.h"
#include "model/Declarations.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "sysex/ZZZZZ.h"
#include "tools/GeneratParClass.h"
#include "tools/ToolEngines.h"
#include "tools/ToolsSession.h"
#include "tools/ui/GenFilters_cont.h"
#include "tools/ui/MorphGraph.h"
#include "tools/ui/PadControl.h"
#include "tools/ui/ToolWindowsHooks.h"
#include "widgets/ui/ArrowButton.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/LscrollClass.h"

#include <QLabel>
#include <QPainter>

namespace
{

// Indexes 0 to 5 take the bank's name and 8 stands for the arpeggios; others give an empty
// caption.
QString bankCaption(qint64 index)
{
    if (index >= 0 && index <= 5)
        return Declaration_Module::VAV_Bank_Name(index);
    return index == 8 ? QStringLiteral("Arps") : QString();
}

QString endLabel(qint64 bank, qint64 slot)
{
    const auto p = ProgramSession::current().programAt(bank, slot);
    // An empty slot still gets its bank and program number, followed by no name.
    return Declaration_Module::FormatBankProg(bank, slot) + QStringLiteral("  ") +
           (p ? p->Name().trimmed() : QString());
}

// A long name is drawn smaller rather than cut off at the label's edges.
void setLabel(QLabel *label, const QString &text)
{
    QFont font = label->font();
    // Starts from 12 each time, so a short name that follows a long one returns to full size.
    // Below 8 it does not shrink, even if the text is still too wide.
    int size = 12;
    font.setPixelSize(size);
    while (size > 8 && QFontMetrics(font).horizontalAdvance(text) > label->width() - 2)
        font.setPixelSize(--size);
    label->setFont(font);
    label->setText(text);
}

} // namespace

MorpherCont::MorpherCont() : ToolPanel(nullptr)
{
    resize(DesignWidth, DesignHeight);
    setFocusPolicy(Qt::NoFocus);
    // The children are made in this order, which is also their stacking order.
    makeFiltersAndScroll();
    for (qint64 i = 0; i <= 4; ++i)
        addBankButton(butA_, "BUT_A", i, QRect(int(11 + 44 * i), 192, 40, 18), &PrGA);
    addBankButton(butA_, "BUT_A", 8, QRect(11, 214, 104, 18), &PrGA);
    for (qint64 i = 0; i <= 4; ++i)
        addBankButton(butB_, "BUT_B", i, QRect(int(352 + 44 * i), 192, 40, 18), &PrGB);
    addBankButton(butB_, "BUT_B", 8, QRect(352, 214, 82, 18), &PrGB);

    const auto grid = [this](const char *name, int left, bool first) {
        CwkGridCont *g = programGrid(name, QRect(left, 244, 260, 222), true);
        connect(g, &CwkGridCont::ValueChanged, this, [this, first](qint64) { endChosen(first); });
        return g;
    };
    PrGA = grid("PrGA", 11, true);
    PrGB = grid("PrGB", 352, false);

    PadC = new PadControl(this);
    PadC->setObjectName(QStringLiteral("PadC"));
    PadC->setGeometry(994, 49, 184, 360);

    makeResetBoxesAndLabels();

    Morph_Screen = new MorphScreenClass(this);
    Morph_Screen->setObjectName(QStringLiteral("Morph_Screen"));
    Morph_Screen->setGeometry(268, 34, 100, 100);
    Morph_Screen->setBounds(10, 10, 607, 130);

    TimerMF.setInterval(100);
    TimerMF.setSingleShot(true);
    connect(&TimerMF, &QTimer::timeout, this, &MorpherCont::TimerMF_Action);

    // Continues the rows of banks 0 to 4 at the same spacing: 11 + 44 * 5 = 231 and 352 + 44 * 5 =
    // 572.
    addBankButton(butA_, "BUT_A", 5, QRect(231, 192, 40, 18), &PrGA);
    addBankButton(butB_, "BUT_B", 5, QRect(572, 192, 40, 18), &PrGB);
    // Comes last because it opens the buttons, boxes and exclusion panel made above.
    openControls();
}

// The exclusion filters on the right and the morph amount's scroll bar.
void MorpherCont::makeFiltersAndScroll()
{
    GFT = new GenFilters_cont(ToolEngines::shared(true), this);
    GFT->setObjectName(QStringLiteral("GFT"));
    GFT->setGeometry(629, 0, 364, 620);
    // An exclusion alters which parameters are morphed, so all steps are computed again at the
    // slider's present position. SCR is made just below and is read only when the signal arrives.
    connect(GFT, &GenFilters_cont::Changed, this, [this] { SetPrograms(SCR->Value); });

    SCR = new LscrollClass(this);
    SCR->setObjectName(QStringLiteral("SCR"));
    SCR->setGeometry(172, 150, 280, 16);
    SCR->Orient = 1;
    SCR->Max = 100;
    SCR->LargeChange = 10;
    SCR->Value = 0;
    SCR->GetCaption = [this] { return QString::number(SCR->Value) + QStringLiteral(" %"); };
    connect(SCR, &LscrollClass::Changed, this, &MorpherCont::SCR_Changed);
}

// A bank button over an end's grid: it fills the grid with that bank (8:
// the arpeggios).
void MorpherCont::addBankButton(std::map<qint64, CwkBut *> &row, const char *name, qint64 index, QRect bounds,
                                CwkGridCont *const *grid)
{
    auto *b = new CwkBut(this);
    b->setObjectName(QString::fromLatin1(name));
    b->Index = index;
    b->setGeometry(bounds);
    b->Caption = QStringLiteral("BANKS");
    row[index] = b;
    connect(b, &CwkBut::OpenMe, this, [b] {
        b->SetMe(QString(), 9999, 202);
        b->SetCaption(bankCaption(b->Index));
    });
    // The address of the grid member is captured, not its value: most buttons are made before the
    // grids, when that member is still null. It is read at the click.
    connect(b, &CwkBut::Changed, this, [b, grid] {
        if (b->Index == 8)
            (*grid)->Populate_Arp();
        else
            (*grid)->Populate_Bank(b->Index);
    });
}

// The two reset boxes and the three captions over the ends and the morph.
void MorpherCont::makeResetBoxesAndLabels()
{
    const auto reset = [this](const char *name, int left, const char *tip) {
        auto *led = new LedCheckClass(this);
        led->setObjectName(QString::fromLatin1(name));
        led->setGeometry(left, 219, 76, 13);
        led->setToolTip(QString::fromLatin1(tip));
        return led;
    };
    ResetMBut = reset("ResetMBut", 187, "If enabled, selecting preset will reset to 0%");
    ResetDBut = reset("ResetDBut", 529, "If enabled, selecting preset will reset to 100%");

    const auto label = [this](const char *name, QRect bounds) {
        auto *l = new QLabel(QStringLiteral("Morph"), this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(bounds);
        QFont font = l->font();
        font.setPixelSize(12);
        font.setBold(true);
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: #F7F7F7; background: transparent;"));
        return l;
    };
    mLabelT = label("mLabelT", QRect(11, 168, 264, 16));
    mLabelM = label("mLabelM", QRect(268, 168, 100, 16));
    mLabelB = label("mLabelB", QRect(352, 168, 264, 16));
}

// The controls open with the main window: captions, looks, both boxes lit.
void MorpherCont::openControls()
{
    for (auto *row : {&butA_, &butB_})
        for (auto &[index, b] : *row)
            b->Open();
    for (LedCheckClass *led : {ResetMBut, ResetDBut}) {
        led->Open();
        led->Value = true;
    }
    GFT->Event_Open();
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(Background));
    setPalette(p);
}

CwkBut *MorpherCont::BUT_A(qint64 index) const
{
    return rowMember(butA_, index);
}

CwkBut *MorpherCont::BUT_B(qint64 index) const
{
    return rowMember(butB_, index);
}

void MorpherCont::OpenMe()
{
    Loaded = true;
    // The same four numbers go to Morph_Screen's setBounds in the constructor; change both
    // together. It has to precede SetMorphPreset, which draws the graph.
    GFT->GEN_OBJ->mh_InitializeMe(10, 10, 607, 130);
    // The start pair is heard as the view opens and replaces the edit buffer.
    // Edits made since the buffer was received, chosen or written are kept
    // nowhere else: the user is asked first, and without a Yes the start pair
    // is only shown, until the user moves the morpher.
    const int layer = VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0;
    // The question is asked only for a changed buffer; otherwise the start pair counts as heard at
    // once.
    const bool heard = !ProgramSession::current().editChanged(layer) ||
                       Dialogs::confirm(QStringLiteral("The Program Edit Buffer has been changed. "
                                                       "Replace it with the Morpher's sound?"));
    // A counter, so that quiet stretches may nest; each increase needs its matching decrease.
    // Lowering it releases no late send, since qSv_Change never started the timer in the meantime.
    if (!heard)
        ++quiet_;
    SetMorphPreset(4, 2, 4, 3, 41, 1);
    if (!heard)
        --quiet_;
}

void MorpherCont::SetMorphPreset(qint64 bankA, qint64 rowA, qint64 bankB, qint64 rowB, qint64 percent,
                                 qint64 padPreset)
{
    // The grids are filled before their rows are set, because a row number refers to the list then
    // loaded.
    PrGA->Populate_Bank(bankA);
    PrGB->Populate_Bank(bankB);
    PrGA->Row = rowA;
    PrGB->Row = rowB;
    SetPrograms(0);
    // SetPrograms(0) normally leaves the slider at 0, so 41 moves it on and SCR_Changed does the
    // rest. When the slider already stands at the wanted value, the two steps of SCR_Changed are
    // called directly.
    if (SCR->Value != percent)
        SCR->SetPosition(percent);
    else {
        qSv_Change();
        drawGraph();
    }
    PadC->Set_Preset(padPreset);
}

void MorpherCont::SetPrograms(qint64 position)
{
    // Without a valid row in both grids, the labels, the engine and the slider stay as they were.
    // The same holds below when either program is missing.
    if (PrGA->Row < 0 || PrGB->Row < 0 || PrGA->Row >= qint64(PrGA->BN.size()) ||
        PrGB->Row >= qint64(PrGB->BN.size()))
        return;
    const qint64 bankA = PrGA->BN[size_t(PrGA->Row)];
    const qint64 programA = PrGA->PR[size_t(PrGA->Row)];
    const qint64 bankB = PrGB->BN[size_t(PrGB->Row)];
    const qint64 programB = PrGB->PR[size_t(PrGB->Row)];
    const auto a = ProgramSession::current().programAt(bankA, programA);
    const auto b = ProgramSession::current().programAt(bankB, programB);
    if (!a || !b)
        return;
    setLabel(mLabelT, endLabel(bankA, programA));
    setLabel(mLabelM, QStringLiteral(" to -> "));
    setLabel(mLabelB, endLabel(bankB, programB));
    // The engine morphs copies: the stored programs are never its own.
    GeneratParClass &engine = *GFT->GEN_OBJ;
    engine.MOM_P12 = std::make_shared<VAV_Program>();
    engine.MOM_P12->CopyFrom(*a);
    engine.DAD_P12 = std::make_shared<VAV_Program>();
    engine.DAD_P12->CopyFrom(*b);
    if (!engine.Morph_Function())
        return;
    // Restated from outside the range, the slider always takes the position
    // as new: the step there is drawn and sent again.
    SlidTag = -1;
    // With the slider resting at 30 and position also 30, qSv_Change would otherwise find its tag
    // equal and start no timer. Position is a copy, so a caller that passes SCR->Value loses
    // nothing by the -1.
    SCR->Value = -1;
    SCR->SetPosition(position);
}

void MorpherCont::LoadPref()
{
    // The exclusions a settings file brings are heard only with the start
    // pair, while its send is still pending; otherwise they are shown.
    const bool heard = TimerMF.isActive();
    // The timer's state had to be taken before the calls below, since they reach qSv_Change, which
    // stops the timer even in quiet mode. Quiet must also begin before GFT->LoadPref, whose
    // changed checks already lead to SetPrograms.
    if (!heard)
        ++quiet_;
    GFT->LoadPref();
    SetPrograms(SCR->Value);
    if (!heard)
        --quiet_;
}

// With its reset box on, the first grid sends the slider to 0 and the second to 100, so the
// program just chosen is the one heard. With the box off, a slider at 41 stays at 41 between the
// new ends.
void MorpherCont::endChosen(bool first)
{
    LedCheckClass *toEnd = first ? ResetMBut : ResetDBut;
    SetPrograms(toEnd->Value ? (first ? 0 : 100) : SCR->Value);
}

void MorpherCont::SCR_Changed()
{
    qSv_Change();
    drawGraph();
}

void MorpherCont::qSv_Change()
{
    // A repeated value leaves a running timer alone, so its send still takes place.
    if (SCR->Value == SlidTag)
        return;
    // Stopping comes before the quiet test, so a send still pending for an earlier step is dropped
    // even when no new one is started. Otherwise each move begins the 100 ms again, and a quick
    // drag sends only the step it rests on.
    TimerMF.stop();
    if (quiet_ == 0)
        TimerMF.start();
    SlidTag = SCR->Value;
}

void MorpherCont::drawGraph()
{
    // The graph is drawn into the image the screen widget keeps; update then has that widget
    // repainted.
    MorphGraph::mh_SetGraph(*GFT->GEN_OBJ, Morph_Screen->PPP, SCR->Value);
    Morph_Screen->update();
}

void MorpherCont::TimerMF_Action()
{
    // The step is read at the timeout, not when the timer was started. The range check also covers
    // the -1 that SetPrograms sets for a moment.
    const qint64 step = SCR->Value;
    if (step < 0 || step >= GeneratParClass::MorphStepCount)
        return;
    if (const auto &program = ToolsSession::current().Morphers[size_t(step)])
        ZZZZZ::Send_Edit_Program(*program, true);
}

// Both grids reach down to a margin of 10: at a height of 632 they get 632 - 244 - 10 = 378. Below
// 264 nothing is resized, the exclusion panel included.
void MorpherCont::SetSize()
{
    const qint64 h = height();
    if (h < 10)
        return;
    const qint64 grids = h - PrGA->y() - 10;
    if (grids < 10)
        return;
    PrGA->resize(PrGA->width(), int(grids));
    PrGB->resize(PrGB->width(), int(grids));
    GFT->ResizeMe(h);
}

void MorpherCont::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), QColor::fromRgb(Background));
    g.setPen(QColor::fromRgb(0x606060));
    g.setBrush(Qt::NoBrush);
    g.drawRect(QRect(6, 6, 614, 137));
    g.drawRect(QRect(8, 8, 610, 133));
    QFont font(QStringLiteral("Helvetica"));
    font.setPixelSize(11);
    g.setFont(font);
    g.setPen(QColor::fromRgb(0xF7F7F7));
    for (const LedCheckClass *box : {ResetMBut, ResetDBut})
        g.drawText(QPoint(box->x() + 26, box->y() + 10), QStringLiteral("Reset"));
}
