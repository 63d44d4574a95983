#include "TransferFixture.h"

#include "base/SendRefusal.h"
#include "midi/SendRefusals.h"
#include "model/ModelSend.h"
#include "model/ModuleNew.h"
#include "model/ParamAccess.h"
#include "model/ProgramActs.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"

#include <QTest>

#include <functional>

namespace
{

// The user program slot and the user double stack slot the writes store into.
constexpr int ProgramBank = 2;
constexpr int StackBank = 0;
constexpr int Slot = 5;

VAV_Program editProgram()
{
    VAV_Program program;
    program.CopyFrom(*ProgramSession::current().programEdit(0));
    return program;
}

STK_Program editStack()
{
    STK_Program stack(newStackModule::getSM());
    stack.CopyFrom(*ProgramSession::current().stackEdit(int(newStackModule::getSM())));
    return stack;
}

// What the instrument receives as the whole stack edit buffer for stack.
QByteArray wholeStackOf(const STK_Program &stack)
{
    STK_Program sent(newStackModule::getSM());
    sent.CopyFrom(stack);
    return StackActs::make_EDIT_Data(ProgramSession::current(), sent, VAV_Mode_Module::is_SPLIT(),
                                     VAV_Mode_Module::is_PLUS());
}

// A Write of what the editor shows through the store command, as the write
// windows run it: the bytes the port got, and the whole edit buffer that
// goes first when the instrument lacks an edit.
struct Written {
    QList<QByteArray> sent;
    QByteArray whole;
};

} // namespace

// The editor, its output open on a port that can take nothing in as a MIDI
// server that hangs does, the user's boxes recorded.
struct RefusedEditTest : TransferTest {
    void SetUp() override
    {
        TransferTest::SetUp();
        ModelHooks::hooks().undoAddData = [](const QString &) {};
        ModelHooks::hooks().undoResetTotal = [] {};
    }

    // The boxes once every deferred word has been told.
    QStringList told()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return Dialogs::stepsWaiting() == 0; }, 5000));
        return boxes;
    }

    Written write(bool stack)
    {
        port->sent.clear();
        Written w;
        if (stack) {
            STK_Program named = editStack();
            StackActs::WriteSaveEB_Stack(named, QStringLiteral("Kept"), 3, StackBank, Slot);
            w.whole = wholeStackOf(named);
        } else {
            VAV_Program named = editProgram();
            ProgramActs::WriteSaveEB_Program(named, QStringLiteral("Kept"), 3, ProgramBank, Slot, 0);
            w.whole = ModelSend::Format_VAV_Program_Edit(named.Data);
        }
        w.sent = port->sent;
        return w;
    }
};

// Every sender of edits whose caller drops the answer, and the two that tell
// their own refusal: an edit the port refused is known, told once however
// many messages it took, and the next Write sends the whole edit buffer before
// its store command; one that left changes nothing of the Write.
TEST_F(RefusedEditTest, ARefusedEditIsToldOnceAndTheNextWriteSendsTheWholeEditBufferFirst)
{
    const QString byItself = SendRefusals::stallText();
    const QString byCaller = SendRefusals::takesNothingIn();
    struct Row {
        const char *what;
        bool stack;
        std::function<void()> edit;
        QString told;
    } rows[] = {
        {"a turned knob (NRPN)", false, [] { ModuleNew::SendParamChange(0, 20, 0, 20, 33, false); },
         byItself},
        {"Send_NRPN", false, [] { ModelSend::Send_NRPN(40, 7); }, byItself},
        {"Send_Edit", false,
         [] {
             VAV_Program p = editProgram();
             p.setByte(21, 9);
             ProgramActs::Send_Edit(p, QStringLiteral("Knob"));
         },
         byItself},
        {"Send_UNDO", false,
         [] {
             VAV_Program p = editProgram();
             QByteArray block = p.Data;
             block[22] = char(11);
             ProgramActs::Send_UNDO(p, block);
         },
         byItself},
        {"Send_Edit_Program, heard only", false,
         [] { ProgramActs::Send_Edit_Program(ProgramSession::current(), 0, editProgram(), false); },
         byItself},
        {"Send_Edit_Program into the edit buffer", false,
         [] { ProgramActs::Send_Edit_Program(ProgramSession::current(), 0, editProgram(), true); }, byCaller},
        {"program Send_NameCat", false, [] { ProgramActs::Send_NameCat(editProgram()); }, byItself},
        {"a turned stack knob (NRPN)", true, [] { ModuleNew::SendStackParChange(0, 10, 0, 1034, 5, false); },
         byItself},
        {"Send_Edit_DATA, heard only", true,
         [] { StackActs::Send_Edit_DATA(ProgramSession::current(), editStack(), false); }, byItself},
        {"Send_Edit_DATA into the edit buffer", true,
         [] { StackActs::Send_Edit_DATA(ProgramSession::current(), editStack(), true); }, byCaller},
        {"stack Send_NameCat", true, [] { StackActs::Send_NameCat(editStack()); }, byItself},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        VAV_Mode_Module::Change_Edit_SD(row.stack ? 2 : 0, false);
        boxes.clear();
        port->stalled = false;

        // An edit that left: the Write sends its name and store command, as
        // it always has.
        row.edit();
        EXPECT_FALSE(ModelSend::hooks().editsLacking());
        const Written clean = write(row.stack);
        ASSERT_GT(clean.sent.size(), 2);
        EXPECT_NE(clean.sent.first(), clean.whole);
        EXPECT_EQ(clean.sent.at(clean.sent.size() - 2),
                  row.stack ? SysexMessage::stackStore(StackBank, Slot)
                            : SysexMessage::programStore(ProgramBank, Slot, 0));
        EXPECT_TRUE(told().isEmpty());

        // The same edit, twice, while the MIDI system takes nothing in.
        port->stalled = true;
        row.edit();
        row.edit();
        EXPECT_TRUE(ModelSend::hooks().editsLacking());
        // A command that tells its own refusal tells it each time it is
        // given; the rest is told once for the stall.
        const QStringList once =
            row.told == byCaller ? QStringList{byCaller, byCaller} : QStringList{row.told};
        EXPECT_EQ(told(), once);

        // Going again, the Write sends the whole edit buffer first: the store
        // command stores what the editor shows.
        port->stalled = false;
        const Written caughtUp = write(row.stack);
        EXPECT_EQ(caughtUp.sent, QList<QByteArray>{caughtUp.whole} + clean.sent);
        EXPECT_FALSE(ModelSend::hooks().editsLacking());
        // Once, not for every Write after.
        EXPECT_EQ(write(row.stack).sent, clean.sent);
        EXPECT_EQ(told(), once);
    }
}

// The Write Program of the menus asks the instrument for its edit buffer and
// writes what it answers. After a refused knob the instrument's buffer lacks
// the change: the editor's own goes first, so that the answer, the dialog and
// the write hold what the panel showed.
TEST_F(RefusedEditTest, TheWriteRequestAfterARefusedKnobIsAnsweredWithWhatThePanelShows)
{
    port->openInput(MidiInputRole::In, 0);
    // The instrument: its edit buffer takes the whole edit buffers it gets
    // (it has the editor's at the start) and answers the request with it.
    QByteArray instrument = ProgramSession::current().programEdit(0)->Data;
    port->answer = [&instrument](const QByteArray &m) {
        if (m.size() == SysexMessage::ProgramEditDumpLength &&
            quint8(m.at(3)) == SysexMessage::ProgramEditDump)
            instrument = ZUR_Zip::UnPackData(m);
        if (m == SysexMessage::programEditRequest())
            return SysexMessage::programEditDump(instrument);
        return QByteArray();
    };
    SysexHooks::hooks().showWriteProgram = [] {};
    const qint64 before = quint8(ProgramSession::current().programEdit(0)->byteAt(20));
    const qint64 turned =
        before == ParamAccess::byteMax(20) ? ParamAccess::byteMin(20) : ParamAccess::byteMax(20);

    port->stalled = true;
    ModuleNew::SendParamChange(0, 20, 0, 20, turned, false);
    port->stalled = false;
    port->sent.clear();
    ZUR_MIDI_Module::req_DUMP_toWRITE();
    ASSERT_EQ(port->sent.size(), 2);
    EXPECT_EQ(port->sent.at(1), SysexMessage::programEditRequest());
    EXPECT_EQ(quint8(ProgramSession::current().programEdit(0)->byteAt(20)), turned);
    EXPECT_FALSE(ZUR_MIDI_Module::waitingForDump());

    // The stack edit buffer likewise, before the stack's request.
    VAV_Mode_Module::Change_Edit_SD(2, false);
    port->stalled = true;
    ModuleNew::SendStackParChange(0, 10, 0, 1034, 5, false);
    port->stalled = false;
    port->sent.clear();
    ZUR_MIDI_Module::BUFFER_REQUEST();
    EXPECT_EQ(port->sent, (QList<QByteArray>{wholeStackOf(editStack()), SysexMessage::stackEditRequest()}));
    ZUR_MIDI_Module::takeWaiting();
    told();
}

// What a send that did not leave tells says what is true: the count only
// when something went, and in a stall that the connection is there.
TEST_F(RefusedEditTest, TheTextsOfARefusalSayWhatIsTrue)
{
    const QString check = QStringLiteral("Check connection.");
    port->sendsLeft = 0;
    EXPECT_FALSE(MIDI_Port_Module::MIDIActionOutCC(0xB0, 7, 100));
    EXPECT_EQ(SendRefusal::stopped(0, 16), QStringLiteral("Nothing was sent. ") + check);
    EXPECT_EQ(SendRefusal::stopped(3, 16),
              QStringLiteral("Sending stopped after 3 of 16 messages: the rest could not be sent. ") + check);

    port->sendsLeft = -1;
    port->stalled = true;
    EXPECT_FALSE(MIDI_Port_Module::MIDIActionOutCC(0xB0, 7, 100));
    EXPECT_EQ(SendRefusal::stopped(0, 16),
              QStringLiteral("Nothing was sent. ") + SendRefusals::takesNothingIn());
    // The caller told it: the stall is not told a second time.
    EXPECT_TRUE(told().isEmpty());

    // A message that leaves ends the stall: the next refusal is a port's.
    port->stalled = false;
    EXPECT_TRUE(MIDI_Port_Module::MIDIActionOutCC(0xB0, 7, 100));
    port->failSends = true;
    EXPECT_FALSE(MIDI_Port_Module::MIDIActionOutCC(0xB0, 7, 100));
    EXPECT_EQ(SendRefusal::reason(), check);
    EXPECT_TRUE(told().isEmpty());

    // A stall nobody told is told by itself, once; one that ends and comes
    // again is told again.
    port->failSends = false;
    port->stalled = true;
    EXPECT_FALSE(MIDI_Port_Module::MIDIActionOutCC(0xB0, 7, 100));
    EXPECT_FALSE(MIDI_Port_Module::MIDIActionOutCC(0xB0, 7, 101));
    EXPECT_EQ(told(), QStringList{SendRefusals::stallText()});
    EXPECT_FALSE(MIDI_Port_Module::MIDIActionOutCC(0xB0, 7, 102));
    EXPECT_EQ(told(), QStringList{SendRefusals::stallText()});
    port->stalled = false;
    EXPECT_TRUE(MIDI_Port_Module::MIDIActionOutCC(0xB0, 7, 100));
    port->stalled = true;
    EXPECT_FALSE(MIDI_Port_Module::MIDIActionOutCC(0xB0, 7, 100));
    EXPECT_EQ(told(), QStringList(2, SendRefusals::stallText()));
}
