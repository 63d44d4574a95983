// The fuzz harness gives every input the editor's start-up state, whatever
// the input before it changed: a member of the program session, a record of
// a bank place or edit buffer (in place or replaced), a control of a panel
// table (its value, the object itself, its slot emptied). The harness puts
// back only what an input changed, so each kind of change is made here and
// the next input must find the state of the first.
#include "common/fuzz/FuzzHarness.h"

#include "app/RunSessions.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "model/CwkVirCont.h"
#include "model/Cwk_STK_Cont.h"
#include "model/InitialProgram.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/newUpdateModule.h"
#include "stacks/TimerWriteStackClass.h"
#include "sysex/SysexClass.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

namespace
{

// Appends the value's eight raw bytes in the machine's own byte order. That is enough because both
// sides of a comparison are built in the same process. Bools and ints widen to qint64, so each
// number takes the same width.
void add(QByteArray &out, qint64 value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// The length goes in front so that neighbouring fields cannot run together: "ab" then "c" would
// otherwise give the same bytes as "a" then "bc". An empty array still leaves its eight-byte zero
// length.
void add(QByteArray &out, const QByteArray &bytes)
{
    add(out, bytes.size());
    out.append(bytes);
}

// A null record writes a lone 0, a present one writes 1 and then its contents, so a lost record
// differs from an empty one. Contents are compared, not addresses: a record replaced by an equal
// one counts as the same state.
template <class Record> void addRecord(QByteArray &out, const Record *record)
{
    add(out, record != nullptr);
    if (record) {
        add(out, record->Data);
        add(out, record->Dirty);
    }
}

// Every slot writes its presence flag, filled or not, so an emptied slot or a control in a
// formerly empty one changes the bytes even when no value does.
template <class Table> void addControls(QByteArray &out, const Table &table)
{
    for (const auto &control : table) {
        add(out, control != nullptr);
        if (control) {
            add(out, control->xValue);
            add(out, control->chValue);
            add(out, control->Label.toUtf8());
        }
    }
}

// What an input can see of the program session, as bytes.
QByteArray seen()
{
    // The session is looked up on every call and not kept by the tests, because endInput() may put
    // a new one in its place.
    const ProgramSession &s = ProgramSession::current();
    QByteArray out;
    for (int layer = 0; layer < 2; ++layer) {
        addRecord(out, s.programEdit(layer));
        addRecord(out, s.stackEdit(layer));
        add(out, s.Cur_SBn[size_t(layer)]);
        add(out, s.Cur_SPr[size_t(layer)]);
        add(out, s.mSTK_B[size_t(layer)]);
        add(out, s.mSTK_P[size_t(layer)]);
        // Only whether an origin is set is written, not what it holds.
        add(out, s.editOrigin(layer).has_value());
    }
    for (const auto &bank : s.programBanks())
        for (const VAV_Program *record : bank)
            addRecord(out, record);
    for (bool split : {true, false})
        for (const auto &bank : s.stackBanks(split))
            for (const STK_Program *record : bank)
                addRecord(out, record);
    // Held places are counted apart from TopKidsCount, so a count that is back at its start-up
    // value while places still hold records shows as a difference.
    qint64 kids = 0;
    for (const auto &kid : s.TopKids)
        kids += kid != nullptr;
    for (const auto &kid : s.MW_Kid)
        kids += kid != nullptr;
    add(out, kids);
    add(out, s.TopKidsCount);
    for (const auto &group : s.Copy_Group)
        add(out, group != nullptr);
    addControls(out, s.ParV);
    addControls(out, s.ParK);
    // Global settings have a loop of their own that takes xValue alone, where addControls() also
    // reads chValue and Label.
    for (const auto &control : s.MprV) {
        add(out, control != nullptr);
        if (control)
            add(out, control->xValue);
    }
    for (qint64 nrpn : s.PAMP)
        add(out, nrpn);
    add(out, s.LIVEEDIT);
    add(out, s.STACK_SD);
    add(out, s.MIDI_CH);
    // The initial program is read on first use; which one is read shows.
    add(out, InitialProgram::Basic_Program_VAV());
    // Presence is enough here; what the undo record holds is looked at by the Undo row further
    // down.
    add(out, s.UNDO_PARAM != nullptr);
    return out;
}

// The first control of a table, with its slot.
template <class Table> size_t firstControl(const Table &table)
{
    // Returns table.size() when every slot is empty. The changes below index with the result
    // unchecked, so they rely on the start-up tables holding at least one control.
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i])
            return i;
    return table.size();
}

struct Change {
    const char *name;
    std::function<void(ProgramSession &)> make;
};

// The first row changes nothing: if it fails, the reset itself drifts and the other rows' failures
// say little. Each row starts from the state the reset left, so rows do not build on one another.
const Change changes[] = {
    {"nothing", [](ProgramSession &) {}},
    {"plain members",
     [](ProgramSession &s) {
         // Plain values set in these rows must differ from the start-up ones. The test does not
         // check that a change took hold, so an equal value would let the row pass with nothing
         // tested.
         s.MIDI_CH = 9;
         s.STACK_SD = 2;
         s.LIVEEDIT = false;
         s.PAMP[17] = 3;
     }},
    {"a kept offspring", [](ProgramSession &s) { s.AddTopKid(*s.programEdit(0)); }},
    {"kept offspring cleared, the places still held",
     [](ProgramSession &s) {
         s.AddTopKid(*s.programEdit(0));
         s.ClearTopKids();
     }},
    {"another initial program",
     [](ProgramSession &s) {
         // Both the stored image and its source are replaced, with different filler letters, so
         // whichever of them the next input read would show in seen().
         s.initialProgram = QByteArray(VAV_Program::ImageSize, 'i');
         s.initialProgramSource = [] { return QByteArray(VAV_Program::ImageSize, 'j'); };
     }},
    {"a group copied", [](ProgramSession &s) { s.Copy_Group[2] = std::make_shared<VAV_Program>(); }},
    {"a bank place changed in place",
     [](ProgramSession &s) { s.storeInEditorOnly(3, 5, QByteArray(VAV_Program::ImageSize, 'a')); }},
    {"a bank place changed while its record is held elsewhere",
     [](ProgramSession &s) {
         // This variable looks unused but must stay: it is in scope while the place is stored, and
         // without it the row would only repeat the one above for another place.
         const auto held = s.programAt(0, 0);
         s.storeInEditorOnly(0, 0, QByteArray(VAV_Program::ImageSize, 'b'));
     }},
    {"a whole bank stored",
     [](ProgramSession &s) {
         // The supplier ignores its index, so each place it is asked for gets the same image.
         s.storeBankInEditorOnly(1, [](int) {
             VAV_Program p;
             p.Data = QByteArray(VAV_Program::ImageSize, 'c');
             return p;
         });
     }},
    {"a stack place changed",
     [](ProgramSession &s) {
         s.storeStackInEditorOnly(true, 1, 7, QByteArray(STK_Program::ImageSize, 's'));
     }},
    {"an edit buffer edited", [](ProgramSession &s) { s.editParameter(3, 77); }},
    {"a stack edit buffer taken",
     [](ProgramSession &s) { s.takeStackIntoEdit(1, QByteArray(STK_Program::ImageSize, 't')); }},
    {"an edit buffer taken from a slot",
     [](ProgramSession &s) { s.takeSlotIntoEdit(1, 2, 9, QByteArray(VAV_Program::ImageSize, 'e')); }},
    {"a control's value",
     [](ProgramSession &s) {
         // Adding to the values instead of setting them makes the change real whatever the
         // start-up values are.
         auto &control = s.ParV[firstControl(s.ParV)];
         control->xValue += 1;
         control->chValue += 2;
     }},
    {"a stack control's value", [](ProgramSession &s) { s.ParK[firstControl(s.ParK)]->xValue += 5; }},
    {"a global setting's value", [](ProgramSession &s) { s.MprV[firstControl(s.MprV)]->xValue += 3; }},
    {"a control made anew",
     [](ProgramSession &s) { s.ParV[firstControl(s.ParV)] = std::make_unique<CwkVirCont>(); }},
    {"a control's slot emptied", [](ProgramSession &s) { s.ParK[firstControl(s.ParK)].reset(); }},
    {"an empty slot given a control",
     [](ProgramSession &s) { s.ParV[s.ParV.size() - 1] = std::make_unique<CwkVirCont>(); }},
};

TEST(FuzzHarnessReset, EveryInputStartsFromTheStartUpState)
{
    FuzzHarness::beginInput(0);
    // The first input after start-up is the yardstick; no fixed expectation is written down, so a
    // new field in seen() needs no further upkeep here.
    const QByteArray startUp = seen();
    FuzzHarness::endInput();
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        FuzzHarness::beginInput(0);
        change.make(ProgramSession::current());
        FuzzHarness::endInput();
        // Twice: the input after a change also finds the start-up state.
        for (int input = 0; input < 2; ++input) {
            FuzzHarness::beginInput(0);
            // The whole state is compared at once, so a failure names the change through the trace
            // but not the member. EXPECT lets the remaining changes still run.
            EXPECT_EQ(seen(), startUp);
            FuzzHarness::endInput();
        }
    }
}

// Every session and store the reset renews, each with a mark an input can
// leave in it (in several of its members) and a look at whether any part of
// the mark is there. An input that leaves
// its mark must not pass it on to the next; and with the step that renews it
// left out, the look must see the mark, or the check above would be blind to
// that step and it could go unnoticed.
struct Renewed {
    FuzzHarness::Renewal step;
    const char *name;
    std::function<void()> mark;
    // Must be true when any one part of the mark is left, hence the parts are joined with "or": a
    // single member that was not renewed is then enough to fail.
    std::function<bool()> marked;
};

const Renewed renewed[] = {
    {FuzzHarness::Renewal::MidiSession, "the MIDI session",
     [] {
         MidiSession::current().Receive_TYPE = 7;
         MidiSession::current().ports.MIDI_OUT_STRING = QStringLiteral("marked");
     },
     [] {
         return MidiSession::current().Receive_TYPE == 7 ||
                MidiSession::current().ports.MIDI_OUT_STRING == QStringLiteral("marked");
     }},
    {FuzzHarness::Renewal::UpperFloors, "the upper floors' sessions",
     [] {
         // One step renews all five of these sessions, so each gets its own mark.
         ListsSession::current().Exch_PBn_A = 3;
         FilesSession::current().FILEMAN_FileName = QStringLiteral("marked");
         ToolsSession::current().Morphers[0] = std::make_shared<VAV_Program>();
         KeyboardSession::current().octave = 48;
         SearchSession::current().SearchCat = 5;
     },
     [] {
         return ListsSession::current().Exch_PBn_A == 3 ||
                FilesSession::current().FILEMAN_FileName == QStringLiteral("marked") ||
                ToolsSession::current().Morphers[0] || KeyboardSession::current().octave == 48 ||
                SearchSession::current().SearchCat == 5;
     }},
    {FuzzHarness::Renewal::Preferences, "the preferences, quit state and panel layout",
     [] {
         Preferences::current().MIDIVolume = 7;
         QuitState::current().MIDI_DIS = true;
         // 0.75 is exact in binary floating point, so the equality test in the look is reliable.
         PanelLayout::current().ScaleED = 0.75f;
     },
     [] {
         return Preferences::current().MIDIVolume == 7 || QuitState::current().MIDI_DIS ||
                PanelLayout::current().ScaleED == 0.75f;
     }},
    {FuzzHarness::Renewal::Collection, "the SysEx session's collection",
     [] {
         // The collection hangs off the SysEx session but has a reset step of its own, so it is
         // marked apart from the session's plain members in the next row.
         SysexClass &c = *SysexSession::current().SysexC;
         c.SYX.append(QByteArray("marked"));
         c.Count = 9;
         c.O_PROG[1][2] = std::make_shared<VAV_Program>();
     },
     [] {
         const SysexClass &c = *SysexSession::current().SysexC;
         return c.Count == 9 || c.SYX.contains(QByteArray("marked")) || c.O_PROG[1][2];
     }},
    {FuzzHarness::Renewal::SysexSession, "the SysEx session",
     [] {
         SysexSession::current().DeviceStatus = QStringLiteral("marked");
         SysexSession::current().TimerSpoolPeriod = 123;
     },
     [] {
         return SysexSession::current().DeviceStatus == QStringLiteral("marked") ||
                SysexSession::current().TimerSpoolPeriod == 123;
     }},
    {FuzzHarness::Renewal::StackSession, "the stack session",
     [] { TimerWriteStackClass::Timer_Write_Stack().Tag = 5; },
     [] { return StackSession::current().writer && StackSession::current().writer->Tag == 5; }},
    {FuzzHarness::Renewal::DialogSession, "the dialog session",
     [] { DialogSession::current().lastFolder = QStringLiteral("/marked"); },
     [] { return DialogSession::current().lastFolder == QStringLiteral("/marked"); }},
    {FuzzHarness::Renewal::ProgramSession, "the program session",
     [] { ProgramSession::current().MIDI_CH = 9; }, [] { return ProgramSession::current().MIDI_CH == 9; }},
    {FuzzHarness::Renewal::ProgramLibrary, "the program library",
     [] { FuzzHarness::libraries().PLIB->Current_Cat = 5; },
     [] { return FuzzHarness::libraries().PLIB->Current_Cat == 5; }},
    {FuzzHarness::Renewal::StackLibrary, "the stack library",
     [] { FuzzHarness::libraries().SLIB->Current_Cat = 5; },
     [] { return FuzzHarness::libraries().SLIB->Current_Cat == 5; }},
    {FuzzHarness::Renewal::Snapshots, "the snapshots",
     [] {
         Libraries &l = FuzzHarness::libraries();
         l.SnapPrg.push_back(std::make_shared<VAV_Program>());
         l.SnapPrgCount = 1;
         l.SnapKept.insert(QByteArray("marked"));
     },
     [] {
         const Libraries &l = FuzzHarness::libraries();
         return l.SnapPrgCount == 1 || !l.SnapPrg.empty() || l.SnapKept.contains(QByteArray("marked"));
     }},
    {FuzzHarness::Renewal::Undo, "the undo record",
     [] { ProgramSession::current().UNDO_PARAM->DATA_U = QByteArray("marked"); },
     [] {
         // The look tests the pointer before using it; the mark does not, as it relies on
         // beginInput() having set up an undo record.
         const auto &undo = ProgramSession::current().UNDO_PARAM;
         return undo && undo->DATA_U == QByteArray("marked");
     }},
};

// Walks the steps by number, from 0 to RenewalCount - 1. The count is taken from Undo, so Undo
// must stay the last enumerator: a step inserted before it fails here until it has a row, while
// one added after it would not be counted.
TEST(FuzzHarnessReset, EveryStepOfTheResetHasARow)
{
    for (int step = 0; step < FuzzHarness::RenewalCount; ++step) {
        const bool row = std::any_of(std::begin(renewed), std::end(renewed),
                                     [&](const Renewed &r) { return int(r.step) == step; });
        EXPECT_TRUE(row) << "the reset's step " << step << " is not looked at";
    }
}

// Each row runs twice: first with the full reset, where the mark must vanish, then with its own
// step left out, where the mark must survive.
TEST(FuzzHarnessReset, EverySessionAndStoreIsRenewedAndALeftOutStepIsSeen)
{
    for (const Renewed &r : renewed) {
        SCOPED_TRACE(r.name);
        FuzzHarness::beginInput(0);
        // Catches a mark that equals the start-up value, which would make the later checks
        // meaningless. ASSERT ends the whole test, so the rows after a failing one do not run.
        ASSERT_FALSE(r.marked()) << "marked before any input marked it";
        r.mark();
        ASSERT_TRUE(r.marked());
        FuzzHarness::endInput();
        FuzzHarness::beginInput(0);
        EXPECT_FALSE(r.marked()) << "carried over to the next input";
        FuzzHarness::endInput();

        // Set before beginInput(), since part of the renewal, such as the undo record, happens
        // there and not in endInput().
        FuzzHarness::leaveOut(r.step);
        FuzzHarness::beginInput(0);
        // The mark has to be made again, because the full reset of the first half removed it.
        r.mark();
        FuzzHarness::endInput();
        FuzzHarness::beginInput(0);
        EXPECT_TRUE(r.marked()) << "the step left out, yet the mark is not seen: the check is blind to it";
        // The step runs again at this input's end: the next finds the start-up state.
        FuzzHarness::leaveOut(std::nullopt);
        FuzzHarness::endInput();
        FuzzHarness::beginInput(0);
        // Also guards the next row, which must not inherit the mark this one deliberately carried
        // over.
        EXPECT_FALSE(r.marked());
        FuzzHarness::endInput();
    }
}

} // namespace

int main(int argc, char **argv)
{
    // There is no fuzzing driver here to set the harness up, so main does it once, before any test
    // can call beginInput(). Both tests that use the harness share this one start-up state.
    FuzzHarness::initialise(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
