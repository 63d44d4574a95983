/*
 * Writes one library stack, with its lower and upper programs, into a slot of the current stack
 * bank. EXE_WriteStack() checks the request and opens the single window, and fill() unpacks the
 * entry into TR_STK, TR_PLO and TR_PUP and proposes a destination for each program. The two rows
 * let the user change those destinations, and Assignment_In_Stack() lists the stacks that already
 * use the chosen slot. PushOK_Action() then puts the destinations into the stack record and starts
 * a StackPatchWrite, whose end closes the window. done() stops a write still under way and gives
 * up the single instance.
 */
#include "transfer/ui/WinPatchSend.h"

#include "base/Dialogs.h"
#include "base/ui/FitText.h"
#include "midi/MIDI_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "stacks/PATCH_Class.h"
#include "sysex/SysexHooks.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/LedCheckClassStack.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

// The text is white because paintEvent() puts a dark ground behind these labels; they paint none
// of their own.
QLabel *patchSendLabel(QWidget *parent, const QRect &place, bool bold, Qt::Alignment align)
{
    auto *l = new QLabel(QStringLiteral("-"), parent);
    l->setGeometry(place);
    l->setAlignment(align | Qt::AlignVCenter);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(12);
    f.setBold(bold);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

QPushButton *patchSendButton(QWidget *parent, const QString &text, const QRect &place)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(place);
    b->setAutoDefault(false);
    FitText::fit(b, 11);
    return b;
}

QLabel *countLabel(QWidget *parent, const QRect &place)
{
    auto *l = new QLabel(QStringLiteral("-"), parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(QStringLiteral("Number of Assignments"));
    // The black count needs a light ground of its own on the dark window.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Window, QColor::fromRgb(0xD8D8D8));
    l->setPalette(p);
    FitText::fit(l, 10);
    return l;
}

QString stackName(bool split, qint64 bank, qint64 slot)
{
    // A slot without a stack gives an empty name, so Label_B then shows the slot alone.
    const auto stack = newStackModule::stackAt(split, bank, slot);
    return stack ? stack->trimNameCL() : QString();
}

} // namespace

WinPatchSend::WinPatchSend(QWidget *parent) : AboveAsking<QDialog>(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Send"));
    // Framed as every other window of the editor, so that it can be moved.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(Width, Height);

    Label_S = patchSendLabel(this, QRect(11, 5, 454, 18), false, Qt::AlignHCenter);
    Label_A = patchSendLabel(this, QRect(40, 52, 170, 18), true, Qt::AlignLeft);
    Label_B = patchSendLabel(this, QRect(241, 52, 257, 18), false, Qt::AlignLeft);
    LO_P = new LedCheckClassStack(this);
    LO_P->setGeometry(10, 90, 488, 18);
    UP_P = new LedCheckClassStack(this);
    UP_P->setGeometry(10, 128, 488, 18);
    // The rows open with the window, before the write sets their LEDs.
    LO_P->Open();
    UP_P->Open();
    butUseLo = patchSendButton(this, QStringLiteral("Assigment"), QRect(510, 90, 99, 20));
    butUseUp = patchSendButton(this, QStringLiteral("Assigment"), QRect(510, 126, 99, 20));
    Lo_no = countLabel(this, QRect(611, 90, 45, 20));
    Up_no = countLabel(this, QRect(611, 126, 45, 20));
    Send_Lab = patchSendLabel(this, QRect(71, 158, 348, 18), false, Qt::AlignLeft);
    PushCAN = patchSendButton(this, QStringLiteral("&Cancel"), QRect(445, 188, 75, 20));
    PushOK = patchSendButton(this, QStringLiteral("&Write"), QRect(532, 188, 75, 20));
    PushOK->setDefault(true);
    Assigned = new QPlainTextEdit(this);
    Assigned->setGeometry(10, 229, 626, 22);
    Assigned->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(PushOK, &QPushButton::clicked, this, &WinPatchSend::PushOK_Action);
    connect(PushCAN, &QPushButton::clicked, this, &WinPatchSend::PushCAN_Action);
    connect(butUseLo, &QPushButton::clicked, this, &WinPatchSend::butUseLo_Action);
    connect(butUseUp, &QPushButton::clicked, this, &WinPatchSend::butUseUp_Action);
    // A picked slot moves the destination only: the LED keeps its state.
    connect(LO_P, &LedCheckClassStack::SelectItem, this, [this](qint64 bank, qint64 slot) {
        // These fields are the destination that PushOK_Action() stores in the stack record and
        // sends the program to. The assignment list and count are rebuilt as well, since they
        // belong to the slot just left.
        to_ProgBank_Lo = bank;
        to_ProgProg_Lo = slot;
        LO_P->setCaptions(TR_PLO.NameCL(), bank, slot);
        Assignment_In_Stack(true, bank, slot);
    });
    connect(UP_P, &LedCheckClassStack::SelectItem, this, [this](qint64 bank, qint64 slot) {
        to_ProgBank_Up = bank;
        to_ProgProg_Up = slot;
        UP_P->setCaptions(TR_PUP.NameCL(), bank, slot);
        Assignment_In_Stack(false, bank, slot);
    });
}

// An empty result means the bank is accepted. Bank 2, for instance, passes for a double stack but
// is refused for a split one, where only bank 0 will do.
QString WinPatchSend::refusal(bool split, qint64 bank)
{
    // Plus banks keep their stacks with the programs at the stack's own
    // slot, which this window writes wherever the user picks.
    const bool plain = split ? bank == 0 : (bank == 0 || bank == 2);
    if (plain)
        return QString();
    return split ? QStringLiteral("A library stack can only be written into the Split bank.")
                 : QStringLiteral("A library stack can only be written into the Double or Binaural bank.");
}

bool WinPatchSend::EXE_WriteStack(const QByteArray &entry, qint64 slot)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    const qint64 bank = newStackModule::cur_STK_B();
    // A bank the instrument does not keep is refused as every write is.
    using Written = ProgramSession::Written;
    if (ProgramSession::refuses({{split ? Written::SplitStack : Written::DoubleStack, bank, slot, {}}}))
        return false;
    // The first reason found is the one shown, as each later test runs only while why is still
    // empty. The size test has to come before fill(), which unpacks the entry without checking it.
    QString why = refusal(split, bank);
    if (why.isEmpty() && (slot < 0 || slot > 127))
        why = QStringLiteral("Please select the stack slot to write to.");
    if (why.isEmpty() && entry.size() != 700)
        why = QStringLiteral("This library entry holds no stack to write.");
    if (!why.isEmpty()) {
        Dialogs::message(why);
        return false;
    }
    // Nothing would reach the instrument: the window does not open.
    if (!SysexHooks::checkConnection())
        return false;
    // A window still sending keeps its queue; one left idle gives way.
    if (exists()) {
        if (instance().write_ && instance().write_->running()) {
            Dialogs::message(QStringLiteral("Please wait until the stack being written has been sent."));
            return false;
        }
        destroyInstance();
    }
    WinPatchSend &window = instance();
    window.fill(entry, slot);
    window.show();
    window.raise();
    window.activateWindow();
    // True means that the window has opened; nothing of the stack is written until the user
    // presses Write.
    return true;
}

void WinPatchSend::fill(const QByteArray &entryBytes, qint64 slot)
{
    const PATCH_Class entry(entryBytes);
    const bool split = VAV_Mode_Module::is_SPLIT();
    // The instrument shows the stack mode the write goes to.
    MIDI_Module::Send_CC(176 + ProgramSession::current().MIDI_CH, 119, split ? 2 : 3);
    // The target is taken once, here. The later methods work from these copies and not from the
    // current selection; a Bank_Cur of 0 stands for split in them.
    Bank_Cur = newStackModule::getSM();
    to_StackBank = newStackModule::cur_STK_B();
    to_StackProg = slot;
    // The program destinations come from the entry's own stack, by its kind,
    // as stored: a layer whose program lies outside the user slots (a
    // factory or plus bank, or no slot at all) is shown there and written
    // nowhere until the user picks a user slot for it.
    if (entry.is__SPLIT()) {
        to_ProgBank_Up = entry.get_SPLIT_Bank_UP();
        to_ProgProg_Up = entry.get_SPLIT_Program_UP();
        to_ProgBank_Lo = entry.get_SPLIT_Bank_LO();
        to_ProgProg_Lo = entry.get_SPLIT_Program_LO();
    } else {
        to_ProgBank_Up = entry.get_DOUBLE_Bank_UP();
        to_ProgProg_Up = entry.get_DOUBLE_Program_UP();
        to_ProgBank_Lo = entry.get_DOUBLE_Bank_LO();
        to_ProgProg_Lo = entry.get_DOUBLE_Program_LO();
    }
    // The record still carries the type and program slots of the library entry. If a split entry
    // goes into a double bank, the destinations come from its split fields, and PushOK_Action()
    // sets the type to 3 before sending.
    TR_STK = STK_Program(Bank_Cur);
    TR_STK.Data = entry.get_STACK();
    TR_PLO.Data = entry.export_LOWER();
    TR_PUP.Data = entry.export_UPPER();

    Label_S->setText(split ? QStringLiteral("Write/Replace SPLIT with Lower and Upper programs: ")
                           : QStringLiteral("Write/Replace DOUBLE with Lower and Upper programs: "));
    Label_A->setText(entry.get_Patch_Name());
    Label_B->setText(Declaration_Module::FormatGroupProg(slot) + QLatin1Char(' ') +
                     stackName(split, to_StackBank, slot).trimmed());
    for (QLabel *l : {Label_S, Label_A, Label_B})
        FitText::fit(l, 12);
    // True when the slot holds no program or a different one. A row thus starts switched off when
    // its program is already stored at the destination, which saves sending it again.
    const auto differs = [](const VAV_Program &program, qint64 bank, qint64 at) {
        const auto stored = ProgramSession::current().programAt(bank, at);
        return !stored || !program.Compare(*stored);
    };
    LO_P->setCaptions(TR_PLO.NameCL(), to_ProgBank_Lo, to_ProgProg_Lo);
    LO_P->SetValue(differs(TR_PLO, to_ProgBank_Lo, to_ProgProg_Lo));
    UP_P->setCaptions(TR_PUP.NameCL(), to_ProgBank_Up, to_ProgProg_Up);
    UP_P->SetValue(differs(TR_PUP, to_ProgBank_Up, to_ProgProg_Up));
    Assignment_In_Stack(true, to_ProgBank_Lo, to_ProgProg_Lo);
    // Both calls fill the same text box, so the window opens with the upper program's list in it,
    // while the two counts each keep their own label.
    Assignment_In_Stack(false, to_ProgBank_Up, to_ProgProg_Up);
    PushOK->show();
}

// Searches all 128 slots of one split and one double bank for stacks that use the given program,
// so the user sees what overwriting it would change. isLower only picks the count label; the
// search looks at both layers either way.
void WinPatchSend::Assignment_In_Stack(bool isLower, qint64 bank, qint64 slot)
{
    // The stacks of the bank written to, and of the first bank of the other kind.
    const bool split = Bank_Cur == 0;
    // When a double stack goes to bank 2, split bank 0 and double bank 2 are searched; for a split
    // stack it is the split bank written to and double bank 0.
    const qint64 splitBank = split ? to_StackBank : 0;
    const qint64 doubleBank = split ? 0 : to_StackBank;
    QStringList splitLines, doubleLines;
    const auto collect = [bank, slot](const std::shared_ptr<const STK_Program> &stack, qint64 j,
                                      QStringList &lines) {
        if (!stack)
            return;
        const QString head = QString::number(j + 1) + QLatin1Char(' ') +
                             Declaration_Module::FormatGroupProg(j) + QStringLiteral("  ") +
                             stack->trimNameCL();
        // The two tests are independent: a stack with the same program in both layers gives two
        // lines and counts as two assignments.
        if (stack->get_Bank_LOWER() == bank && stack->get_Program_LOWER() == slot)
            lines << head + QStringLiteral(" : LOWER");
        if (stack->get_Bank_UPPER() == bank && stack->get_Program_UPPER() == slot)
            lines << head + QStringLiteral(" : UPPER");
    };
    for (qint64 j = 0; j < 128; ++j) {
        collect(newStackModule::stackAt(true, splitBank, j), j, splitLines);
        collect(newStackModule::stackAt(false, doubleBank, j), j, doubleLines);
    }
    QString text;
    if (!splitLines.isEmpty()) {
        text += QStringLiteral("Assigned in SPLIT : \n\n");
        for (const QString &line : splitLines)
            text += QStringLiteral("SPLIT  ") + line + QLatin1Char('\n');
    }
    if (!doubleLines.isEmpty()) {
        text += QStringLiteral("\nAssigned in DOUBLE : \n\n");
        for (const QString &line : doubleLines)
            text += QStringLiteral("DOUBLE  ") + line + QLatin1Char('\n');
    }
    Assigned->setPlainText(text.isEmpty() ? QStringLiteral("Not Assigned") : text);
    // Three lines found show as "(3)", none as "( - )".
    const qsizetype n = splitLines.size() + doubleLines.size();
    QLabel *count = isLower ? Lo_no : Up_no;
    count->setText(n ? QStringLiteral("(%1)").arg(n) : QStringLiteral("( - )"));
    FitText::fit(count, 10);
}

void WinPatchSend::butUseLo_Action()
{
    // The list is built again because the shared text box may hold the other layer's assignments.
    Assignment_In_Stack(true, to_ProgBank_Lo, to_ProgProg_Lo);
    setHeight(TallHeight);
}

void WinPatchSend::butUseUp_Action()
{
    Assignment_In_Stack(false, to_ProgBank_Up, to_ProgProg_Up);
    setHeight(TallHeight);
}

void WinPatchSend::setHeight(int height)
{
    // The new height reaches the text box through resizeEvent(), which stretches it to fill the
    // added room.
    setFixedSize(Width, height);
}

void WinPatchSend::PushOK_Action()
{
    // A second press during a write must not get as far as the delete below, which would destroy
    // the running write.
    if (write_ && write_->running())
        return;
    const bool split = Bank_Cur == 0;
    // The stored stack names the slots its programs are written to, whether
    // or not they are sent.
    QByteArray &record = TR_STK.Data;
    // The highest index written is 97, so the record needs at least 98 bytes; a shorter one is
    // left as it is. Bytes 64 and 65 take the lower program's bank and slot, 96 and 97 the
    // upper's. This has to happen before the write is built from TR_STK.
    if (record.size() > 97) {
        record[STK_Program::TypeOffset] = char(split ? 2 : 3);
        record[64] = char(to_ProgBank_Lo);
        record[65] = char(to_ProgProg_Lo);
        record[96] = char(to_ProgBank_Up);
        record[97] = char(to_ProgProg_Up);
    }
    // Deleting a null pointer does nothing, so the first press needs no test.
    delete write_.data();
    write_ = new StackPatchWrite(split, to_StackBank, to_StackProg, TR_STK, this);
    // A row that is switched off adds no program to the write, though the record above still names
    // its slot.
    if (UP_P->writes())
        write_->addProgram(TR_PUP, to_ProgBank_Up, to_ProgProg_Up);
    if (LO_P->writes())
        write_->addProgram(TR_PLO, to_ProgBank_Lo, to_ProgProg_Lo);
    connect(write_, &StackPatchWrite::messageSent, this, [this](int index) {
        Send_Lab->setText(write_->nameAt(index));
        FitText::fit(Send_Lab, 12);
    });
    // The result is not looked at: the window closes with accept() however the write ended. Both
    // connections are made before start(), so that no signal is missed.
    connect(write_, &Transfer::finished, this, [this](Transfer::Result) { accept(); });
    PushCAN->setText(QStringLiteral("&Stop"));
    write_->start();
}

void WinPatchSend::PushCAN_Action()
{
    // A write under way stops (the stack mode is put back); what went out
    // stays in the editor's banks.
    if (write_ && write_->running()) {
        // The window is not closed here; that is left to the finished connection made in
        // PushOK_Action().
        write_->cancel();
        return;
    }
    reject();
}

void WinPatchSend::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    // The panel's gray under its tile, so the white texts read without it.
    g.fillRect(rect(), QColor::fromRgb(0x4A4A4A));
    Graph_Module::MakeBackGroundGray(g, width(), height());
    // The black strips begin 10 pixels left of the labels as a margin: Label_A at x 40 and 170
    // wide gets a strip from x 30, 180 wide.
    g.fillRect(QRect(Label_A->x() - 10, Label_A->y(), Label_A->width() + 10, Label_A->height()), Qt::black);
    g.fillRect(QRect(Label_B->x() - 10, Label_B->y(), Label_B->width() + 10, Label_B->height()), Qt::black);
    QFont f = font();
    f.setPixelSize(11);
    f.setBold(false);
    g.setFont(f);
    g.setPen(Qt::white);
    // drawText() takes the baseline of the text, so the captions stand 4 pixels above their rows:
    // the lower row at y 90 gives 86, the upper at 128 gives 124.
    const int lo = LO_P->y() - 4;
    const int up = UP_P->y() - 4;
    g.drawText(QPointF(LO_P->x() + 20, lo), QStringLiteral("Lower Source:"));
    g.drawText(QPointF(LO_P->x() + 220, lo), QStringLiteral("Destination:"));
    g.drawText(QPointF(UP_P->x() + 20, up), QStringLiteral("Upper Source:"));
    g.drawText(QPointF(UP_P->x() + 220, up), QStringLiteral("Destination:"));
}

void WinPatchSend::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // At a height of 300 the text box at y 229 gets 61 pixels, leaving 10 below it; with 10 or
    // less to give, it keeps its size. Qt holds resize events back until the window is shown, so
    // Assigned exists by then although the constructor sets the size first.
    const int room = height() - Assigned->y() - 10;
    if (room > 10)
        Assigned->resize(Assigned->width(), room);
}

void WinPatchSend::mousePressEvent(QMouseEvent *event)
{
    // A click on the window itself is taken and has no effect; unlike in SendWindow, it does not
    // close the window.
    event->accept();
}

void WinPatchSend::done(int result)
{
    // Accepting, rejecting and the close box all come through here, so a write cannot go on behind
    // a closed window.
    if (write_)
        write_->cancel();
    // Has to come before QDialog::done(), which sets off the deletion of the window; the next
    // instance() must not find this one.
    forgetInstance();
    QDialog::done(result);
}
