#include "SysexFixture.h"
#include "common/BankEdits.h"

#include <QCoreApplication>

#include "common/LogCapture.h"
#include "model/ParamAccess.h"
#include "model/ProgramSession.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexSession.h"

using namespace SysexMessage;

namespace
{

// A message of this instrument with the given command and total length.
QByteArray framed(quint8 command, int length)
{
    QByteArray m(length, '\0');
    m.replace(0, 4, QByteArray::fromHex("F01058") + char(command));
    m[length - 1] = char(0xF7);
    return m;
}

enum class Route { ProgramBank, ProgramEdit, StackBank, StackEdit, Global, Identity, Unknown, Nothing };

} // namespace

// Where each message ends up, judged by what changed.
TEST_F(SysexTest, DispatcherRoutesEachMessageToOneHandler)
{
    const QByteArray image = testImage(9, 9);
    const QByteArray split = testStack(2, 0, 7);
    QByteArray foreignDump = programDump(2, 4, image);
    foreignDump[1] = 0x11; // another manufacturer, same length and command
    QByteArray unterminated = programDump(2, 4, image);
    unterminated[598] = 0x00;
    QByteArray moduleDump = programDump(2, 4, image);
    moduleDump[2] = 0x59; // the desktop module's family byte
    QByteArray moduleEditDump = programEditDump(image);
    moduleEditDump[2] = 0x59;
    QByteArray otherFamily = programDump(2, 4, image);
    otherFamily[2] = 0x5A;
    QByteArray universal02(599, '\0');
    universal02.replace(0, 4, hex("F07F7F02"));
    universal02[598] = char(0xF7);

    struct Case {
        const char *what;
        QByteArray message;
        Route route;
    } cases[] = {
        {"program dump", programDump(2, 4, image), Route::ProgramBank},
        {"program edit dump", programEditDump(image), Route::ProgramEdit},
        {"stack dump", stackDump(0, 7, split), Route::StackBank},
        {"stack-plus dump", stackPlusDump(1, 7, 12, split, image, image), Route::StackBank},
        {"stack edit dump", stackEditDump(split), Route::StackEdit},
        {"stack-plus edit dump", stackPlusEditDump(split, image, image), Route::StackEdit},
        {"the module's program dump", moduleDump, Route::ProgramBank},
        {"the module's program edit dump", moduleEditDump, Route::ProgramEdit},
        {"global dump", framed(GlobalDump, 40), Route::Global},
        {"identity reply", hex("F07E7F060210580000000201000000F7"), Route::Identity},
        {"request echoed back", hex("F0105806F7"), Route::Unknown},
        {"group message", framed(ProgramGroup, 4765), Route::Unknown},
        {"another manufacturer's dump", foreignDump, Route::Unknown},
        {"another family's dump", otherFamily, Route::Unknown},
        {"dump without its final F7", unterminated, Route::Unknown},
        {"universal message with byte 3 = 02", universal02, Route::Unknown},
        {"too short to have a command", hex("F0F7"), Route::Unknown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const QByteArray bankBefore = programData(2, 4);
        const QByteArray editBefore = ProgramSession::current().programEdit(0)->Data;
        const QByteArray stackBefore = stackData(true, 0, 7) + stackData(true, 1, 7);
        const QByteArray stackEditBefore = ProgramSession::current().stackEdit(0)->Data;

        Rec_Midi_Module::MIDIExclRec(c.message);

        Route got = Route::Nothing;
        if (!unknown.isEmpty())
            got = Route::Unknown;
        else if (!deviceStatus.isEmpty())
            got = Route::Identity;
        else if (!globalDumps.isEmpty())
            got = Route::Global;
        else if (programData(2, 4) != bankBefore)
            got = Route::ProgramBank;
        else if (stackData(true, 0, 7) + stackData(true, 1, 7) != stackBefore)
            got = Route::StackBank;
        else if (ProgramSession::current().stackEdit(0)->Data != stackEditBefore)
            got = Route::StackEdit;
        else if (ProgramSession::current().programEdit(0)->Data != editBefore)
            got = Route::ProgramEdit;
        EXPECT_EQ(int(got), int(c.route));
        EXPECT_FALSE(ProgramSession::current().filling());
    }
}

// Every dump the instrument sends answers a request that armed the on-line
// check, stack dumps included, so each puts the instrument on line.
TEST_F(SysexTest, EveryDumpFromTheInstrumentPutsItOnLine)
{
    const QByteArray image = testImage(1, 1);
    const QByteArray split = testStack(2, 0, 1);
    struct Case {
        QByteArray message;
        bool online;
    } cases[] = {
        {programDump(0, 1, image), true}, {programEditDump(image), true},
        {framed(GlobalDump, 20), true},   {stackDump(0, 1, split), true},
        {stackEditDump(split), true},     {stackPlusEditDump(split, image, image), true},
    };
    for (const Case &c : cases) {
        SysexSession::current().LINE_ON = false;
        onLine.clear();
        Rec_Midi_Module::MIDIExclRec(c.message);
        EXPECT_EQ(SysexSession::current().LINE_ON, c.online) << c.message.size();
        EXPECT_EQ(onLine.size(), c.online ? 1 : 0);
    }
}

TEST_F(SysexTest, GlobalDumpRunsWithFillFlagSetAndStoresAtMost101Values)
{
    Rec_Midi_Module::MIDIExclRec(framed(GlobalDump, 40));
    ASSERT_EQ(globalDumps.size(), 1);
    EXPECT_EQ(globalDumps[0].size(), 40);
    EXPECT_TRUE(gonotDuringHandler);
    EXPECT_FALSE(ProgramSession::current().filling());

    Rec_Midi_Module::MIDIExclRec(framed(GlobalDump, 300));
    ASSERT_EQ(globalDumps.size(), 2);
    EXPECT_EQ(globalDumps[1].size() - 5, GlobalValueCount);
}

TEST_F(SysexTest, IdentityReplyLeavesTheFillFlagAlone)
{
    const ProgramSession::FillGuard outer;
    Rec_Midi_Module::MIDIExclRec(hex("F07E7F06021059000000010C0000F7"));
    EXPECT_TRUE(ProgramSession::current().filling());
    EXPECT_EQ(deviceStatus, QStringLiteral(" VA-Z8 Module :  OS version: 1.12"));
}

// Replies of 15 bytes or less are shown; any other wrong length vanishes.
TEST_F(SysexTest, ShortRepliesAreShownAndWrongLengthsDropped)
{
    struct Case {
        QByteArray message;
        QString box;    // empty: nothing shown
        QString logged; // why a dropped dump was refused; empty: nothing logged
    } cases[] = {
        {hex("F010580300F7"), "PROGRAM EDIT BUFFER DUMP len:( 6) F0 10 58 3 0 F7", ""},
        {framed(ProgramEditDump, 16), "", "program edit-buffer dump of 16 bytes refused: not 597 bytes long"},
        {framed(ProgramEditDump, 600), "",
         "program edit-buffer dump of 600 bytes refused: not 597 bytes long"},
        {framed(ProgramDump, 15), "PROGRAM EDIT BUFFER DUMP len:( 15) F0 10 58 2 0 0 0 0 0 0 0 0 0 0 F7", ""},
        {framed(ProgramDump, 16), "", "program dump of 16 bytes refused: not 599 bytes long"},
        {framed(ProgramDump, 598), "", "program dump of 598 bytes refused: not 599 bytes long"},
        {hex("F01058070A0BF7"), "STACK EDIT BUFFER DUMP len:( 7) F0 10 58 7 A B F7", ""},
        {framed(StackDump, 157), "", "stack dump of 157 bytes refused: neither 159 nor 1349 bytes long"},
        {hex("F010580800F7"), "STACK EDIT BUFFER DUMP len:( 6) F0 10 58 8 0 F7", ""},
        {framed(StackEditDump, 159), "",
         "stack edit-buffer dump of 159 bytes refused: neither 157 nor 1341 bytes long"},
    };
    for (const Case &c : cases) {
        boxes.clear();
        const QByteArray edit = ProgramSession::current().programEdit(0)->Data;
        const QByteArray bank = programData(0, 0);
        LogCapture log;
        Rec_Midi_Module::MIDIExclRec(c.message);
        EXPECT_EQ(log.of("vaz8.sysex"), c.logged.isEmpty() ? QStringList() : QStringList{c.logged});
        // The box is modal: it opens after the MIDI input has been handled.
        EXPECT_TRUE(boxes.isEmpty()) << c.message.size();
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes, c.box.isEmpty() ? QStringList() : QStringList{c.box}) << c.message.size();
        EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, edit);
        EXPECT_EQ(programData(0, 0), bank);
    }
}

TEST_F(SysexTest, StackDumpLengthDecidesOverTheCommandByte)
{
    const QByteArray split = testStack(2, 0, 3);
    QByteArray as0C = stackDump(0, 3, split);
    as0C[3] = 0x0C;
    Rec_Midi_Module::MIDIExclRec(as0C);
    EXPECT_EQ(stackData(true, 0, 3), carried(split));
}

TEST_F(SysexTest, ProgramEditDumpLandsInTheEditedLayerAndServesPendingActionsInOrder)
{
    ModeControls::setMode(1);
    ModeControls::setLayer(2); // upper layer of a split
    ASSERT_EQ(VAV_Mode_Module::CUR_LAYER(), 1);
    const QByteArray image = testImage(4, 4);
    ZUR_MIDI_Module::wait({.write = true, .save = true});
    Rec_Midi_Module::MIDIExclRec(programEditDump(image));
    EXPECT_EQ(ProgramSession::current().programEdit(1)->Data, image);
    EXPECT_NE(ProgramSession::current().programEdit(0)->Data, image);
    // The window and the save dialog open once the MIDI input has been handled.
    EXPECT_TRUE(actions.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(actions, (QStringList{"writeProgram", "saveProgram 597"}));
    // The request that waited is over: its time-out has nothing to tell.
    EXPECT_FALSE(ZUR_MIDI_Module::waiting().any());
    EXPECT_FALSE(ZUR_MIDI_Module::waitingForDump());

    actions.clear();
    ZUR_MIDI_Module::wait({.library = true, .phantom = true, .copy = true});
    Rec_Midi_Module::MIDIExclRec(programEditDump(image));
    EXPECT_EQ(actions, (QStringList{"lib", "phantom", "copy 1"}));
}

// A program edit dump sent from a file fills the edit buffer as the file
// holds it, asks nothing, and names no slot: a Write afterwards proposes
// none, as for any sound from a file.
TEST_F(SysexTest, AProgramEditDumpSentFromAFileNamesNoSlot)
{
    ProgramSession &session = ProgramSession::current();
    ASSERT_TRUE(session.takeSlotIntoEdit(0, 2, 5, testImage(2, 5)));
    ASSERT_TRUE(session.editOrigin(0));
    const QByteArray image = testImage(4, 4);
    Rec_Midi_Module::takeSentProgramEdit(programEditDump(image));
    EXPECT_EQ(session.programEdit(0)->Data, image);
    EXPECT_FALSE(session.editOrigin(0));
    EXPECT_TRUE(actions.isEmpty());
}

TEST_F(SysexTest, StackEditDumpOnlyUsesUpThePhantomRequest)
{
    ZUR_MIDI_Module::wait({.phantom = true});
    const QByteArray dbl = testStack(3, 0, 0);
    Rec_Midi_Module::MIDIExclRec(stackEditDump(dbl));
    EXPECT_FALSE(ZUR_MIDI_Module::waiting().phantom);
    EXPECT_TRUE(actions.isEmpty());
    EXPECT_EQ(ProgramSession::current().stackEdit(1)->Data, carried(dbl));
    EXPECT_TRUE(VAV_Mode_Module::is_DOUBLE());
}

// A stack edit buffer that arrives is announced once, however it came:
// the panel repaints it once, whichever way the message took.
TEST_F(SysexTest, AReceivedStackEditBufferIsAnnouncedOnce)
{
    const struct {
        const char *what;
        QByteArray message;
    } cases[] = {
        {"a split stack", stackEditDump(testStack(2, 1, 0))},
        {"a double stack", stackEditDump(testStack(3, 0, 0))},
        {"a split stack with its programs",
         stackPlusEditDump(testStack(2, 1, 0), testImage(12, 0), testImage(13, 0))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int announced = 0;
        QObject receiver;
        QObject::connect(&ModelEvents::instance(), &ModelEvents::editBufferChanged, &receiver,
                         [&announced](int layer) { announced += layer == ModelEvents::LayerStack ? 1 : 0; });
        Rec_Midi_Module::MIDIExclRec(c.message);
        EXPECT_EQ(announced, 1);
    }
}

TEST_F(SysexTest, StackPlusEditDumpLoadsStackAndBothProgramEditBuffers)
{
    const QByteArray split = testStack(2, 1, 0);
    const QByteArray lower = testImage(12, 0);
    const QByteArray upper = testImage(13, 0);
    ZUR_MIDI_Module::wait({.write = true, .save = true});
    Rec_Midi_Module::MIDIExclRec(stackPlusEditDump(split, lower, upper));
    // The record is the first 150 unpacked bytes; only 0..132 are the stack's.
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data.left(133), split.left(133));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, lower);
    EXPECT_EQ(ProgramSession::current().programEdit(1)->Data, upper);
    EXPECT_TRUE(actions.isEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(actions, (QStringList{"writeStack", "saveStack"}));
}

TEST_F(SysexTest, ProgramDumpOutsideAReceiveSelectsShowsAndRefreshesItsOwnBank)
{
    ProgramSession::current().Cur_SBn[0] = 0;
    ProgramSession::current().Cur_SPr[0] = 0;
    const QByteArray image = testImage(3, 9);
    Rec_Midi_Module::MIDIExclRec(programDump(3, 9, image));
    EXPECT_EQ(programData(3, 9), image);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, image);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 3);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 9);
    // The lists of the bank that changed, not of the bank shown before.
    EXPECT_EQ(refreshed, QList<qint64>{3});

    // The same slot again with equal data refreshes no list.
    refreshed.clear();
    Rec_Midi_Module::MIDIExclRec(programDump(3, 9, image));
    EXPECT_TRUE(refreshed.isEmpty());
}

// A dump of the slot the layer already shows still replaces its edit buffer
// (edits made since are gone), so the panel is told as for any edit-buffer
// change and shows the values that arrived.
TEST_F(SysexTest, ProgramDumpOfTheShownSlotAnnouncesTheEditBuffer)
{
    Rec_Midi_Module::MIDIExclRec(programDump(3, 9, testImage(3, 9)));
    // An edit on the panel since (the filter cutoff, whose range holds both values).
    BankEdits::ProgramEditBuffer(0).setByte(22, 77);
    ParamAccess::storeValue(22, 77);
    QList<int> announced;
    QObject::connect(&ModelEvents::instance(), &ModelEvents::editBufferChanged, listener.get(),
                     [&announced](int layer) { announced.append(layer); });
    Rec_Midi_Module::MIDIExclRec(programDump(3, 9, testImage(3, 9)));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, testImage(3, 9));
    EXPECT_EQ(announced, QList<int>{ModelEvents::LayerA});
    EXPECT_EQ(ParamAccess::value(22), quint8(testImage(3, 9).at(22)));
}

TEST_F(SysexTest, ProgramDumpOfAFactoryBankOutsideAReceiveIsDropped)
{
    const QByteArray before = programData(6, 0);
    Rec_Midi_Module::MIDIExclRec(programDump(6, 0, testImage(6, 0)));
    EXPECT_EQ(programData(6, 0), before);
}

TEST_F(SysexTest, BankAndSlotOutsideTheTablesChangeNothing)
{
    const QByteArray image = testImage(1, 1);
    const QByteArray split = testStack(2, 1, 1);
    SysexSession::current().Receive_ON = true;
    MidiSession::current().Receive_TYPE = 33;
    LogCapture log;
    for (const QByteArray &m :
         {programDump(25, 0, image), programDump(0, 0x7F + 1, image), stackDump(4, 0, split),
          stackDump(6, 0, testStack(3, 6, 0)), stackPlusDump(0x40, 1, 12, split, image, image)}) {
        Rec_Midi_Module::MIDIExclRec(m);
    }
    // Each dump says where it wanted to go.
    EXPECT_EQ(
        log.of("vaz8.sysex"),
        (QStringList{"program dump of 599 bytes refused: bank 25 slot 0 is no place of the banks",
                     "program dump of 599 bytes refused: bank 0 slot 128 is no place of the banks",
                     "stack dump of 159 bytes refused: bank 4 slot 0 is no place of the stack banks",
                     "stack dump of 159 bytes refused: bank 6 slot 0 is no place of the stack banks",
                     "stack dump of 1349 bytes refused: bank 64 slot 1 is no place of the stack banks"}));
    EXPECT_TRUE(refreshed.isEmpty());
    EXPECT_TRUE(stackRefreshed.isEmpty());
}

// Shift held for the command that asks for a dump offers that dump as a
// file; Shift held only while the dump comes in (a capital letter typed in
// another window) offers nothing. The offer is made once, by the answer.
TEST_F(SysexTest, ShiftHeldForTheRequestOffersItsDumpForSaving)
{
    QByteArray image = testImage(0, 5);
    image.replace(102, 20, QByteArray("Brass").leftJustified(20, ' '));
    const struct {
        const char *what;
        bool shiftAtRequest; // no request at all when the dump comes unasked
        bool asked;
        bool shiftAtDump;
        bool offered;
    } cases[] = {
        {"Shift held for the request", true, true, false, true},
        {"Shift held for the request and after", true, true, true, true},
        {"Shift pressed while the dump comes in", false, true, true, false},
        {"a dump nobody asked for, Shift held", false, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        actions.clear();
        blocked = false;
        if (c.asked) {
            shift = c.shiftAtRequest;
            ZUR_MIDI_Module::Dump_Request(programRequest(0, 5));
        }
        shift = c.shiftAtDump;
        Rec_Midi_Module::MIDIExclRec(programDump(0, 5, image));
        EXPECT_TRUE(actions.isEmpty()) << "nothing opens inside the MIDI input";
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(actions, c.offered ? QStringList{"saveRaw Brass (599)"} : QStringList());
        EXPECT_EQ(blocked, c.offered);

        // The request's Shift is spent on its answer: a second dump is not offered.
        actions.clear();
        Rec_Midi_Module::MIDIExclRec(programDump(0, 5, image));
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(actions.isEmpty());
    }
}

TEST_F(SysexTest, StackDumpOutsideAReceiveLoadsTheStackEditBuffer)
{
    const QByteArray dbl = testStack(3, 2, 17);
    Rec_Midi_Module::MIDIExclRec(stackDump(2, 17, dbl));
    EXPECT_EQ(stackData(false, 2, 17), carried(dbl));
    EXPECT_EQ(ProgramSession::current().stackEdit(1)->Data, carried(dbl));
    // The stack lists are told which row changed.
    EXPECT_EQ(stackRefreshed, QList<qint64>{2});
}

// Received stacks take the one path of the stack-transfer object: a stack
// that arrives while one layer of a split is shown brings back the whole
// stack, and a stored stack tells the stack lists its kind, bank and slot.
TEST_F(SysexTest, AReceivedStackShowsTheWholeStackAndAnnouncesItsRow)
{
    QStringList rows;
    QObject::connect(&ModelEvents::instance(), &ModelEvents::stackBankChanged, listener.get(),
                     [&rows](int kind, int bank, int slot) {
                         rows << QStringLiteral("%1 %2 %3").arg(kind).arg(bank).arg(slot);
                     });
    VAV_Mode_Module::Change_Mode_SPLIT();
    VAV_Mode_Module::Change_Mode_LOWER();
    ASSERT_FALSE(VAV_Mode_Module::is_STACK());
    Rec_Midi_Module::MIDIExclRec(stackDump(1, 7, testStack(2, 1, 7)));
    EXPECT_TRUE(VAV_Mode_Module::is_SPLIT());
    EXPECT_TRUE(VAV_Mode_Module::is_STACK());
    EXPECT_EQ(rows, QStringList{QStringLiteral("%1 1 7").arg(ModelEvents::Split)});
    EXPECT_EQ(stackData(true, 1, 7), carried(testStack(2, 1, 7)));

    // An edit-buffer dump as well.
    VAV_Mode_Module::Change_Mode_UPPER();
    ASSERT_FALSE(VAV_Mode_Module::is_STACK());
    Rec_Midi_Module::MIDIExclRec(stackEditDump(testStack(2, 0, 0)));
    EXPECT_TRUE(VAV_Mode_Module::is_STACK());
    EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data, carried(testStack(2, 0, 0)));
}

TEST_F(SysexTest, StackDumpOfNeitherTypeLoadsNoEditBuffer)
{
    // The local stacks at that place differ from both edit buffers.
    putStack(true, 2, 17, testStack(2, 2, 17));
    putStack(false, 2, 17, testStack(3, 2, 17));
    for (int type : {0, 1, 4, 0x7F}) {
        const QByteArray split = ProgramSession::current().stackEdit(0)->Data;
        const QByteArray dbl = ProgramSession::current().stackEdit(1)->Data;
        const QByteArray stored = stackData(false, 2, 17) + stackData(true, 2, 17);
        Rec_Midi_Module::MIDIExclRec(stackDump(2, 17, testStack(type, 2, 17)));
        EXPECT_EQ(ProgramSession::current().stackEdit(0)->Data, split) << type;
        EXPECT_EQ(ProgramSession::current().stackEdit(1)->Data, dbl) << type;
        EXPECT_EQ(stackData(false, 2, 17) + stackData(true, 2, 17), stored) << type;
    }
}

TEST_F(SysexTest, StackPlusDumpStoresTheProgramsInThePlusBanks)
{
    const QByteArray dbl = testStack(3, 4, 6);
    const QByteArray lower = testImage(18, 6);
    const QByteArray upper = testImage(19, 6);
    Rec_Midi_Module::MIDIExclRec(stackPlusDump(4, 6, 18, dbl, lower, upper));
    QByteArray expected = carried(dbl);
    expected[64] = 18;
    expected[65] = 6;
    expected[96] = 19;
    expected[97] = 6;
    EXPECT_EQ(stackData(false, 4, 6), expected);
    EXPECT_EQ(programData(18, 6), lower);
    EXPECT_EQ(programData(19, 6), upper);
}
