#include "TransferFixture.h"
#include "common/BankEdits.h"

#include "files/VAV_Class.h"
#include "library/Libraries.h"
#include "library/Rename.h"
#include "lists/Bank_Module.h"
#include "lists/ListsSession.h"
#include "lists/drag_Class_Prg.h"
#include "lists/drag_Class_Stk.h"
#include "model/ModelSend.h"
#include "model/Module_Plus.h"
#include "model/PopupMenus.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "phantom/PhantomClass.h"
#include "search/ui/ModPopMenus.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/PATCH_Class.h"
#include "stacks/TimerWriteStackClass.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"
#include "transfer/GroupTransmit.h"
#include "transfer/ProgramWrite.h"
#include "transfer/StackPatchWrite.h"
#include "transfer/ui/M_GrpTRN.h"
#include "transfer/ui/PstLoader.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/SyxWin.h"
#include "transfer/ui/WinPatchSend.h"
#include "transfer/ui/WinSend.h"
#include "transfer/ui/WinStackSend.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace
{

// Everything of the editor's copy of the instrument that a send could
// change: the program banks, both kinds of stack banks and the edit buffers.
QList<QByteArray> editorState()
{
    QList<QByteArray> state;
    for (const auto &bank : ProgramSession::current().programBanks())
        for (const auto &program : bank)
            state << (program ? program->Data : QByteArray("none"));
    for (const bool split : {true, false})
        for (const auto &bank : ProgramSession::current().stackBanks(split))
            for (const auto &stack : bank)
                state << (stack ? stack->Data : QByteArray("none"));
    for (const auto *edit :
         {ProgramSession::current().programEdit(0), ProgramSession::current().programEdit(1)})
        state << (edit ? edit->Data : QByteArray("none"));
    for (const auto *edit : {ProgramSession::current().stackEdit(0), ProgramSession::current().stackEdit(1)})
        state << (edit ? edit->Data : QByteArray("none"));
    return state;
}

// Small SysEx files of one edit-buffer or global dump, as a file of fewer
// than 2,000 bytes is sent, with the question each asks.
struct SmallFile {
    const char *what;
    QByteArray content;
    QString question;
};

QList<SmallFile> smallFiles()
{
    STK_Program stack(0);
    stack.Data.replace(STK_Program::NameOffset, STK_Program::NameLength,
                       QByteArray("From File").leftJustified(20, ' '));
    QByteArray global(40, '\x01');
    global.replace(0, 4, QByteArray::fromHex("F010580F"));
    global[39] = char(0xF7);
    return {
        {"program edit buffer", SysexMessage::programEditDump(namedImage("From File", 3, 40)),
         QStringLiteral("Send Program Edit Buffer to VA-Z8?")},
        {"stack edit buffer", SysexMessage::stackEditDump(stack.Data),
         QStringLiteral("Send Stack Edit Buffer to VA-Z8?")},
        {"global settings", global, QStringLiteral("Send Global Settings to VA-Z8?")},
    };
}

QList<QByteArray> images(int count)
{
    QList<QByteArray> out;
    for (int k = 0; k < count; ++k)
        out << namedImage("Sent " + QByteArray::number(k), 5, 70 + k);
    return out;
}

// A double stack file as the editor saves one from the stack edit buffer;
// the plus form carries the stack's own two programs.
QByteArray doubleStackFile(const QString &name, bool plus)
{
    STK_Program stack(1);
    stack.SetNameA(name);
    return plus ? Module_Plus::PACK_EDIT_STACK(false, true, stack.Data, namedImage("File lower", 3, 900),
                                               namedImage("File upper", 4, 901))
                : Module_Plus::PACK_EDIT_STACK(false, false, stack.Data, QByteArray(), QByteArray());
}

} // namespace

// The editor with its output port closed (the MIDI system is there, the
// instrument's port is not open).
struct NoOutputSendTest : TransferTest {
    // Where the wiring finds the phantom store; none unless a test opens one.
    std::shared_ptr<PhantomClass> phantoms;

    void SetUp() override
    {
        TransferTest::SetUp();
        SysexWindows::install(phantoms);
        for (int b = 0; b < 6; ++b)
            for (int s = 0; s < 128; ++s)
                putProgram(b, s, namedImage("Editor " + QByteArray::number(s), 1, b * 128 + s));
        // The Double+ slot the stack writes aim at holds a stack of its own,
        // not the initial one.
        BankEdits::changeStack(false, 1, 5,
                               [&](STK_Program &r) { r.SetNameA(QStringLiteral("Editor stack")); });
        port->closeOutput();
    }
    void TearDown() override
    {
        WinSend::destroyInstance();
        WinStackSend::destroyInstance();
        WinPatchSend::destroyInstance();
        PstLoader::destroyInstance();
        SyxWin::destroyInstance();
        TransferTest::TearDown();
        phantoms.reset();
    }
};

// The output closes while a send window is open: its start says so, sends
// nothing and changes nothing, and the box stays for another try.
TEST_F(NoOutputSendTest, AnOutputLostBeforeStartIsFoundWhenTheSendStarts)
{
    port->openOutput(0);
    ASSERT_TRUE(WinSend::writePrograms(1, {3, 4}, images(2), "A", "B"));
    port->closeOutput();
    const QList<QByteArray> before = editorState();
    QTest::mouseClick(WinSend::instance().PushOK, Qt::LeftButton);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")});
    EXPECT_TRUE(editorState() == before);
    EXPECT_TRUE(WinSend::exists());

    // The transfers themselves decide it at their start, whoever starts them.
    STK_Program stack(0);
    StackPatchWrite write(true, 0, 7, stack);
    Transfer::Result result = Transfer::Result::Done;
    QObject::connect(&write, &Transfer::finished, [&](Transfer::Result r) { result = r; });
    write.start();
    EXPECT_EQ(result, Transfer::Result::Failed);
    EXPECT_EQ(write.sent(), 0);
    EXPECT_TRUE(editorState() == before);
}

// A send whose port fails midway stops there and says so; the editor's copy
// holds exactly what went out.
TEST_F(NoOutputSendTest, ASendThatFailsMidwayStopsAndTheEditorHoldsWhatWentOut)
{
    port->openOutput(0);
    SysexSession::current().TimerSpoolPeriod = 1;

    // The group transmission: three groups leave, the fourth does not.
    auto collection = std::make_shared<SysexClass>();
    for (const QByteArray &group : ZZZZZ::FormatGroup_Arr_Program_Bank(4, 2))
        collection->additem(group);
    SysexSession::current().SysexC = collection;
    const QByteArray untouched = ProgramSession::current().programBanks()[2][24]->Data;
    GroupTransmit transmit;
    Transfer::Result result = Transfer::Result::Done;
    QObject::connect(&transmit, &Transfer::finished, [&](Transfer::Result r) { result = r; });
    QObject::connect(&transmit, &Transfer::progress, [&](int sent, int) { port->failSends = sent >= 3; });
    transmit.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !transmit.running(); }, 5000));
    EXPECT_EQ(result, Transfer::Result::Failed);
    EXPECT_EQ(sysex().size(), 3);
    EXPECT_EQ(ProgramSession::current().programBanks()[2][23]->Data,
              ProgramSession::current().programBanks()[4][23]->Data);
    EXPECT_EQ(ProgramSession::current().programBanks()[2][24]->Data, untouched);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 1000));
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("3 of 16"))) << qPrintable(boxes.last());

    // The program write queue: the first program leaves, the second does not.
    port->failSends = false;
    boxes.clear();
    port->sent.clear();
    const QByteArray second = ProgramSession::current().programBanks()[1][4]->Data;
    ASSERT_TRUE(WinSend::writePrograms(1, {3, 4, 5}, images(3), "A", "B"));
    WinSend &window = WinSend::instance();
    QTest::mouseClick(window.PushOK, Qt::LeftButton);
    port->failSends = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty(); }, 5000));
    EXPECT_EQ(sysex().size(), 1);
    EXPECT_EQ(ProgramSession::current().programBanks()[1][3]->Data, images(3)[0]);
    EXPECT_EQ(ProgramSession::current().programBanks()[1][4]->Data, second);
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("1 of 3"))) << qPrintable(boxes.last());
    EXPECT_TRUE(WinSend::exists());
    EXPECT_TRUE(window.Label_B->text().startsWith(QStringLiteral("1 of 3")))
        << qPrintable(window.Label_B->text());
}

// The stack writes store into the editor's copy only what left: a message
// the port refuses is told once and changes nothing; one that leaves puts
// into the editor's Double+ slot and its two programs what it carried.
TEST_F(NoOutputSendTest, AStackWriteStoresWhatLeftAndNothingWhenItsMessageFails)
{
    port->openOutput(0);
    VAV_Mode_Module::Change_Edit_SD(2, false);
    auto stack = [] { return newStackModule::stackAt(false, 1, 5); };
    auto program = [](int bank) { return ProgramSession::current().programBanks()[size_t(bank)][5]->Data; };
    VAV_Program initial;
    initial.INITIALIZE();
    struct Case {
        const char *what;
        std::function<void()> run;
        // What the editor holds once the message left.
        std::function<void()> check;
    } cases[] = {
        {"Stack Manager Bank Initialize", [] { NewStackFunModule::initializeStack(1, 5); },
         [&] {
             EXPECT_EQ(stack()->Data, STK_Program(1).Data);
             EXPECT_EQ(program(14), initial.Data);
             EXPECT_EQ(program(15), initial.Data);
         }},
        {"a plus stack file opened into a plus slot",
         [] {
             NewStackFunModule::Load_Stack_Plus_Single_File(doubleStackFile("From file", true), 1, 5, false);
         },
         [&] {
             EXPECT_EQ(stack()->trimName(), QStringLiteral("From file"));
             EXPECT_EQ(QList<qint64>({stack()->get_Bank_LOWER(), stack()->get_Program_LOWER(),
                                      stack()->get_Bank_UPPER(), stack()->get_Program_UPPER()}),
                       QList<qint64>({14, 5, 15, 5}));
             EXPECT_EQ(program(14), namedImage("File lower", 3, 900));
             EXPECT_EQ(program(15), namedImage("File upper", 4, 901));
         }},
        {"a stack's category from the menu",
         [this] {
             menuChoice = 9;
             Declaration_Module::PopCatMenu(QStringLiteral("STKBN"), 1, 5);
         },
         [&] { EXPECT_EQ(stack()->Cat(), 9); }},
        {"a stack's rename",
         [] {
             Rename::apply({"BNSTK", 1, 5, 11}, QStringLiteral("Renamed"));
         },
         [&] {
             EXPECT_EQ(stack()->trimName(), QStringLiteral("Renamed"));
             EXPECT_EQ(stack()->Cat(), 11);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The slot as the instrument last sent it: a stack of its own name
        // on the slot's programs of the two plus program banks.
        auto old = std::make_shared<STK_Program>(1);
        old->SetNameA(QStringLiteral("Before"));
        old->SetCat(2);
        old->setByte(STK_Program::LowerBankOffset, 14);
        old->setByte(STK_Program::LowerProgramOffset, 5);
        old->setByte(STK_Program::UpperBankOffset, 15);
        old->setByte(STK_Program::UpperProgramOffset, 5);
        BankEdits::setStack(false, 1, 5, old->Data);
        putProgram(14, 5, namedImage("Old lower", 1, 800));
        putProgram(15, 5, namedImage("Old upper", 1, 801));

        const QList<QByteArray> before = editorState();
        boxes.clear();
        port->failSends = true;
        c.run();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")});
        EXPECT_TRUE(editorState() == before);

        boxes.clear();
        port->failSends = false;
        port->sent.clear();
        c.run();
        QCoreApplication::processEvents();
        EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
        const QList<QByteArray> out = sysex();
        ASSERT_EQ(out.size(), 1);
        EXPECT_EQ(out[0], Module_Plus::PACK_ROM_STACK(false, stack()->Data, program(14), program(15), 1, 5));
        c.check();
    }
}

// A small SysEx file of an edit buffer or of the global settings: with no
// output it says "Check connection." before it asks anything; a send that
// fails says so after the question. Either way the editor's edit buffers and
// globals stay as they were, and they take the file's dump once it has left.
TEST_F(NoOutputSendTest, ASmallFileChangesTheEditorOnlyWhenItsDumpHasLeft)
{
    QList<QByteArray> globals;
    SysexHooks::hooks().mainDump = [&globals](const QByteArray &m) { globals << m; };
    for (const SmallFile &file : smallFiles()) {
        SCOPED_TRACE(file.what);
        port->closeOutput();
        const QList<QByteArray> before = editorState();
        boxes.clear();
        questions.clear();
        Rec_Midi_Module::Send_File_Sysex(file.content);
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")});
        EXPECT_TRUE(questions.isEmpty());

        port->openOutput(0);
        port->failSends = true;
        boxes.clear();
        Rec_Midi_Module::Send_File_Sysex(file.content);
        EXPECT_EQ(questions, QStringList{file.question});
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")});
        EXPECT_TRUE(editorState() == before);
        EXPECT_TRUE(globals.isEmpty());

        port->failSends = false;
        boxes.clear();
        Rec_Midi_Module::Send_File_Sysex(file.content);
        EXPECT_TRUE(boxes.isEmpty()) << qPrintable(boxes.join('|'));
        EXPECT_TRUE(sysex().contains(file.content));
        const bool global = quint8(file.content.at(3)) == SysexMessage::GlobalDump;
        EXPECT_EQ(globals.size(), global ? 1 : 0);
        EXPECT_EQ(editorState() != before, !global);
        globals.clear();
        port->sent.clear();
    }
}

// The timed Write Stack looked at its output when it started; should the
// output go before its store, the store says "Check connection." once and
// the run ends there: nothing more is asked or sent, and the stack edit
// buffer keeps its name.
TEST_F(NoOutputSendTest, ATimedStackWriteWhoseOutputGoesBeforeItsStoreEndsThere)
{
    struct Case {
        const char *what;
        std::function<void(LoopbackPortLayer &)> breakPort;
    } cases[] = {
        {"the output closed", [](LoopbackPortLayer &p) { p.closeOutput(); }},
        {"a store that fails", [](LoopbackPortLayer &p) { p.failSends = true; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        port->openOutput(0);
        port->failSends = false;
        VAV_Mode_Module::Change_Edit_SD(2, false);
        newStackModule::set_STK_B(1);
        TimerWriteStackClass writer;
        QList<Transfer::Result> results;
        QObject::connect(&writer, &Transfer::finished, &writer,
                         [&results](Transfer::Result r, const QString &) { results << r; });
        writer.ZAP_STACK(QStringLiteral("Written stack"), 3, 1, 5);
        // The steps before the store: the layers asked for, the mode back.
        for (int step = 0; step < 10 && writer.timer.isActive() && writer.Tag != 7; ++step) {
            writer.timer.stop();
            writer.Event_Action();
        }
        ASSERT_EQ(writer.Tag, 7);
        const QList<QByteArray> before = editorState();
        boxes.clear();
        questions.clear();
        c.breakPort(*port);
        port->sent.clear();
        for (int step = 0; step < 10 && writer.timer.isActive(); ++step) {
            writer.timer.stop();
            writer.Event_Action();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(boxes, QStringList{QStringLiteral("Check connection.")});
        EXPECT_TRUE(questions.isEmpty()) << qPrintable(questions.join('|'));
        EXPECT_TRUE(editorState() == before);
        EXPECT_TRUE(sysex().isEmpty());
        EXPECT_EQ(results, QList<Transfer::Result>{Transfer::Result::Failed});
        EXPECT_FALSE(writer.running());
    }
}
