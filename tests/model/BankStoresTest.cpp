#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>

#include "ModelRecorder.h"
#include "model/Cwk_STK_Cont.h"
#include "model/InitialProgram.h"
#include "model/ModelEvents.h"
#include "model/ParamAccess.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/Stack_Module.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

namespace
{

class BankStores : public ModelTest
{
  protected:
    BankStores() : ModelTest(true) {}
};

// Every store of the program session says which bank and slot it changed,
// once, so the lists repaint that row and the stored banks are written soon
// without any caller saying it; one refused outside the banks, or a sent
// stack in a bank the instrument does not keep, says nothing.
TEST_F(BankStores, EveryStoreSaysWhichBankAndSlotItChanged)
{
    ProgramSession &session = ProgramSession::current();
    const QByteArray program = VAV_Program().Data;
    const QByteArray stack = STK_Program(1).Data;
    using Written = ProgramSession::Written;
    struct Case {
        const char *what;
        std::function<bool()> store;
        // What is announced, if anything.
        QString said;
    } cases[] = {
        {"a sent program",
         [&] {
             return session.sendAndStore(SysexMessage::programDump(2, 7, program),
                                         {{Written::Program, 2, 7, program}});
         },
         "BANK 2 7"},
        {"a program of the editor's copy", [&] { return session.storeInEditorOnly(4, 0, program); },
         "BANK 4 0"},
        {"a whole program bank",
         [&] { return session.storeBankInEditorOnly(3, [](int) { return VAV_Program(); }); }, "BANK 3 -1"},
        {"a sent split stack",
         [&] {
             return session.sendAndStore(SysexMessage::stackDump(1, 9, stack),
                                         {{Written::SplitStack, 1, 9, stack}});
         },
         "STACKBANK 2 1 9"},
        {"a double stack of the editor's copy",
         [&] { return session.storeStackInEditorOnly(false, 2, 3, stack); }, "STACKBANK 3 2 3"},
        {"a whole double stack bank",
         [&] { return session.storeStackBankInEditorOnly(false, 5, [](int) { return STK_Program(1); }); },
         "STACKBANK 3 5 -1"},
        {"a sent stack into a factory stack bank",
         [&] {
             return session.sendAndStore(SysexMessage::stackDump(2, 9, stack),
                                         {{Written::SplitStack, 2, 9, stack}});
         },
         QString()},
        {"a sent program into a factory bank",
         [&] {
             return session.sendAndStore(SysexMessage::programDump(7, 9, program),
                                         {{Written::Program, 7, 9, program}});
         },
         QString()},
        {"a sent program into the generator's bank",
         [&] {
             return session.sendAndStore(SysexMessage::programDump(23, 9, program),
                                         {{Written::Program, 23, 9, program}});
         },
         QString()},
        {"a program outside the banks", [&] { return session.storeInEditorOnly(25, 0, program); }, QString()},
        {"a stack outside the banks", [&] { return session.storeStackInEditorOnly(true, 0, 128, stack); },
         QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        rec.clear();
        EXPECT_EQ(c.store(), !c.said.isEmpty());
        QStringList said = rec.only(QStringLiteral("BANK ")) + rec.only(QStringLiteral("STACKBANK "));
        EXPECT_EQ(said, c.said.isEmpty() ? QStringList() : QStringList{c.said});
    }
}

// The session's one refusal keeps every write to the slots the instrument
// keeps for the user: programs in the six user banks, and the layer
// programs of a user plus stack, which go only with their stack. Anything
// aimed at a factory bank, at the editor's own banks or at a plus stack's
// programs without the stack is refused with the words of its kind.
TEST_F(BankStores, AWriteIsRefusedWhereverItFillsASlotTheInstrumentDoesNotKeep)
{
    using Written = ProgramSession::Written;
    const QString programs = QStringLiteral("Programs can only be written into the user banks.");
    const QString stacks = QStringLiteral("Stacks can only be written into the user stack banks.");
    const auto program = [](qint64 bank, qint64 place) { return Written{Written::Program, bank, place, {}}; };
    const auto split = [](qint64 bank, qint64 place) {
        return Written{Written::SplitStack, bank, place, {}};
    };
    const auto dbl = [](qint64 bank, qint64 place) { return Written{Written::DoubleStack, bank, place, {}}; };
    struct Case {
        const char *what;
        QList<Written> writes;
        QString refused;
    } cases[] = {
        {"the first user bank", {program(0, 0)}, QString()},
        {"the last user bank", {program(5, 127)}, QString()},
        {"several user slots", {program(1, 5), program(3, 9)}, QString()},
        {"the first factory bank", {program(6, 0)}, programs},
        {"the last factory bank", {program(11, 127)}, programs},
        {"a user slot and a factory slot", {program(1, 5), program(7, 9)}, programs},
        {"the generator's bank", {program(23, 4)}, programs},
        {"no bank", {program(-1, 4)}, programs},
        {"a Split+ stack with its programs", {split(1, 9), program(12, 9), program(13, 9)}, QString()},
        {"a Double+ stack with its programs", {dbl(1, 9), program(14, 9), program(15, 9)}, QString()},
        {"a Split+ stack's program alone", {program(12, 9)}, programs},
        {"a Split+ stack's program with another slot's stack", {split(1, 8), program(12, 9)}, programs},
        {"a Double+ program with a Split+ stack", {split(1, 9), program(14, 9)}, programs},
        {"a Factory Split+ stack with its programs", {split(3, 9), program(16, 9), program(17, 9)}, stacks},
        {"a Factory Double+ stack's program alone", {program(18, 9)}, programs},
        {"a factory stack bank", {dbl(3, 0)}, stacks},
        {"nothing", {}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProgramSession::writeRefusal(c.writes).toStdString(), c.refused.toStdString());
    }
}

// Every operation that fills or changes a program edit buffer as a whole
// shows it in the parameter table and announces it once, for its layer: no
// caller has to show it or say it. The panels that redraw on the
// announcement still see the fill flag on, so nothing they set echoes to
// the instrument.
TEST_F(BankStores, EveryEditBufferOperationShowsItAndAnnouncesItOnce)
{
    ProgramSession &session = ProgramSession::current();
    QList<bool> filling;
    QObject listener;
    QObject::connect(&ModelEvents::instance(), &ModelEvents::editBufferChanged, &listener,
                     [&](int) { filling << session.filling(); });
    using Op = std::function<bool(const QByteArray &)>;
    struct Case {
        const char *what;
        int layer;
        Op op;
    } cases[] = {
        {"a slot chosen", 0, [&](const QByteArray &i) { return session.takeSlotIntoEdit(0, 2, 7, i); }},
        {"a slot loaded again", 1,
         [&](const QByteArray &i) { return session.reloadSlotIntoEdit(1, 2, 7, i); }},
        {"what the instrument's edit buffer holds", 0,
         [&](const QByteArray &i) { return session.takeReceivedEdit(0, i); }},
        {"a sound from no slot", 1, [&](const QByteArray &i) { return session.takeUnplacedEdit(1, i); }},
        {"a change as a whole", 0, [&](const QByteArray &i) { return session.changeEdit(0, i); }},
        {"a change sent", 1, [&](const QByteArray &i) { return session.sendChangedEdit(1, i); }},
        {"a change kept elsewhere", 0, [&](const QByteArray &i) { return session.changeEditKept(0, i); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 base = c.layer == 0 ? 0 : 512;
        QByteArray image = session.programEdit(c.layer)->Data;
        // A byte whose control has a range, set to a value it does not hold.
        qint64 k = 0;
        while (k < 140 && !(ParamAccess::exists(base + k) && ParamAccess::hasRange(base + k) &&
                            ParamAccess::byteMax(base + k) > ParamAccess::byteMin(base + k)))
            ++k;
        ASSERT_LT(k, 140);
        const qint64 target = quint8(image.at(k)) == ParamAccess::byteMax(base + k)
                                  ? ParamAccess::byteMin(base + k)
                                  : ParamAccess::byteMax(base + k);
        image[k] = char(target);
        rec.clear();
        filling.clear();
        EXPECT_TRUE(c.op(image));
        EXPECT_EQ(rec.only(QStringLiteral("EDIT ")), QStringList{QStringLiteral("EDIT %1").arg(c.layer)});
        EXPECT_EQ(filling, QList<bool>{true});
        EXPECT_FALSE(session.filling());
        EXPECT_EQ(ParamAccess::value(base + k), ParamAccess::limit(base + k, target));
    }
}

// The same for the stack edit buffers: every operation that changes one as
// a whole announces it once, and the stack panel shows it when the panel
// shows that mode; the other mode's buffer leaves the panel as it is.
TEST_F(BankStores, EveryStackEditBufferOperationShowsItAndAnnouncesItOnce)
{
    ProgramSession &session = ProgramSession::current();
    if (!Stack_Module::at(0))
        Stack_Module::make_STACK();
    const int shown = int(newStackModule::getSM());
    const int other = 1 - shown;
    // A byte whose control has a range.
    qint64 k = 0;
    while (k < STK_Program::ImageSize && !(Stack_Module::at(k) && Stack_Module::at(k)->CntType >= 0 &&
                                           Stack_Module::at(k)->Max > Stack_Module::at(k)->Min))
        ++k;
    ASSERT_LT(k, STK_Program::ImageSize);
    using Op = std::function<bool(const QByteArray &)>;
    struct Case {
        const char *what;
        int mode;
        Op op;
    } cases[] = {
        {"a stack taken into the shown mode's buffer", shown,
         [&](const QByteArray &i) { return session.takeStackIntoEdit(shown, i); }},
        {"a stack taken into the other mode's buffer", other,
         [&](const QByteArray &i) { return session.takeStackIntoEdit(other, i); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Cwk_STK_Cont *control = Stack_Module::at(k);
        const qint64 before = control->xValue;
        QByteArray image = session.stackEdit(c.mode)->Data;
        const qint64 target = before == control->Max ? control->Min : control->Max;
        image[k] = char(target);
        rec.clear();
        EXPECT_TRUE(c.op(image));
        EXPECT_EQ(rec.only(QStringLiteral("EDIT ")), QStringList{QStringLiteral("EDIT 2")});
        EXPECT_EQ(session.stackEdit(c.mode)->Data, image);
        EXPECT_EQ(control->xValue, c.mode == shown ? Stack_Module::limit(k, target) : before);
    }
}

// A start again in the same run makes the edit buffers anew over what they
// held: each holds the initial program, settled and from no slot, and each
// is shown and announced, so no panel goes on showing what they held.
TEST_F(BankStores, MakingTheEditBuffersAnewShowsAndAnnouncesEachOnce)
{
    ProgramSession &session = ProgramSession::current();
    QByteArray changed = session.programEdit(1)->Data;
    changed[102] = 'Q';
    ASSERT_TRUE(session.takeSlotIntoEdit(1, 2, 7, changed));
    ASSERT_TRUE(session.changeEdit(1, QByteArray(changed).replace(103, 1, "R")));
    ASSERT_TRUE(session.takeStackIntoEdit(1, QByteArray(STK_Program::ImageSize, char(3))));
    rec.clear();

    session.createEditBuffers();
    EXPECT_EQ(rec.only(QStringLiteral("EDIT ")),
              (QStringList{QStringLiteral("EDIT 0"), QStringLiteral("EDIT 2"), QStringLiteral("EDIT 1"),
                           QStringLiteral("EDIT 2")}));
    for (const int layer : {0, 1}) {
        SCOPED_TRACE(layer);
        EXPECT_EQ(session.programEdit(layer)->Data, InitialProgram::Basic_Program_VAV());
        EXPECT_EQ(session.programEdit(layer)->LAYER, layer);
        EXPECT_FALSE(session.editChanged(layer));
        EXPECT_FALSE(session.editOrigin(layer));
        EXPECT_EQ(session.stackEdit(layer)->Data, STK_Program(layer).Data);
    }
}

// A record handed out never changes under its holder: every store puts a
// new record in the slot, and the stack edit buffer is handed out as a
// record of its own, whatever changes the buffer after.
TEST_F(BankStores, ARecordHandedOutNeverChangesUnderItsHolder)
{
    ProgramSession &session = ProgramSession::current();
    using Written = ProgramSession::Written;
    VAV_Program otherProgram;
    otherProgram.INITIALIZE();
    otherProgram.SetNameA(QStringLiteral("Other"));
    const QByteArray program = otherProgram.Data;
    STK_Program otherStack(1);
    otherStack.SetNameA(QStringLiteral("Other"));
    const QByteArray stack = otherStack.Data;
    STK_Program otherSplit(0);
    otherSplit.SetNameA(QStringLiteral("Other"));
    const QByteArray split = otherSplit.Data;
    // A holder of a record and a look at its bytes.
    using Look = std::function<QByteArray()>;
    const auto programHeld = [&](qint64 bank, qint64 place) {
        return [held = session.programAt(bank, place)] { return held->Data; };
    };
    const auto stackHeld = [&](bool isSplit, qint64 bank, qint64 place) {
        return [held = session.stackAt(isSplit, bank, place)] { return held->Data; };
    };
    const auto stackEditHeld = [&] { return [held = session.stackEditRef(1)] { return held->Data; }; };
    struct Case {
        const char *what;
        std::function<Look()> hold;
        std::function<void()> store;
    } cases[] = {
        {"a program stored in the editor", [&] { return Look(programHeld(2, 7)); },
         [&] { session.storeInEditorOnly(2, 7, program); }},
        {"a program bank stored in the editor", [&] { return Look(programHeld(1, 7)); },
         [&] { session.storeBankInEditorOnly(1, [&](int) { return otherProgram; }); }},
        {"a program sent", [&] { return Look(programHeld(3, 7)); },
         [&] {
             session.sendAndStore(SysexMessage::programDump(3, 7, program),
                                  {{Written::Program, 3, 7, program}});
         }},
        {"a stack stored in the editor", [&] { return Look(stackHeld(false, 2, 3)); },
         [&] { session.storeStackInEditorOnly(false, 2, 3, stack); }},
        {"a stack bank stored in the editor", [&] { return Look(stackHeld(false, 4, 3)); },
         [&] { session.storeStackBankInEditorOnly(false, 4, [&](int) { return otherStack; }); }},
        {"a stack sent", [&] { return Look(stackHeld(true, 1, 9)); },
         [&] {
             session.sendAndStore(SysexMessage::stackDump(1, 9, split), {{Written::SplitStack, 1, 9, split}});
         }},
        {"the stack edit buffer taking a stack", [&] { return Look(stackEditHeld()); },
         [&] { session.takeStackIntoEdit(1, stack); }},
        {"the stack edit buffer edited", [&] { return Look(stackEditHeld()); },
         [&] { session.editStackParameter(1, STK_Program::NameOffset, 'Z'); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Look held = c.hold();
        const QByteArray before = held();
        c.store();
        EXPECT_EQ(held(), before);
        EXPECT_NE(c.hold()(), before) << "the store changed nothing";
    }
}

} // namespace
