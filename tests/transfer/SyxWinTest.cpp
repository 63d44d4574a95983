#include "TransferFixture.h"
#include "common/DamagedInput.h"
#include "common/WindowPicture.h"

#include "base/Transfer.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/StoreWrites.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/SyxWin.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

#include <functional>
#include <string>

namespace
{

QByteArray programMessage(const QByteArray &name, qint64 bank, qint64 slot)
{
    VAV_Program program;
    program.Data = namedImage(name, 4, 9);
    return ZZZZZ::Format_VAV_Program(program, bank, slot);
}

// A split stack message: the store message takes the stack's type from the
// editor's mode, which is put back to normal.
QByteArray stackMessage(const QByteArray &name, qint64 bank, qint64 slot)
{
    STK_Program stack(0);
    stack.Data.replace(STK_Program::NameOffset, STK_Program::NameLength, name.leftJustified(20, ' ', true));
    ProgramSession::current().STACK_SD = 1;
    QByteArray message = ZZZZZ::Format_Stack_Bank(stack, bank, slot);
    ProgramSession::current().STACK_SD = 0;
    return message;
}

// The controller value sent for a controller number, or -1.
int controller(const QList<QByteArray> &sent, int number)
{
    for (const QByteArray &m : sent)
        if (m.size() == 3 && (quint8(m.at(0)) & 0xF0) == 0xB0 && quint8(m.at(1)) == number)
            return quint8(m.at(2));
    return -1;
}

} // namespace

struct SyxWinTest : TransferTest {
    // Where the wiring finds the phantom store; none unless a test opens one.
    std::shared_ptr<PhantomClass> phantoms;

    void SetUp() override
    {
        TransferTest::SetUp();
        SysexWindows::install(phantoms);
    }
    void TearDown() override
    {
        SyxWin::destroyInstance();
        TransferTest::TearDown();
    }
    static SyxWin *open(const QByteArray &message)
    {
        SysexHooks::hooks().showSyx(message);
        QApplication::processEvents();
        return SyxWin::exists() ? &SyxWin::instance() : nullptr;
    }
};

// Only complete stored programs and stacks of this instrument, of the form
// the instrument has, are taken, a stack only for a user stack bank;
// anything else is refused with the reason and nothing is shown, stored or
// sent.
TEST_F(SyxWinTest, RefusesMalformedMessages)
{
    const QByteArray program = programMessage("Brass", 2, 17);
    const QByteArray otherMaker = withByte(program, 1, 0x41);
    const QByteArray highByte = withByte(program, 40, 0x90);
    const QByteArray editDump = withByte(program, 3, 0x03);
    const QByteArray stackFactory = stackMessage("Factory", 2, 5);
    const QByteArray stack = stackMessage("S", 1, 3);
    STK_Program odd(0);
    odd.Data[STK_Program::TypeOffset] = char(5);
    struct Case {
        const char *what;
        QByteArray message;
        const char *reason;
    } cases[] = {
        {"truncated", program.left(300) + char(0xF7), "it is a stored program of 301 bytes instead of 599."},
        {"no end", program.left(598), "it is no complete VA-Z8 message."},
        {"other maker", otherMaker, "it is no complete VA-Z8 message."},
        {"high byte", highByte, "it holds bytes no MIDI message may carry."},
        {"edit dump", editDump, "it holds no stored program or stack."},
        {"stack too long", stackMessage("S", 0, 3) + QByteArray(1, '\x7F'),
         "it is no complete VA-Z8 message."},
        {"no bank of the instrument", withByte(program, 4, 30),
         "it is a stored program for bank 31, which the VA-Z8 does not have."},
        {"a stack of neither kind", SysexMessage::stackDump(1, 3, odd.Data),
         "it is a stored stack of neither split nor double kind."},
        {"factory stack bank", stackFactory, "it names no user stack bank."},
        {"empty", QByteArray(), "it is no complete VA-Z8 message."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        EXPECT_EQ(open(c.message), nullptr);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.first().toStdString(), "This SysEx message cannot be sent: " + std::string(c.reason));
    }
    EXPECT_TRUE(port->sent.isEmpty());
    EXPECT_TRUE(StoreWrites::readStoredDump(program).problem.isEmpty());
    EXPECT_TRUE(StoreWrites::readStoredDump(stack).problem.isEmpty());
}

// A program opens on its own place with its name as the title; sent to
// another slot it goes to normal mode, is stored there, selected, and then
// sent re-addressed; the window closes half a second later.
TEST_F(SyxWinTest, AProgramIsStoredSelectedAndSentToTheChosenSlot)
{
    const QByteArray message = programMessage("  Brass Lead", 2, 17);
    SyxWin *window = open(message);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Brass Lead"));
    EXPECT_EQ(window->BM->currentText(), QStringLiteral("3 RO-Za"));
    EXPECT_EQ(window->PM->currentText(), QStringLiteral("G 3 P 2"));
    EXPECT_TRUE(window->BM->isEnabled());
    ProgramSession::current().STACK_SD = 1;
    window->PM->setCurrentIndex(20);
    window->BevelButton1->click();
    EXPECT_EQ(controller(port->sent, 119), 0);
    EXPECT_EQ(controller(port->sent, 95), 0);
    EXPECT_EQ(controller(port->sent, 0) == 2 || controller(port->sent, 32) == 2, true);
    QByteArray expected = message;
    expected[5] = char(20);
    ASSERT_FALSE(sysex().isEmpty());
    EXPECT_EQ(sysex().last(), expected);
    ASSERT_TRUE(ProgramSession::current().programBanks()[2][20]);
    EXPECT_EQ(ProgramSession::current().programBanks()[2][20]->Data, namedImage("  Brass Lead", 4, 9));
    EXPECT_FALSE(VAV_Mode_Module::EDIT_B());
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_TRUE(QTest::qWaitFor([] { return !SyxWin::exists(); }, 5000));
}

// The window offers the user banks alone, named as the lists name them; a
// program of another bank opens on none of them and is sent only once the
// user has chosen one.
TEST_F(SyxWinTest, AProgramGoesOnlyIntoAUserBankNamedAsTheListsNameIt)
{
    SyxWin *window = open(programMessage("Brass", 7, 17));
    ASSERT_NE(window, nullptr);
    QStringList offered;
    for (int row = 0; row < window->BM->count(); ++row)
        offered << window->BM->itemText(row);
    EXPECT_EQ(offered, (QStringList{"1 VA-Z8", "2 VE-8", "3 RO-Za", "4 DO-RE", "5 VA-V", "6 USER"}));
    EXPECT_EQ(window->BM->currentIndex(), -1);
    EXPECT_EQ(window->PM->itemText(0), QStringLiteral("G 1 P 1"));
    EXPECT_EQ(window->PM->itemText(127), QStringLiteral("G 16 P 8"));
    window->BevelButton1->click();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Please choose one of the user banks 1 to 6.")});
    EXPECT_TRUE(port->sent.isEmpty());
    EXPECT_FALSE(window->Timer1->isActive());

    window->BM->setCurrentIndex(5);
    window->BevelButton1->click();
    ASSERT_FALSE(sysex().isEmpty());
    EXPECT_EQ(sysex().last(), programMessage("Brass", 5, 17));
    EXPECT_EQ(ProgramSession::current().programAt(5, 17)->trimName(), QStringLiteral("Brass"));
}

// A stack keeps its bank: only its slot can be chosen; it is stored in that
// slot of its kind's bank and sent re-addressed.
TEST_F(SyxWinTest, AStackKeepsItsBankAndGoesToTheChosenSlot)
{
    const QByteArray message = stackMessage("Wide Pad", 1, 3);
    SyxWin *window = open(message);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Wide Pad"));
    EXPECT_FALSE(window->BM->isEnabled());
    EXPECT_EQ(window->BM->currentText(), QStringLiteral("Split+"));
    window->PM->setCurrentIndex(9);
    window->BevelButton1->click();
    QByteArray expected = message;
    expected[5] = char(9);
    ASSERT_FALSE(sysex().isEmpty());
    EXPECT_TRUE(sysex().contains(expected));
    ASSERT_TRUE(ProgramSession::current().stackBanks(true)[1][9]);
    EXPECT_EQ(ProgramSession::current().stackBanks(true)[1][9]->trimName(), QStringLiteral("Wide Pad"));
    EXPECT_TRUE(VAV_Mode_Module::is_SPLIT());
}

// The editor's bank takes the message only once it has left: a send that
// fails says so, changes no bank and keeps the window for another try; sent,
// the message goes out before its slot is selected.
TEST_F(SyxWinTest, ASendThatFailsStoresNothingAndASendThatLeavesStoresBeforeTheSelection)
{
    auto program = [] {
        const auto p = ProgramSession::current().programAt(2, 20);
        return p ? p->Data : QByteArray();
    };
    auto stack = [] {
        const auto s = newStackModule::stackAt(true, 1, 9);
        return s ? s->Data : QByteArray();
    };
    struct Case {
        const char *what;
        QByteArray message;
        int slot;
        std::function<QByteArray()> stored;
    } cases[] = {
        {"program", programMessage("Brass Lead", 2, 17), 20, program},
        {"stack", stackMessage("Wide Pad", 1, 3), 9, stack},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray before = c.stored();
        SyxWin *window = open(c.message);
        ASSERT_NE(window, nullptr);
        window->PM->setCurrentIndex(c.slot);
        boxes.clear();
        port->failSends = true;
        window->BevelButton1->click();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")});
        EXPECT_EQ(c.stored(), before);
        EXPECT_FALSE(window->Timer1->isActive());
        ASSERT_TRUE(SyxWin::exists());

        port->failSends = false;
        port->sent.clear();
        window->BevelButton1->click();
        EXPECT_NE(c.stored(), before);
        QByteArray expected = c.message;
        expected[5] = char(c.slot);
        const qsizetype dump = port->sent.indexOf(expected);
        qsizetype programChange = -1;
        for (qsizetype i = 0; i < port->sent.size(); ++i)
            if (port->sent.at(i).size() == 2 && (quint8(port->sent.at(i).at(0)) & 0xF0) == 0xC0)
                programChange = i;
        ASSERT_GE(dump, 0);
        EXPECT_GT(programChange, dump);
        EXPECT_TRUE(window->Timer1->isActive());
        SyxWin::destroyInstance();
    }
}

// What the editor sent is no answer of the instrument's: a bank receive under
// way is not handed it as a received slot, and a save asked for the next dump
// the instrument sends is not offered it; the slot takes it all the same.
TEST_F(SyxWinTest, ASentDumpServesNoReceiveUnderWayAndNoSaveAskedFor)
{
    struct Listener : Transfer {
        void start() override {}
        void cancel() override {}
        bool running() const override { return true; }
        void dumpArrived(const Dump &dump) override { arrived << dump.slot; }
        QList<qint64> arrived;
    };
    struct Case {
        const char *what;
        QByteArray message;
        std::function<QString()> stored;
    } cases[] = {
        {"Brass Lead", programMessage("Brass Lead", 2, 17),
         [] { return ProgramSession::current().programAt(2, 20)->trimName(); }},
        {"Wide Pad", stackMessage("Wide Pad", 1, 3),
         [] { return newStackModule::stackAt(true, 1, 20)->trimName(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Listener receive;
        Rec_Midi_Module::listen(&receive);
        SysexSession::current().Receive_ON = true;
        SysexSession::current().SaveAsked = true;
        int saveOffered = 0;
        SysexHooks::hooks().saveSysexAs = [&saveOffered](const QByteArray &, const QString &) {
            ++saveOffered;
        };
        SyxWin *window = open(c.message);
        ASSERT_NE(window, nullptr);
        window->PM->setCurrentIndex(20);
        window->BevelButton1->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(receive.arrived.isEmpty());
        EXPECT_EQ(saveOffered, 0);
        EXPECT_EQ(c.stored(), QString::fromLatin1(c.what));
        Rec_Midi_Module::stopListening(&receive);
        SysexSession::current().Receive_ON = false;
        SyxWin::destroyInstance();
    }
}

// Rendered at 1x and 2x: the caption, the pop-ups' names and the button
// fit, for a program and for a stack of the bank with the longest name.
TEST_F(SyxWinTest, RendersItsLocationAndSendButton)
{
    STK_Program binaural(1);
    binaural.Data[STK_Program::TypeOffset] = char(3);
    const struct {
        const char *what;
        QByteArray message;
    } cases[] = {
        {"program", programMessage("Brass", 2, 17)},
        {"stack", SysexMessage::stackDump(2, 3, binaural.Data)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SyxWin *window = open(c.message);
        ASSERT_NE(window, nullptr);
        checkWindowPicture(*window, QStringLiteral("SyxWin-%1").arg(c.what));
        EXPECT_LT(window->StaticText1->geometry().right(), window->BM->x());
        // The pop-ups show the lists' names whole, the longest too.
        for (QComboBox *box : {window->BM, window->PM}) {
            QStyleOptionComboBox option;
            option.initFrom(box);
            const QRect field =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            for (int row = 0; row < box->count(); ++row)
                EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(row)), field.width())
                    << box->itemText(row).toStdString();
        }
        SyxWin::destroyInstance();
    }
}
