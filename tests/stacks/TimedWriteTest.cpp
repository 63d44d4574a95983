#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <array>

#include "StackFixture.h"
#include "base/Dialogs.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/newStackModule.h"
#include "stacks/TimerWriteStackClass.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexHooks.h"

namespace
{

// The steps are run one by one through the timer's action; the instrument's
// answers to the two edit-buffer requests are fed in between, as the receive
// path would hand them over.
class TimedWrite : public StackTest
{
  protected:
    QStringList asked;
    bool answer = true;
    int closed = 0, unblocked = 0;
    QList<Transfer::Result> results;

    void SetUp() override
    {
        StackTest::SetUp();
        Dialogs::Hooks &h = Dialogs::hooks();
        h.confirm = [this](const QString &text) {
            asked << text;
            return answer;
        };
        h.message = [this](const QString &text) { asked << "MSG " + text; };
        StackHooks::hooks().closeWriteStack = [this] { ++closed; };
        StackHooks::hooks().unblockActivation = [this] { ++unblocked; };
        mode(1);
        layer(0);
        newStackModule::set_STK_B(0);
        BankEdits::StackEditBuffer stack(0);
        stack.Data = pattern(2);
        stack.setByte(64, 2);
        stack.setByte(65, 10);
        stack.setByte(96, 3);
        stack.setByte(97, 20);
        QObject::connect(&writer(), &Transfer::finished, &writer(),
                         [this](Transfer::Result r, const QString &) { results << r; });
    }
    static TimerWriteStackClass &writer() { return TimerWriteStackClass::Timer_Write_Stack(); }
    static QByteArray named(quint8 seed, const char *name)
    {
        QByteArray p = programPattern(seed);
        p.replace(102, 20, QByteArray(name).leftJustified(20, ' '));
        return p;
    }
    // Runs the armed steps; reply(layer) gives the answer to each request
    // (empty: no answer). Returns the states run, in order.
    QList<qint64> run(const std::function<QByteArray(int)> &reply)
    {
        QList<qint64> states;
        for (int guard = 0; guard < 40; ++guard) {
            QCoreApplication::processEvents();
            if (!writer().timer.isActive())
                break;
            const qint64 tag = writer().Tag;
            if (tag == 51 || tag == 71) {
                const QByteArray image = reply(tag == 51 ? 0 : 1);
                if (!image.isEmpty())
                    Rec_Midi_Module::Panel_P_Dump(SysexMessage::programEditDump(image));
            }
            states << tag;
            writer().timer.stop();
            writer().Event_Action();
        }
        return states;
    }
    QStringList programWrites() const
    {
        QStringList out;
        for (const QByteArray &m : syx)
            if (m.size() == SysexMessage::ProgramDumpLength)
                out << QString("%1 %2").arg(quint8(m[4])).arg(quint8(m[5]));
        return out;
    }
};

TEST_F(TimedWrite, StoresTheStackAndOffersBothFetchedPrograms)
{
    writer().ZAP_STACK("NEW STACK", 5, 0, 7);
    const auto states = run([](int layer) { return layer == 0 ? named(1, "LOW ONE") : named(2, "UP TWO"); });
    EXPECT_EQ(states, (QList<qint64>{85, 51, 86, 71, 7, 727, 724, 123, 13}));
    EXPECT_EQ(asked,
              (QStringList{"Save Lower Program: " + Declaration_Module::FormatBankProg(2, 10) + " LOW ONE?",
                           "Save Upper Program: " + Declaration_Module::FormatBankProg(3, 20) + " UP TWO?"}));
    EXPECT_EQ(programWrites(), (QStringList{"2 10", "3 20"}));
    EXPECT_EQ(program(2, 10)->Data, named(1, "LOW ONE"));
    EXPECT_EQ(program(3, 20)->Data, named(2, "UP TWO"));
    // The stack store of the edit buffer at the chosen slot, then its request.
    EXPECT_TRUE(syx.contains(QByteArray::fromHex("F010580B0007F7")));
    EXPECT_TRUE(syx.contains(QByteArray::fromHex("F01058090007F7")));
    EXPECT_TRUE(rec.sent().contains("CC 176 6 0") && rec.sent().contains("CC 176 38 78")); // 'N' of the name
    EXPECT_EQ(newStackModule::cur_STK_P(), 7);
    EXPECT_EQ(writer().Tag, 13);
    EXPECT_FALSE(writer().timer.isActive());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(unblocked, 1);
    EXPECT_EQ(results, (QList<Transfer::Result>{Transfer::Result::Done}));
    EXPECT_FALSE(writer().running());
}

TEST_F(TimedWrite, AProgramThatDidNotArriveIsNotOfferedAndTheUserIsTold)
{
    const QByteArray before = program(2, 10)->Data;
    writer().ZAP_STACK("NEW", 1, 0, 3);
    run([](int layer) { return layer == 1 ? named(4, "ONLY UPPER") : QByteArray(); });
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith("MSG The Lower Program did not arrive")) << qPrintable(asked[0]);
    EXPECT_TRUE(asked[1].startsWith("Save Upper Program: ")) << qPrintable(asked[1]);
    EXPECT_EQ(programWrites(), QStringList{"3 20"});
    EXPECT_EQ(program(2, 10)->Data, before);
    EXPECT_TRUE(syx.contains(QByteArray::fromHex("F010580B0003F7")));
    EXPECT_EQ(closed, 1);
}

// A layer whose stored program lies outside the user slots is named, with
// where it lies, in one box before anything goes; it is neither offered nor
// written, and the run ends with one box saying what it wrote. The messages
// go out through the port layer, as on a musician's machine.
TEST_F(TimedWrite, ALayerOutsideTheUserSlotsIsNamedBeforeAndWhatWasWrittenAfter)
{
    const QString refused = QStringLiteral("Programs can only be written into the user banks.");
    struct Case {
        const char *name;
        std::array<quint8, 4> refs; // the lower bank and slot, the upper bank and slot
        bool yes;                   // the answer to each question
        bool upperArrives;          // else the upper program is not sent in time
        QStringList told;           // the questions and boxes, in order
        QStringList writes;         // the program dumps sent: "bank slot"
    } cases[] = {
        {"all writable",
         {2, 10, 3, 20},
         true,
         true,
         {"Save Lower Program: 3 RO-Za: G 2 P 3 L?", "Save Upper Program: 4 DO-RE: G 3 P 5 U?"},
         {"2 10", "3 20"}},
        {"the lower in a factory bank",
         {7, 3, 3, 20},
         true,
         true,
         {"MSG " + refused +
              "\nLower Program: 8: G 1 P 4  not a user slot\nThe stack is written, this program is not.",
          "Save Upper Program: 4 DO-RE: G 3 P 5 U?",
          "MSG Stack written: Split: G 1 P 4 NEW\nLower Program not written: 8: G 1 P 4  not a user slot\n"
          "Upper Program written: 4 DO-RE: G 3 P 5 U"},
         {"3 20"}},
        {"the upper in a plus layer bank, the lower answered No",
         {2, 10, 14, 4},
         false,
         true,
         {"MSG " + refused +
              "\nUpper Program: 15: G 1 P 5  not a user slot\nThe stack is written, this program is not.",
          "Save Lower Program: 3 RO-Za: G 2 P 3 L?",
          "MSG Stack written: Split: G 1 P 4 NEW\nLower Program not written\n"
          "Upper Program not written: 15: G 1 P 5  not a user slot"},
         {}},
        {"both refused, one of them unset",
         {7, 3, 255, 255},
         true,
         true,
         {"MSG " + refused +
              "\nLower Program: 8: G 1 P 4  not a user slot\nUpper Program: no user slot\n"
              "The stack is written, these programs are not.",
          "MSG Stack written: Split: G 1 P 4 NEW\nLower Program not written: 8: G 1 P 4  not a user slot\n"
          "Upper Program not written: no user slot"},
         {}},
        {"the lower refused, the upper not arrived",
         {7, 3, 3, 20},
         true,
         false,
         {"MSG " + refused +
              "\nLower Program: 8: G 1 P 4  not a user slot\nThe stack is written, this program is not.",
          "MSG The Upper Program did not arrive from the VA-Z8: it is not written.",
          "MSG Stack written: Split: G 1 P 4 NEW\nLower Program not written: 8: G 1 P 4  not a user slot\n"
          "Upper Program not written"},
         {}},
    };
    SysexHooks::hooks().sendSysex = nullptr;
    // How many messages had gone when each box came up.
    QList<qsizetype> sentAtBox;
    Dialogs::hooks().message = [&](const QString &text) {
        sentAtBox << rec.sent().size();
        asked << "MSG " + text;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            BankEdits::StackEditBuffer stack(0);
            stack.setByte(64, c.refs[0]);
            stack.setByte(65, c.refs[1]);
            stack.setByte(96, c.refs[2]);
            stack.setByte(97, c.refs[3]);
        }
        asked.clear();
        sentAtBox.clear();
        rec.clear();
        answer = c.yes;
        const int closedBefore = closed;
        writer().ZAP_STACK("NEW", 1, 0, 3);
        const bool upper = c.upperArrives;
        run([upper](int layer) {
            return layer == 1 && !upper ? QByteArray() : named(quint8(layer + 5), layer == 0 ? "L" : "U");
        });
        EXPECT_EQ(asked, c.told) << qPrintable(asked.join("\n|"));
        // A refused layer is named before the first message of the run.
        if (c.told.first().startsWith("MSG " + refused))
            EXPECT_EQ(sentAtBox.value(0, -1), 0) << qPrintable(rec.sent().mid(0, 5).join('|'));
        QStringList writes;
        bool stored = false;
        for (const QString &line : rec.sent()) {
            const QStringList bytes = line.mid(4).split(' ');
            if (line.startsWith("SYX ") && bytes.size() == SysexMessage::ProgramDumpLength)
                writes << QString("%1 %2").arg(bytes[4].toInt(nullptr, 16)).arg(bytes[5].toInt(nullptr, 16));
            stored = stored || line == "SYX f0 10 58 0b 00 03 f7";
        }
        EXPECT_EQ(writes, c.writes);
        EXPECT_TRUE(stored) << "the stack was not stored";
        EXPECT_EQ(closed, closedBefore + 1);
        EXPECT_EQ(writer().Tag, 13);
    }
}

// The box that names a refused layer waits in an event loop of its own: a
// cancel while it is read ends the run before its first message.
TEST_F(TimedWrite, ACancelWhileARefusedLayerIsNamedSendsNothing)
{
    {
        BankEdits::StackEditBuffer stack(0);
        stack.setByte(64, 7);
    }
    Dialogs::hooks().message = [this](const QString &text) {
        asked << "MSG " + text;
        writer().cancel();
    };
    writer().ZAP_STACK("NEW", 1, 0, 3);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(writer().timer.isActive());
    EXPECT_FALSE(writer().running());
    EXPECT_TRUE(syx.isEmpty());
    EXPECT_TRUE(rec.sent().isEmpty()) << qPrintable(rec.sent().join('|'));
    EXPECT_EQ(results, (QList<Transfer::Result>{Transfer::Result::Cancelled}));
}

// An unset reference (255) is no bank 0 slot 0: nothing there is offered or
// written.
TEST_F(TimedWrite, AnUnsetReferenceWritesNothingIntoBankZero)
{
    const QByteArray bankZero = program(0, 0)->Data;
    {
        BankEdits::StackEditBuffer stack(0);
        for (const int offset : {64, 65, 96, 97})
            stack.setByte(offset, 255);
    }
    writer().ZAP_STACK("NEW", 1, 1, 4);
    run([](int layer) { return named(quint8(layer + 7), layer == 0 ? "L" : "U"); });
    for (const QString &text : asked)
        EXPECT_FALSE(text.startsWith("Save")) << qPrintable(text);
    EXPECT_TRUE(programWrites().isEmpty());
    EXPECT_EQ(program(0, 0)->Data, bankZero);
}

TEST_F(TimedWrite, NoToBothStoresOnlyTheStackAndAPlusTargetHasNoSlotText)
{
    answer = false;
    writer().ZAP_STACK("NEW", 1, 1, 9); // split bank 1 is a plus bank
    run([](int layer) { return named(quint8(layer + 5), layer == 0 ? "L" : "U"); });
    EXPECT_EQ(asked, (QStringList{"Save Lower Program:  L?", "Save Upper Program:  U?"}));
    EXPECT_TRUE(programWrites().isEmpty());
    EXPECT_TRUE(syx.contains(QByteArray::fromHex("F010580B0109F7")));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(writer().Tag, 13);
}

// The instrument keeps no stack of its factory banks: the run is refused as
// every write is, before any message, and the stack edit buffer keeps its
// name.
TEST_F(TimedWrite, AFactoryStackSlotIsRefusedBeforeAnythingIsSent)
{
    const QByteArray edit = ProgramSession::current().stackEdit(0)->Data;
    writer().ZAP_STACK("NEW", 1, 2, 9); // Factory Split
    run([](int layer) { return named(quint8(layer + 5), layer == 0 ? "L" : "U"); });
    EXPECT_EQ(asked, QStringList{"MSG Stacks can only be written into the user stack banks."});
    EXPECT_TRUE(syx.isEmpty());
    EXPECT_TRUE(rec.sent().isEmpty()) << qPrintable(rec.sent().join('|'));
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data, edit);
    EXPECT_EQ(results, (QList<Transfer::Result>{Transfer::Result::Failed}));
    EXPECT_FALSE(writer().running());
    EXPECT_EQ(closed, 0);
}

TEST_F(TimedWrite, AStartDuringARunBeginsAgainWithTheNewTarget)
{
    writer().ZAP_STACK("FIRST", 1, 0, 1);
    writer().Event_Action(); // 85: the lower program is requested
    writer().ZAP_STACK("SECOND", 2, 0, 2);
    EXPECT_EQ(writer().Tag, 85);
    EXPECT_FALSE(writer().ER_PRG[0]);
    run([](int layer) { return named(quint8(layer + 5), layer == 0 ? "L" : "U"); });
    EXPECT_TRUE(syx.contains(QByteArray::fromHex("F010580B0002F7")));
    EXPECT_FALSE(syx.contains(QByteArray::fromHex("F010580B0001F7")));
    EXPECT_EQ(closed, 1);
}

TEST_F(TimedWrite, ACancelledRunAsksNothingMore)
{
    writer().ZAP_STACK("NEW", 1, 0, 4);
    for (int k = 0; k < 6; ++k) // up to the store, then the lower question is due
        writer().Event_Action();
    EXPECT_EQ(writer().Tag, 727);
    writer().Event_Action();
    writer().cancel();
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_FALSE(writer().timer.isActive());
    EXPECT_EQ(results, (QList<Transfer::Result>{Transfer::Result::Cancelled}));
    EXPECT_EQ(closed, 0);
}

} // namespace
