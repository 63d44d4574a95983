#include "TransferFixture.h"

#include "files/VAV_Class.h"
#include "library/Rename.h"
#include "lists/Bank_Module.h"
#include "lists/ListsSession.h"
#include "lists/drag_Class_Prg.h"
#include "lists/drag_Class_Stk.h"
#include "model/ModelSend.h"
#include "model/Module_Plus.h"
#include "model/PopupMenus.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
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
#include "transfer/ProgramWrite.h"
#include "transfer/ui/M_GrpTRN.h"
#include "transfer/ui/PstLoader.h"
#include "transfer/ui/SysexWindows.h"
#include "transfer/ui/SyxWin.h"
#include "transfer/ui/WinPatchSend.h"
#include "transfer/ui/WinSend.h"
#include "transfer/ui/WinStackSend.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace
{

// Every byte of the editor's copy of the instrument that a send could
// change: the program banks, both kinds of stack banks and the edit buffers.
QList<QByteArray> bytesOfTheEditor()
{
    const ProgramSession &session = ProgramSession::current();
    QList<QByteArray> state;
    auto record = [&state](const auto &ref) { state << (ref ? ref->Data : QByteArray("none")); };
    for (qint64 bank = 0; bank < qint64(session.programBanks().size()); ++bank)
        for (qint64 place = 0; place < 129; ++place)
            record(session.programAt(bank, place));
    for (const bool split : {true, false})
        for (const auto &bank : session.stackBanks(split))
            for (const auto &stack : bank)
                record(stack);
    for (const auto *edit : {session.programEdit(0), session.programEdit(1)})
        record(edit);
    for (const auto *edit : {session.stackEdit(0), session.stackEdit(1)})
        record(edit);
    return state;
}

QList<QByteArray> sentImages(int count)
{
    QList<QByteArray> out;
    for (int k = 0; k < count; ++k)
        out << namedImage("Sent " + QByteArray::number(k), 5, 70 + k);
    return out;
}

// A double stack file as the editor saves one from the stack edit buffer;
// the plus form carries the stack's own two programs.
QByteArray stackFileOf(bool plus)
{
    STK_Program stack(1);
    stack.SetNameA(QStringLiteral("From file"));
    return plus ? Module_Plus::PACK_EDIT_STACK(false, true, stack.Data, namedImage("File lower", 3, 900),
                                               namedImage("File upper", 4, 901))
                : Module_Plus::PACK_EDIT_STACK(false, false, stack.Data, QByteArray(), QByteArray());
}

VAV_Program programOf(const QByteArray &image)
{
    VAV_Program program;
    program.Data = image;
    return program;
}

// Write Program into place 7 of bank as its dialog runs it, telling the
// reason a write cannot go.
void writeProgram(qint64 bank)
{
    ProgramWrite write(0, QStringLiteral("Written"), 3, bank, 7);
    QObject::connect(&write, &Transfer::finished, [](Transfer::Result, const QString &why) {
        if (!why.isEmpty())
            Dialogs::message(why);
    });
    write.start();
}

// A SysEx file's stored program dump for bank, place 4 of the instrument.
QByteArray storedProgramFile(int bank)
{
    return SysexMessage::programDump(bank, 4, namedImage("Stored in file", 2, 41));
}

std::shared_ptr<PhantomClass> phantomStoreOfOneBank()
{
    QByteArray bank;
    for (int slot = 0; slot < 128; ++slot)
        bank += namedImage("Phantom " + QByteArray::number(slot), 6, 300 + slot);
    auto store = std::make_shared<PhantomClass>();
    if (store->add_Bank(bank, QStringLiteral("Phantom")))
        store->selectBank(0);
    return store;
}

// A library stack entry: a double stack with its two programs.
QByteArray libraryStackEntry()
{
    STK_Program stack(1);
    stack.SetNameA(QStringLiteral("Sent stack"));
    PATCH_Class patch(PATCH_Class::InitialPatch());
    patch.set_STACK(stack.Data, 1);
    patch.set_LOWER(namedImage("Entry lower", 3, 910));
    patch.set_UPPER(namedImage("Entry upper", 4, 911));
    return patch.get_PATCH();
}

const QString checkConnectionText = QStringLiteral("Check connection.");
const QString factoryStackRefusal = QStringLiteral("Stacks can only be written into the user stack banks.");
const QString factoryProgramRefusal = QStringLiteral("Programs can only be written into the user banks.");

// A command aimed at a slot the instrument does not keep (a factory bank's),
// and what the user is told of it: the one text of every write of its kind,
// whatever command it came from; none for a command that writes no slot.
struct IntoFactory {
    std::function<void()> run;
    QString told;
};

IntoFactory factoryStackSlot(std::function<void()> run)
{
    return {std::move(run), factoryStackRefusal};
}

IntoFactory factoryProgramSlot(std::function<void()> run)
{
    return {std::move(run), factoryProgramRefusal};
}

// What the send meets at the instrument's end.
enum class Condition { NoOutput, OutputGone, FactorySlot, HalfWay };

const char *name(Condition c)
{
    switch (c) {
    case Condition::NoOutput:
        return "no output";
    case Condition::OutputGone:
        return "the output gone behind an open port";
    case Condition::FactorySlot:
        return "a slot of a factory bank";
    case Condition::HalfWay:
        return "a failure half way";
    }
    return "";
}

} // namespace

// The editor in double mode with stack bank 1 chosen, every program bank
// slot holding a program of its own, its output open on a port that records
// what the instrument would receive.
struct SendTableTest : TransferTest {
    // Where the wiring finds the phantom store; none unless a command opens one.
    std::shared_ptr<PhantomClass> phantoms;

    void SetUp() override
    {
        TransferTest::SetUp();
        SysexWindows::install(phantoms);
        ProgramSession &session = ProgramSession::current();
        for (int b = 0; b < 6; ++b)
            for (int s = 0; s < 128; ++s)
                session.storeInEditorOnly(b, s,
                                          namedImage("Editor " + QByteArray::number(s), 1, b * 128 + s));
        VAV_Mode_Module::Change_Edit_SD(2, false);
        newStackModule::set_STK_B(1);
        // The Double+ slot the stack writes aim at holds a stack of its own,
        // not the initial one.
        BankEdits::changeStack(false, 1, 5,
                               [](STK_Program &s) { s.SetNameA(QStringLiteral("Editor stack")); });
        // The stack the swaps drag has a name of its own too.
        BankEdits::changeStack(false, 0, 5,
                               [](STK_Program &s) { s.SetNameA(QStringLiteral("Dragged stack")); });
    }
    void TearDown() override
    {
        WinSend::destroyInstance();
        WinStackSend::destroyInstance();
        WinPatchSend::destroyInstance();
        PstLoader::destroyInstance();
        SyxWin::destroyInstance();
        M_GrpTRN::destroyInstance();
        TransferTest::TearDown();
        phantoms.reset();
    }

    // Runs the timed Write Stack into bank, slot of the double stack banks as
    // its timer would, one step after another, answering its questions Yes;
    // the instrument sends no edit buffer back.
    static void writeStackInTime(qint64 bank, qint64 slot)
    {
        TimerWriteStackClass &writer = TimerWriteStackClass::Timer_Write_Stack();
        writer.ZAP_STACK(QStringLiteral("Written stack"), 3, bank, slot);
        for (int step = 0; step < 40 && writer.timer.isActive(); ++step) {
            writer.timer.stop();
            writer.Event_Action();
            QCoreApplication::processEvents();
        }
        writer.cancel();
    }

    // The port as the condition has it; the output otherwise open and whole.
    void meet(Condition c, int halfWaySends)
    {
        port->outputs = {QStringLiteral("VA-Z8")};
        port->openOutput(0);
        port->failSends = false;
        port->sendsLeft = -1;
        port->sent.clear();
        switch (c) {
        case Condition::NoOutput:
            port->closeOutput();
            break;
        case Condition::OutputGone:
            port->outputs.clear();
            break;
        case Condition::FactorySlot:
            break;
        case Condition::HalfWay:
            port->sendsLeft = halfWaySends;
            break;
        }
    }
};

// Every command that sends to the instrument, under every condition in
// which nothing of it may be kept: the editor's banks and edit buffers are
// byte for byte what they were, and the user is told once, in the words of
// what stopped it, and nothing else.
TEST_F(SendTableTest, EverySendThatCannotLeaveChangesNothingAndSaysSoOnce)
{
    drag_Class_Prg &programs = List_Module::DRAG_P();
    drag_Class_Stk &stacks = List_Module::DRAG_S();
    const QString stackTag = QStringLiteral("drag prx stk\r");
    const QByteArray entry = libraryStackEntry();
    const QByteArray programFile = SysexMessage::programEditDump(namedImage("From File", 3, 40));
    QByteArray stackFile;
    {
        STK_Program stack(1);
        stack.SetNameA(QStringLiteral("From File"));
        stackFile = SysexMessage::stackEditDump(stack.Data);
    }
    auto exchange = [](qint64 bankA, qint64 placeA, qint64 bankB, qint64 placeB) {
        ListsSession::current().Exch_PBn_A = bankA;
        ListsSession::current().Exch_PPr_A = placeA;
        ListsSession::current().Exch_PBn_B = bankB;
        ListsSession::current().Exch_PPr_B = placeB;
        Bank_Module::Exchange_P_Execute();
    };
    const QString stackSwapText =
        "The swap stopped half way: the VA-Z8 now holds " + newStackModule::stackAt(false, 0, 5)->trimName() +
        " in " + Declaration_Module::FormatBankStack(false, 1, 9) + " and in " +
        Declaration_Module::FormatBankStack(false, 0, 5) + ". The editor still holds " +
        newStackModule::stackAt(false, 1, 9)->trimName() + " in " +
        Declaration_Module::FormatBankStack(false, 1, 9) + ": write it there again. " + checkConnectionText;
    const QString swapText =
        "The swap stopped half way: the VA-Z8 now holds Editor 5 in " +
        Declaration_Module::FormatBankProg(3, 9) + " and in " + Declaration_Module::FormatBankProg(1, 5) +
        ". The editor still holds Editor 9 in " + Declaration_Module::FormatBankProg(3, 9) +
        ": write it there again. " + checkConnectionText;

    // Sends that go through before the port breaks, for a command of more
    // than one message; a command of one message meets a port that refuses
    // it. A paced stream (a window's queue, a group transmission) is not a
    // cell here: it stops where the port broke and tells how far it came,
    // and the editor holds what went out.
    constexpr int paced = -1;
    // Declares a command that writes no slot of a bank: a factory bank is
    // not a condition it meets.
    const IntoFactory noSlot;
    struct Row {
        const char *what;
        std::function<void()> run;
        // The same command aimed at a slot of a factory bank.
        IntoFactory intoFactory;
        int halfWaySends = 0;
        // What the user is told when the port breaks half way.
        QString halfWayText = checkConnectionText;
    } rows[] = {
        // Program banks.
        {"Write Program", [] { writeProgram(1); }, factoryProgramSlot([] { writeProgram(7); })},
        {"a program written through the model",
         [] {
             VAV_Program p;
             p.Data = namedImage("Written", 2, 9);
             ModelSend::Send_Write_Program(p, 2, 9);
         },
         factoryProgramSlot([] {
             VAV_Program p;
             p.Data = namedImage("Written", 2, 9);
             ModelSend::Send_Write_Program(p, 8, 9);
         })},
        {"the program list's Initialize", [] { ModPop::ProgramListMenu(7, 1, 5); },
         factoryProgramSlot([] { ModPop::ProgramListMenu(7, 7, 5); })},
        {"program bank transmission", [] { ZZZZZ::Transmit_Program_Bank(1, 1, true); },
         factoryProgramSlot([] { ZZZZZ::Transmit_Program_Bank(1, 7, true); }), paced},
        {"stack bank transmission", [] { ZZZZZ::Transmit_Stack_Bank(false, 1, true); }, noSlot, paced},
        {"all program banks", [] { ZZZZZ::Transmit_All_Program_Banks(true); }, noSlot, paced},
        {"Bank Loader SEND",
         [this] {
             auto set = std::make_shared<VAV_Class>();
             for (int s = 0; s < 128; ++s)
                 set->storeProgram(1, s, namedImage("Staged", 2, 500 + s));
             PstLoader &loader = PstLoader::instance(libraries);
             loader.Load_Set(set, QStringLiteral("set"), -1);
             loader.PushL_Action(1);
             loader.PushA_Action(2);
             loader.PushSend_Action();
         },
         noSlot, paced},
        {"Bank Loader send to ordinal locations",
         [this] {
             auto set = std::make_shared<VAV_Class>();
             for (int s = 0; s < 128; ++s)
                 set->storeProgram(3, s, namedImage("Staged", 2, 700 + s));
             PstLoader::instance(libraries).Load_Set(set, QStringLiteral("set"), -1);
             PstLoader::instance(libraries).Send_All();
         },
         noSlot, paced},
        {"group file transmission started",
         [] {
             auto collection = std::make_shared<SysexClass>();
             for (const QByteArray &group : ZZZZZ::FormatGroup_Arr_Program_Bank(4, 2))
                 collection->additem(group);
             SysexSession::current().SysexC = collection;
             M_GrpTRN::instance().ShowAndSend(QStringLiteral("file.syx"), true);
         },
         factoryProgramSlot([] {
             auto collection = std::make_shared<SysexClass>();
             for (const QByteArray &group : ZZZZZ::FormatGroup_Arr_Program_Bank(4, 8))
                 collection->additem(group);
             SysexSession::current().SysexC = collection;
             M_GrpTRN::instance().ShowAndSend(QStringLiteral("file.syx"), true);
         }),
         paced},
        {"stack group file transmission started",
         [] {
             auto collection = std::make_shared<SysexClass>();
             for (const QByteArray &group : ZZZZZ::FormatGroup_Arr_Stack_Bank(false, 0, 2))
                 collection->additem(group);
             SysexSession::current().SysexC = collection;
             M_GrpTRN::instance().ShowAndSend(QStringLiteral("file.syx"), true);
         },
         factoryStackSlot([] {
             auto collection = std::make_shared<SysexClass>();
             for (const QByteArray &group : ZZZZZ::FormatGroup_Arr_Stack_Bank(false, 0, 3))
                 collection->additem(group);
             SysexSession::current().SysexC = collection;
             M_GrpTRN::instance().ShowAndSend(QStringLiteral("file.syx"), true);
         }),
         paced},
        {"a file's stored program dump sent with an edit-buffer dump",
         [&] { Rec_Midi_Module::Send_File_Sysex(programFile + storedProgramFile(2)); },
         factoryProgramSlot([&] { Rec_Midi_Module::Send_File_Sysex(programFile + storedProgramFile(7)); }),
         paced},
        {"paste into a bank",
         [] {
             WinSend::writePrograms(1, {3, 4}, sentImages(2), "A", "B");
         },
         factoryProgramSlot([] {
             WinSend::writePrograms(7, {3, 4}, sentImages(2), "A", "B");
         }),
         paced},
        {"the library's copies pasted into a bank",
         [this] {
             libraries.PLIB->copy_Add_OneProgram(programOf(namedImage("Copied", 3, 60)), true);
             libraries.PLIB->copy_PasteToBank(1, 3);
         },
         factoryProgramSlot([this] {
             libraries.PLIB->copy_Add_OneProgram(programOf(namedImage("Copied", 3, 60)), true);
             libraries.PLIB->copy_PasteToBank(7, 3);
         }),
         paced},
        {"one program dropped on a bank row",
         [&] {
             DragItem item;
             ASSERT_TRUE(programs.drag_row_PRG({5}, item, drag_Class_Prg::TagBank, 2, 5));
             programs.Source_B(1, 9);
             programs.drop_toBanks(item, 1, drag_Class_Prg::TagBrowser);
         },
         factoryProgramSlot([&] {
             DragItem item;
             ASSERT_TRUE(programs.drag_row_PRG({5}, item, drag_Class_Prg::TagBank, 2, 5));
             programs.Source_B(7, 9);
             programs.drop_toBanks(item, 7, drag_Class_Prg::TagBrowser);
         })},
        {"several programs dropped on a bank row",
         [&] {
             DragItem item;
             ASSERT_TRUE(programs.drag_row_PRG({5, 6, 7}, item, drag_Class_Prg::TagBank, 2, 5));
             programs.Source_B(1, 9);
             programs.drop_toBanks(item, 1, drag_Class_Prg::TagBrowser);
         },
         factoryProgramSlot([&] {
             DragItem item;
             ASSERT_TRUE(programs.drag_row_PRG({5, 6, 7}, item, drag_Class_Prg::TagBank, 2, 5));
             programs.Source_B(7, 9);
             programs.drop_toBanks(item, 7, drag_Class_Prg::TagBrowser);
         }),
         paced},
        {"two programs exchanged by a drag",
         [&] {
             DragItem item;
             ASSERT_TRUE(programs.drag_row_PRG({5}, item, drag_Class_Prg::TagBank, 1, 5));
             programs.Source_B(3, 9);
             programs.drop_toBanks(item, 3, drag_Class_Prg::TagBank);
         },
         factoryProgramSlot([&] {
             DragItem item;
             ASSERT_TRUE(programs.drag_row_PRG({5}, item, drag_Class_Prg::TagBank, 1, 5));
             programs.Source_B(7, 9);
             programs.drop_toBanks(item, 7, drag_Class_Prg::TagBank);
         }),
         1, swapText},
        {"two programs exchanged by the command", [&] { exchange(1, 5, 3, 9); },
         factoryProgramSlot([&] { exchange(1, 5, 7, 9); }), 1, swapText},
        {"two programs swapped through the model",
         [] {
             ZZZZZ::Swap_Programs(*ProgramSession::current().programAt(1, 5), 1, 5,
                                  *ProgramSession::current().programAt(3, 9), 3, 9);
         },
         factoryProgramSlot([] {
             ZZZZZ::Swap_Programs(*ProgramSession::current().programAt(1, 5), 1, 5,
                                  *ProgramSession::current().programAt(7, 9), 7, 9);
         }),
         1, swapText},
        {"phantom Dump to Bank",
         [this] {
             phantoms = phantomStoreOfOneBank();
             phantoms->menu_MIDIDumpBanktoBank(2);
         },
         factoryProgramSlot([this] {
             phantoms = phantomStoreOfOneBank();
             phantoms->menu_MIDIDumpBanktoBank(7);
         }),
         paced},
        {"phantom row SEND",
         [this] {
             phantoms = phantomStoreOfOneBank();
             const QString said = phantoms->sendRow(3);
             if (!said.isEmpty())
                 Dialogs::message(said);
         },
         noSlot},
        {"single-message send window",
         [] {
             VAV_Program program;
             program.Data = namedImage("Single", 4, 9);
             if (SyxWin::ShowSyx(ZZZZZ::Format_VAV_Program(program, 1, 4)))
                 SyxWin::instance().BevelButton1_Action();
         },
         // This window offers only the user banks: a program of another
         // bank opens with none chosen, and Send asks for one.
         IntoFactory{[] {
                         VAV_Program program;
                         program.Data = namedImage("Single", 4, 9);
                         if (SyxWin::ShowSyx(ZZZZZ::Format_VAV_Program(program, 7, 4)))
                             SyxWin::instance().BevelButton1_Action();
                     },
                     QStringLiteral("Please choose one of the user banks 1 to 6.")}},
        // Stack slots, in the Double+ bank where the slot's two programs
        // travel with the stack.
        {"a stack dropped on a stack row",
         [&] {
             DragItem item;
             ASSERT_TRUE(stacks.drag_row_PRG({5}, item, stackTag, 0, 5));
             stacks.Source_B(1, 9);
             stacks.drop_toBanks(item, 1, QStringLiteral("drag bank stk\r"));
         },
         factoryStackSlot([&] {
             DragItem item;
             ASSERT_TRUE(stacks.drag_row_PRG({5}, item, stackTag, 0, 5));
             stacks.Source_B(3, 9);
             stacks.drop_toBanks(item, 3, QStringLiteral("drag bank stk\r"));
         })},
        {"two stacks exchanged by a drag",
         [&] {
             DragItem item;
             ASSERT_TRUE(stacks.drag_row_PRG({5}, item, stackTag, 0, 5));
             stacks.Source_B(1, 9);
             stacks.drop_toBanks(item, 1, stackTag);
         },
         factoryStackSlot([&] {
             DragItem item;
             ASSERT_TRUE(stacks.drag_row_PRG({5}, item, stackTag, 0, 5));
             stacks.Source_B(3, 9);
             stacks.drop_toBanks(item, 3, stackTag);
         }),
         1, stackSwapText},
        {"initialise stacks",
         [] {
             WinStackSend::EXE_Initialize_Stacks_In_Bank("A", "B", {0, 1});
         },
         factoryStackSlot([] {
             newStackModule::set_STK_B(3);
             WinStackSend::EXE_Initialize_Stacks_In_Bank("A", "B", {0, 1});
         }),
         paced},
        {"library stack write",
         [&] {
             newStackModule::set_STK_B(0);
             WinPatchSend::EXE_WriteStack(entry, 3);
         },
         factoryStackSlot([&] {
             newStackModule::set_STK_B(3);
             WinPatchSend::EXE_WriteStack(entry, 3);
         }),
         paced},
        {"the stack list's Initialize", [] { ModPop::ProgramListMenu(307, 1, 5); },
         factoryStackSlot([] { ModPop::ProgramListMenu(307, 3, 5); })},
        {"Stack Manager Bank Initialize", [] { NewStackFunModule::initializeStack(1, 5); },
         factoryStackSlot([] { NewStackFunModule::initializeStack(3, 5); })},
        {"a stack file opened into a slot",
         [] { NewStackFunModule::Load_Stack_Single_File(stackFileOf(false), 1, 5, false); },
         factoryStackSlot(
             [] { NewStackFunModule::Load_Stack_Single_File(stackFileOf(false), 3, 5, false); })},
        {"a plus stack file opened into a plus slot",
         [] { NewStackFunModule::Load_Stack_Plus_Single_File(stackFileOf(true), 1, 5, false); },
         factoryStackSlot(
             [] { NewStackFunModule::Load_Stack_Plus_Single_File(stackFileOf(true), 4, 5, false); })},
        {"a stack's category from the menu",
         [this] {
             menuChoice = 9;
             Declaration_Module::PopCatMenu(QStringLiteral("STKBN"), 1, 5);
         },
         factoryStackSlot([this] {
             menuChoice = 9;
             Declaration_Module::PopCatMenu(QStringLiteral("STKBN"), 3, 5);
         })},
        {"a stack's rename",
         [] {
             Rename::apply({"BNSTK", 1, 5, 9}, QStringLiteral("Renamed"));
         },
         factoryStackSlot([] {
             Rename::apply({"BNSTK", 3, 5, 9}, QStringLiteral("Renamed"));
         })},
        {"a stack written through the model",
         [] { ModelSend::Write_Stack(STK_Program(1).Data, QByteArray(), QByteArray(), 1, 5); },
         factoryStackSlot(
             [] { ModelSend::Write_Stack(STK_Program(1).Data, QByteArray(), QByteArray(), 5, 5); })},
        {"the timed Write Stack", [] { writeStackInTime(1, 5); },
         factoryStackSlot([] { writeStackInTime(3, 5); }), paced},
        {"the program edit buffer stored by its store command",
         [] {
             VAV_Program named;
             named.CopyFrom(*ProgramSession::current().programEdit(0));
             ProgramActs::WriteSaveEB_Program(named, QStringLiteral("Stored"), 3, 1, 5, 0);
         },
         factoryProgramSlot([] {
             VAV_Program named;
             named.CopyFrom(*ProgramSession::current().programEdit(0));
             ProgramActs::WriteSaveEB_Program(named, QStringLiteral("Stored"), 3, 7, 5, 0);
         }),
         // The name and category go first, 21 parameters of four messages.
         21 * 4},
        // The edit buffers: a sound that is heard and kept there.
        {"a program sent into the edit buffer",
         [] {
             VAV_Program program;
             program.Data = namedImage("Sent Sound", 5, 77);
             ZZZZZ::Send_Edit_Program(program, true);
         },
         noSlot},
        {"a program sent by the edit program",
         [] {
             VAV_Program program;
             program.Data = namedImage("Sent Sound", 5, 77);
             ProgramActs::Send_Edit_Program(ProgramSession::current(), 0, program, true);
         },
         noSlot},
        {"a bank slot chosen into the edit buffer", [] { ZZZZZ::Send_Slot_To_Edit(2, 7); }, noSlot},
        {"a stack sent into the stack edit buffer",
         [] {
             STK_Program stack(1);
             stack.SetNameA(QStringLiteral("Sent stack"));
             StackActs::Send_Edit_DATA(ProgramSession::current(), stack, true);
         },
         noSlot},
        {"a Double+ stack file opened into the edit buffer",
         [] { NewStackFunModule::Load_Stack_Plus_Single_File(stackFileOf(true), 1, 5, true); }, noSlot},
        {"a library stack sent into the edit buffer", [&] { NewStackFunModule::Send_Edit_PATCH(entry); },
         noSlot},
        {"the edit program renamed",
         [] {
             Rename::apply({"ED", 0, 0, 9}, QStringLiteral("Renamed"));
         },
         noSlot},
        {"the edit program changed as a whole (the Patch Maker's sound)",
         [] { ProgramSession::current().sendChangedEdit(0, namedImage("Made Sound", 5, 78)); }, noSlot},
        {"the stack edit buffer renamed",
         [] {
             Rename::apply({"STKED", 0, 0, 9}, QStringLiteral("Renamed"));
         },
         noSlot},
        {"a program edit-buffer file sent", [&] { Rec_Midi_Module::Send_File_Sysex(programFile); }, noSlot},
        {"a stack edit-buffer file sent", [&] { Rec_Midi_Module::Send_File_Sysex(stackFile); }, noSlot},
    };
    for (const Row &row : rows) {
        for (const Condition c :
             {Condition::NoOutput, Condition::OutputGone, Condition::FactorySlot, Condition::HalfWay}) {
            if (c == Condition::FactorySlot && !row.intoFactory.run)
                continue; // the command writes no slot of a bank
            if (c == Condition::HalfWay && row.halfWaySends == paced)
                continue; // declared by the row, above
            SCOPED_TRACE(std::string(row.what) + " / " + name(c));
            // A command may leave the editor in another mode or bank: each
            // cell starts in double mode with stack bank 1 chosen.
            if (!VAV_Mode_Module::is_DOUBLE())
                VAV_Mode_Module::Change_Edit_SD(2, false);
            newStackModule::set_STK_B(1);
            meet(c, row.halfWaySends);
            const QList<QByteArray> before = bytesOfTheEditor();
            boxes.clear();
            questions.clear();
            // The group transmission window is modal: should one open, it is
            // closed again once it has run its start.
            QTimer::singleShot(0, [] {
                if (M_GrpTRN::exists())
                    M_GrpTRN::instance().reject();
            });
            (c == Condition::FactorySlot ? row.intoFactory.run : row.run)();
            // A box shown from a queued step has had its turn.
            QCoreApplication::processEvents();
            EXPECT_TRUE(bytesOfTheEditor() == before);
            const QString told = c == Condition::FactorySlot ? row.intoFactory.told
                                 : c == Condition::HalfWay   ? row.halfWayText
                                                             : checkConnectionText;
            EXPECT_EQ(boxes.join(QLatin1Char('|')).toStdString(), told.toStdString());
            // The connection and the refusal are known before anything is
            // asked or sent.
            // A destination found gone takes the editor off line.
            if (c == Condition::OutputGone)
                EXPECT_FALSE(SysexSession::current().LINE_ON);
            // Half way, the messages before the break left and no other.
            if (c == Condition::HalfWay)
                EXPECT_EQ(port->sent.size(), row.halfWaySends);
            if (c != Condition::HalfWay) {
                EXPECT_TRUE(questions.isEmpty()) << qPrintable(questions.join('|'));
                EXPECT_TRUE(port->sent.isEmpty());
                EXPECT_FALSE(WinSend::exists() && WinSend::instance().isVisible());
                EXPECT_FALSE(M_GrpTRN::exists() && M_GrpTRN::instance().isVisible());
            }
            WinSend::destroyInstance();
            WinStackSend::destroyInstance();
            WinPatchSend::destroyInstance();
            SyxWin::destroyInstance();
        }
    }
}

namespace
{

// A stack record of a kind (2 split, 3 double) with a name of its own.
QByteArray fileStack(int type, const QString &name)
{
    STK_Program stack(type == 2 ? 0 : 1);
    stack.SetNameA(name);
    stack.Data[STK_Program::TypeOffset] = char(type);
    return stack.Data;
}

// The message one byte longer (or shorter) than it is, its F7 kept last.
QByteArray resized(const QByteArray &message, int by)
{
    QByteArray out = message.left(message.size() - 1);
    if (by > 0)
        out += QByteArray(by, '\x11');
    else
        out.chop(-by);
    return out + char(0xF7);
}

} // namespace

// A SysEx file of an edit buffer and stored slots: one rule reads every
// message before anything is asked. A message that carries a store command
// without its form (its length, a bank or slot the instrument has, a stack
// of a kind it has) or aims at a slot the user may not write stops the whole
// file; otherwise the question names every stored slot the file
// overwrites, as the lists name it, and only a Yes sends and stores.
TEST_F(SendTableTest, ASysexFileNamesTheSlotsItOverwritesOrIsRefusedBeforeAnythingIsAsked)
{
    const QByteArray edit = SysexMessage::programEditDump(namedImage("From File", 3, 40));
    const QByteArray stored = namedImage("Stored in file", 2, 41);
    const QByteArray other = namedImage("Also in file", 2, 42);
    auto program = [&stored](int bank, int slot) { return SysexMessage::programDump(bank, slot, stored); };
    const QByteArray split = fileStack(2, QStringLiteral("File split"));
    const QByteArray neither = fileStack(5, QStringLiteral("File odd"));
    const QByteArray plus = SysexMessage::stackPlusDump(
        1, 5, SysexMessage::plusProgramBank(false, 1), fileStack(3, QStringLiteral("File plus")),
        namedImage("File lower", 3, 43), namedImage("File upper", 4, 44));
    const QByteArray factoryGroup = ZZZZZ::FormatGroup_Arr_Stack_Bank(false, 3, 3).first();
    ASSERT_EQ(factoryGroup.size(), SysexMessage::StackGroupLength);

    const QString editQuestion = QStringLiteral("Send Program Edit Buffer to VA-Z8?");
    auto alsoOverwrites = [&editQuestion](const QString &named) {
        return editQuestion + QStringLiteral(" The file also overwrites ") + named + QStringLiteral(".");
    };
    auto second = [](const QString &is) {
        return QStringLiteral("The 2nd message of this file is ") + is +
               QStringLiteral(". Nothing was sent.");
    };
    // A slot the file fills, and the name it then holds in the editor.
    struct Filled {
        ProgramSession::Written::Kind kind;
        qint64 bank;
        qint64 place;
        QString name;
    };
    using K = ProgramSession::Written;
    struct Row {
        const char *what;
        QByteArray content;
        QString question; // empty: refused, nothing asked
        QString refusal;
        QList<Filled> filled;
    } rows[] = {
        {"the edit buffer alone", edit, editQuestion, {}, {}},
        {"the edit buffer and 3 RO-Za: G 1 P 5",
         edit + program(2, 4),
         alsoOverwrites(QStringLiteral("the program stored in 3 RO-Za: G 1 P 5")),
         {},
         {{K::Program, 2, 4, QStringLiteral("Stored in file")}}},
        {"two stored programs",
         edit + program(2, 4) + SysexMessage::programDump(0, 9, other),
         alsoOverwrites(QStringLiteral("the programs stored in 3 RO-Za: G 1 P 5 and 1 VA-Z8: G 2 P 2")),
         {},
         {{K::Program, 2, 4, QStringLiteral("Stored in file")},
          {K::Program, 0, 9, QStringLiteral("Also in file")}}},
        {"a program and a split stack",
         edit + program(5, 127) + SysexMessage::stackDump(0, 9, split),
         alsoOverwrites(QStringLiteral(
             "the program stored in 6 USER: G 16 P 8, and the stack stored in Split: G 2 P 2")),
         {},
         {{K::Program, 5, 127, QStringLiteral("Stored in file")},
          {K::SplitStack, 0, 9, QStringLiteral("File split")}}},
        // The plus stack's two programs go with it, into the plus program banks.
        {"a Double+ stack with its programs",
         edit + plus,
         alsoOverwrites(QStringLiteral("the stack stored in Double+: G 1 P 6")),
         {},
         {{K::DoubleStack, 1, 5, QStringLiteral("File plus")},
          {K::Program, 14, 5, QStringLiteral("File lower")},
          {K::Program, 15, 5, QStringLiteral("File upper")}}},
        {"a program of a factory bank", edit + program(7, 4), {}, factoryProgramRefusal, {}},
        {"a stored program one byte too long",
         edit + resized(program(2, 4), 1),
         {},
         second(QStringLiteral("a stored program of 600 bytes instead of 599")),
         {}},
        {"a stored program one byte too short",
         edit + resized(program(2, 4), -1),
         {},
         second(QStringLiteral("a stored program of 598 bytes instead of 599")),
         {}},
        {"a stored program for bank 30",
         edit + program(30, 4),
         {},
         second(QStringLiteral("a stored program for bank 31, which the VA-Z8 does not have")),
         {}},
        {"a stack of a factory bank",
         edit + SysexMessage::stackDump(2, 9, split),
         {},
         factoryStackRefusal,
         {}},
        {"a stored stack one byte too long",
         edit + resized(SysexMessage::stackDump(0, 9, split), 1),
         {},
         second(QStringLiteral("a stored stack of 160 bytes instead of 159")),
         {}},
        {"a plus stack one byte too short",
         edit + resized(plus, -1),
         {},
         second(QStringLiteral("a stored stack with its programs of 1348 bytes instead of 1349")),
         {}},
        {"a split stack for bank 4",
         edit + SysexMessage::stackDump(4, 9, split),
         {},
         second(QStringLiteral("a stored split stack for a bank the VA-Z8 does not have")),
         {}},
        {"a stack of neither kind",
         edit + SysexMessage::stackDump(0, 9, neither),
         {},
         second(QStringLiteral("a stored stack of neither split nor double kind")),
         {}},
        {"a stack group aimed at a factory bank", edit + factoryGroup, {}, factoryStackRefusal, {}},
        // The form is read first, wherever the faulty message stands.
        {"a short program after a factory one",
         edit + program(7, 4) + resized(program(2, 4), -1),
         {},
         QStringLiteral("The 3rd message of this file is a stored program of 598 bytes instead of 599. "
                        "Nothing was sent."),
         {}},
    };
    auto nameAt = [](const Filled &f) {
        const ProgramSession &session = ProgramSession::current();
        if (f.kind == K::Program)
            return session.programAt(f.bank, f.place)->trimName();
        return session.stackAt(f.kind == K::SplitStack, f.bank, f.place)->trimName();
    };
    for (const Row &row : rows) {
        for (const bool yes : {false, true}) {
            if (yes && row.question.isEmpty())
                continue; // refused: nothing is asked to answer
            SCOPED_TRACE(std::string(row.what) + (yes ? " / Yes" : " / No"));
            ASSERT_LT(row.content.size(), 2000) << "a file the editor would not send message by message";
            meet(Condition::FactorySlot, 0);
            const QList<QByteArray> before = bytesOfTheEditor();
            boxes.clear();
            questions.clear();
            answerYes = yes;
            Rec_Midi_Module::Send_File_Sysex(row.content);
            EXPECT_EQ(questions.join('|').toStdString(), row.question.toStdString());
            EXPECT_EQ(boxes.join('|').toStdString(), row.refusal.toStdString());
            if (!yes) {
                EXPECT_TRUE(port->sent.isEmpty());
                EXPECT_TRUE(bytesOfTheEditor() == before);
                continue;
            }
            EXPECT_EQ(sysex(), SysexMessage::completeMessages(row.content));
            for (const Filled &f : row.filled)
                EXPECT_EQ(nameAt(f), f.name) << f.bank << "/" << f.place;
        }
    }
    answerYes = true;
}
