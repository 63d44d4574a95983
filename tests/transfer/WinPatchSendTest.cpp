#include "TransferFixture.h"
#include "common/BankEdits.h"
#include "common/TestOutput.h"

#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "stacks/PATCH_Class.h"
#include "stacks/StackHooks.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/WinPatchSend.h"
#include "widgets/ui/LedCheckClassStack.h"
#include "widgets/ui/PopupMenu.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// A split or double library entry named name whose stack takes its lower
// program from (loBank, lo) and its upper one from (upBank, up).
QByteArray entryOf(bool split, const QByteArray &name, qint64 loBank, qint64 lo, qint64 upBank, qint64 up)
{
    PATCH_Class patch(PATCH_Class::InitialPatch());
    STK_Program stack(split ? 0 : 1);
    stack.Data.replace(STK_Program::NameOffset, STK_Program::NameLength, name.leftJustified(20, ' ', true));
    stack.Data[64] = char(loBank);
    stack.Data[65] = char(lo);
    stack.Data[96] = char(upBank);
    stack.Data[97] = char(up);
    patch.set_STACK(stack.Data, split ? 1 : 2);
    patch.set_Patch_Name(QString::fromLatin1(name));
    patch.set_LOWER(namedImage("Entry Lower", 3, 70));
    patch.set_UPPER(namedImage("Entry Upper", 3, 80));
    return patch.get_PATCH();
}

// The same with both programs in one bank.
QByteArray entry(bool split, const QByteArray &name, qint64 bank, qint64 lo, qint64 up)
{
    return entryOf(split, name, bank, lo, bank, up);
}

// The window's row as it paints its destination.
QFont patchRowFont()
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    return font;
}

// What went out, as text: "S<bank>,<slot>" for a stack store, "P<bank>,<slot>"
// for a program store, "CC<n>=<v>" for a controller.
QStringList wire(const QList<QByteArray> &sent)
{
    QStringList out;
    for (const QByteArray &m : sent) {
        if (m.size() == 3 && (quint8(m.at(0)) & 0xF0) == 0xB0)
            out << QStringLiteral("CC%1=%2").arg(quint8(m.at(1))).arg(quint8(m.at(2)));
        else if (m.size() > 6 && quint8(m.at(0)) == 0xF0)
            out << QStringLiteral("%1%2,%3")
                       .arg(quint8(m.at(3)) == SysexMessage::ProgramDump ? "P" : "S")
                       .arg(quint8(m.at(4)))
                       .arg(quint8(m.at(5)));
    }
    return out;
}

} // namespace

struct WinPatchSendTest : TransferTest {
    // Where the wiring finds the phantom store; none unless a test opens one.
    std::shared_ptr<PhantomClass> phantoms;

    void SetUp() override
    {
        TransferTest::SetUp();
        SysexWindows::install(phantoms);
        newStackModule::fillBanks();
        for (int slot = 0; slot < 128; ++slot)
            putProgram(1, slot, namedImage("Bank " + QByteArray::number(slot), 2, slot));
        setMode(true, 0);
    }
    void TearDown() override
    {
        WinPatchSend::destroyInstance();
        ProgramSession::current().STACK_SD = 0;
        TransferTest::TearDown();
    }
    static void setMode(bool split, qint64 bank)
    {
        ProgramSession::current().STACK_SD = split ? 1 : 2;
        newStackModule::set_STK_B(bank);
    }
    static bool closed() { return !WinPatchSend::exists(); }
    WinPatchSend *open(const QByteArray &e, qint64 slot)
    {
        StackHooks::hooks().writePatch(e, newStackModule::getSM(), slot);
        return WinPatchSend::exists() ? &WinPatchSend::instance() : nullptr;
    }
};

// Opening names the entry, the slot it replaces and each program's
// destination, and puts the instrument into the stack mode; "&Write" sends
// the stack, switches to normal mode, stores the upper and then the lower
// program, and switches back; each record goes into the editor's banks.
TEST_F(WinPatchSendTest, WriteSendsTheStackThenItsProgramsInNormalMode)
{
    WinPatchSend *window = open(entry(true, "Lib Split", 1, 5, 6), 7);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(wire(port->sent), QStringList{"CC119=2"});
    EXPECT_EQ(window->Label_S->text(), QStringLiteral("Write/Replace SPLIT with Lower and Upper programs: "));
    EXPECT_EQ(window->Label_A->text().trimmed(), QStringLiteral("Lib Split"));
    EXPECT_TRUE(window->Label_B->text().startsWith(Declaration_Module::FormatGroupProg(7)));
    EXPECT_TRUE(window->LO_P->ValueC);
    EXPECT_TRUE(window->UP_P->ValueC);
    EXPECT_EQ(window->LO_P->toBn, 1);
    EXPECT_EQ(window->LO_P->toPn, 5);

    port->sent.clear();
    QTest::mouseClick(window->PushOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(closed, 5000));
    EXPECT_EQ(wire(port->sent), (QStringList{"S0,7", "CC119=0", "CC95=0", "P1,6", "P1,5", "CC119=2"}));
    const auto stored = newStackModule::stackAt(true, 0, 7);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->trimNameCL(), QStringLiteral("Lib Split"));
    EXPECT_EQ(quint8(stored->Data.at(STK_Program::TypeOffset)), 2);
    EXPECT_EQ(sysex().at(0), SysexMessage::stackDump(0, 7, stored->Data));
    EXPECT_EQ(ProgramSession::current().programBanks()[1][5]->trimName(), QStringLiteral("Entry Lower"));
    EXPECT_EQ(ProgramSession::current().programBanks()[1][6]->trimName(), QStringLiteral("Entry Upper"));
}

// The stack goes into the current stack bank: its message, the editor's
// copy and the title all name that bank. Banks a library stack cannot go to
// are refused with the reason, and nothing is sent.
TEST_F(WinPatchSendTest, TheStackGoesToTheCurrentStackBankOrIsRefused)
{
    setMode(false, 2);
    BankEdits::changeStack(false, 2, 9, [&](STK_Program &r) {
        r.Data.replace(STK_Program::NameOffset, 20, "Old Binaural        ");
    });
    WinPatchSend *window = open(entry(false, "Lib Double", 1, 5, 6), 9);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Label_B->text().endsWith(QStringLiteral("Old Binaural")));
    window->LO_P->SetValue(false);
    window->UP_P->SetValue(false);
    port->sent.clear();
    QTest::mouseClick(window->PushOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(closed, 5000));
    EXPECT_EQ(wire(port->sent), QStringList{"S2,9"});
    EXPECT_EQ(newStackModule::stackAt(false, 2, 9)->trimNameCL(), QStringLiteral("Lib Double"));
    EXPECT_EQ(quint8(newStackModule::stackAt(false, 2, 9)->Data.at(STK_Program::TypeOffset)), 3);
    EXPECT_NE(newStackModule::stackAt(false, 0, 9)->trimNameCL(), QStringLiteral("Lib Double"));

    struct Case {
        bool split;
        qint64 bank;
        const char *told;
    } cases[] = {
        {true, 1, "A library stack can only be written into the Split bank."},
        {true, 2, "Stacks can only be written into the user stack banks."},
        {false, 1, "A library stack can only be written into the Double or Binaural bank."},
        {false, 4, "Stacks can only be written into the user stack banks."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.told);
        setMode(c.split, c.bank);
        port->sent.clear();
        boxes.clear();
        EXPECT_EQ(open(entry(c.split, "Lib", 1, 5, 6), 9), nullptr);
        EXPECT_EQ(boxes, QStringList{QString::fromLatin1(c.told)});
        EXPECT_TRUE(port->sent.isEmpty());
    }
}

// A program equal to the one in its destination starts with its LED off and
// is not written; a picked destination moves the program and the stored
// stack's reference, and keeps the LED as it was.
TEST_F(WinPatchSendTest, LedsAndPickedDestinationsDecideWhatIsWrittenWhere)
{
    const QByteArray e = entry(true, "Lib Split", 1, 5, 6);
    putProgram(1, 5, PATCH_Class(e).export_LOWER());
    WinPatchSend *window = open(e, 7);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->LO_P->ValueC);
    EXPECT_TRUE(window->UP_P->ValueC);
    emit window->UP_P->SelectItem(3, 40);
    EXPECT_TRUE(window->UP_P->ValueC);
    EXPECT_EQ(window->UP_P->toBn, 3);
    port->sent.clear();
    QTest::mouseClick(window->PushOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(closed, 5000));
    EXPECT_EQ(wire(port->sent), (QStringList{"S0,7", "CC119=0", "CC95=0", "P3,40", "CC119=2"}));
    const auto stored = newStackModule::stackAt(true, 0, 7);
    EXPECT_EQ(stored->get_Bank_UPPER(), 3);
    EXPECT_EQ(stored->get_Program_UPPER(), 40);
    EXPECT_EQ(stored->get_Program_LOWER(), 5);
    EXPECT_EQ(ProgramSession::current().programBanks()[3][40]->trimName(), QStringLiteral("Entry Upper"));
}

// A layer whose stored program lies outside the user slots (a factory bank,
// a plus stack's layer bank, an unset reference, a place past the last)
// starts with its LED off, and its row says so: Write leaves it unwritten,
// and the stored stack goes on naming the program it named.
TEST_F(WinPatchSendTest, ALayerOutsideTheUserSlotsStartsOffAndIsNotWritten)
{
    struct Case {
        qint64 bank, slot;
        const char *row;
    } cases[] = {
        {7, 20, "8: G 3 P 5  not a user slot: pick one"},
        {12, 5, "13: G 1 P 6  not a user slot: pick one"},
        {255, 255, "No user slot: pick one"},
        {1, 200, "No user slot: pick one"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        // The upper program differs from its slot's again, so its LED is on.
        putProgram(1, 6, namedImage("Bank 6", 2, 6));
        const QByteArray firstBank = ProgramSession::current().programAt(0, c.slot & 127)->Data;
        WinPatchSend *window = open(entryOf(true, "Lib Split", c.bank, c.slot, 1, 6), 7);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->LO_P->ValueC);
        EXPECT_TRUE(window->UP_P->ValueC);
        EXPECT_EQ(window->LO_P->toBn, c.bank);
        EXPECT_EQ(window->LO_P->toPn, c.slot);
        EXPECT_EQ(LedCheckClassStack::destinationText(c.bank, c.slot), QString::fromLatin1(c.row));
        // Nothing switches the layer on while it has no user slot.
        window->LO_P->SetValue(true);
        EXPECT_FALSE(window->LO_P->ValueC);
        port->sent.clear();
        QTest::mouseClick(window->PushOK, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(closed, 5000));
        EXPECT_EQ(wire(port->sent), (QStringList{"S0,7", "CC119=0", "CC95=0", "P1,6", "CC119=2"}));
        EXPECT_EQ(ProgramSession::current().programAt(0, c.slot & 127)->Data, firstBank);
        const auto stored = newStackModule::stackAt(true, 0, 7);
        EXPECT_EQ(quint8(stored->Data.at(64)), c.bank);
        EXPECT_EQ(quint8(stored->Data.at(65)), c.slot);
    }
}

// Such a layer is written once the user picks a user slot for it: a click
// on its LED offers the slots (dismissed, the LED stays off), and the slot
// picked turns it on and is where the program and the stack's reference go.
TEST_F(WinPatchSendTest, ALayerOutsideTheUserSlotsIsWrittenWhereTheUserPicks)
{
    std::function<QAction *(QMenu &)> pick;
    PopupMenu::Answering menus([&](QMenu &m, const QPoint &) { return pick ? pick(m) : nullptr; });
    WinPatchSend *window = open(entryOf(true, "Lib Split", 7, 20, 1, 6), 7);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->LO_P, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(window->LO_P->ValueC);
    EXPECT_EQ(window->LO_P->toBn, 7);
    pick = [](QMenu &m) { return m.actions().at(3)->menu()->actions().at(40); };
    QTest::mouseClick(window->LO_P, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_TRUE(window->LO_P->ValueC);
    EXPECT_EQ(window->to_ProgBank_Lo, 3);
    EXPECT_EQ(window->to_ProgProg_Lo, 40);
    port->sent.clear();
    QTest::mouseClick(window->PushOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(closed, 5000));
    EXPECT_EQ(wire(port->sent), (QStringList{"S0,7", "CC119=0", "CC95=0", "P1,6", "P3,40", "CC119=2"}));
    EXPECT_EQ(ProgramSession::current().programAt(3, 40)->trimName(), QStringLiteral("Entry Lower"));
    EXPECT_EQ(newStackModule::stackAt(true, 0, 7)->get_Bank_LOWER(), 3);
    EXPECT_EQ(newStackModule::stackAt(true, 0, 7)->get_Program_LOWER(), 40);
}

// Stopped after the switch to normal mode: the stack mode is put back, the
// programs not sent are not stored, and the window closes.
TEST_F(WinPatchSendTest, AStoppedWriteRestoresTheStackModeAndStoresOnlyWhatWentOut)
{
    WinPatchSend *window = open(entry(true, "Lib Split", 1, 5, 6), 7);
    ASSERT_NE(window, nullptr);
    port->sent.clear();
    QTest::mouseClick(window->PushOK, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wire(port->sent).contains("CC95=0"); }, 5000));
    QTest::mouseClick(window->PushCAN, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(closed, 1000));
    EXPECT_EQ(wire(port->sent), (QStringList{"S0,7", "CC119=0", "CC95=0", "CC119=2"}));
    EXPECT_EQ(newStackModule::stackAt(true, 0, 7)->trimNameCL(), QStringLiteral("Lib Split"));
    EXPECT_EQ(ProgramSession::current().programBanks()[1][6]->trimName(), QStringLiteral("Bank 6"));

    // "&Cancel" before "&Write" sends nothing more and changes nothing.
    window = open(entry(true, "Other", 1, 5, 6), 8);
    ASSERT_NE(window, nullptr);
    port->sent.clear();
    QTest::mouseClick(window->PushCAN, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(closed, 1000));
    EXPECT_TRUE(port->sent.isEmpty());
    EXPECT_NE(newStackModule::stackAt(true, 0, 8)->trimNameCL(), QStringLiteral("Other"));
}

// The assignment search lists the stacks that use a destination slot, the
// lower layer before the upper, and counts them.
TEST_F(WinPatchSendTest, TheAssignmentSearchListsAndCountsTheStacksUsingASlot)
{
    BankEdits::changeStack(true, 0, 3, [](STK_Program &both) {
        both.Data[64] = char(1);
        both.Data[65] = char(6);
        both.Data[96] = char(1);
        both.Data[97] = char(6);
        both.Data.replace(STK_Program::NameOffset, 20, "Uses Six            ");
    });
    WinPatchSend *window = open(entry(true, "Lib Split", 1, 99, 6), 7);
    ASSERT_NE(window, nullptr);
    window->Assignment_In_Stack(true, 4, 99);
    EXPECT_EQ(window->Assigned->toPlainText(), QStringLiteral("Not Assigned"));
    EXPECT_EQ(window->Lo_no->text(), QStringLiteral("( - )"));
    QTest::mouseClick(window->butUseUp, Qt::LeftButton);
    EXPECT_EQ(window->height(), WinPatchSend::TallHeight);
    EXPECT_EQ(window->Assigned->height(), WinPatchSend::TallHeight - 229 - 10);
    const QString text = window->Assigned->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Assigned in SPLIT : \n\nSPLIT  4 ")));
    EXPECT_LT(text.indexOf(QStringLiteral("Uses Six : LOWER")),
              text.indexOf(QStringLiteral("Uses Six : UPPER")));
    EXPECT_EQ(window->Up_no->text(), QStringLiteral("(2)"));
}

// Rendered at 1x and 2x: the face is drawn and the texts fit their boxes,
// a row whose layer has no user slot too.
TEST_F(WinPatchSendTest, RendersItsRowsAndButtons)
{
    WinPatchSend *window = open(entryOf(true, "Lib Split", 7, 127, 1, 6), 7);
    ASSERT_NE(window, nullptr);
    // A title bar, as the other windows have, to move it by.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    for (LedCheckClassStack *row : {window->LO_P, window->UP_P}) {
        const QString text = LedCheckClassStack::destinationText(row->toBn, row->toPn);
        EXPECT_LE(QFontMetrics(patchRowFont()).horizontalAdvance(text), row->width() - 230)
            << qPrintable(text);
    }
    for (const qreal ratio : {1.0, 2.0}) {
        QImage image(window->size() * ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        window->render(&image);
        image.save(testOutputPath(QStringLiteral("WinPatchSend-%1x.png").arg(int(ratio))));
        EXPECT_NE(image.pixelColor(int(300 * ratio), int(200 * ratio)), QColor(Qt::magenta));
    }
    for (QLabel *l : {window->Label_S, window->Label_A, window->Label_B, window->Lo_no, window->Up_no})
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << qPrintable(l->text());
    for (QPushButton *b : {window->butUseLo, window->PushCAN, window->PushOK})
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove('&')) + 8, b->width());
}
