// The fuzz harness gives every input the editor's start-up state, whatever
// the input before it changed: a member of the program session, a record of
// a bank place or edit buffer (in place or replaced), a control of a panel
// table (its value, the object itself, its slot emptied). The harness puts
// back only what an input changed, so each kind of change is made here and
// the next input must find the state of the first.
#include "common/fuzz/FuzzHarness.h"

#include "model/CwkVirCont.h"
#include "model/Cwk_STK_Cont.h"
#include "model/InitialProgram.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <functional>
#include <memory>

namespace
{

void add(QByteArray &out, qint64 value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

void add(QByteArray &out, const QByteArray &bytes)
{
    add(out, bytes.size());
    out.append(bytes);
}

template <class Record> void addRecord(QByteArray &out, const Record *record)
{
    add(out, record != nullptr);
    if (record) {
        add(out, record->Data);
        add(out, record->Dirty);
    }
}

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
    const ProgramSession &s = ProgramSession::current();
    QByteArray out;
    for (int layer = 0; layer < 2; ++layer) {
        addRecord(out, s.programEdit(layer));
        addRecord(out, s.stackEdit(layer));
        add(out, s.Cur_SBn[size_t(layer)]);
        add(out, s.Cur_SPr[size_t(layer)]);
        add(out, s.mSTK_B[size_t(layer)]);
        add(out, s.mSTK_P[size_t(layer)]);
        add(out, s.editOrigin(layer).has_value());
    }
    for (const auto &bank : s.programBanks())
        for (const VAV_Program *record : bank)
            addRecord(out, record);
    for (bool split : {true, false})
        for (const auto &bank : s.stackBanks(split))
            for (const STK_Program *record : bank)
                addRecord(out, record);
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
    add(out, s.UNDO_PARAM != nullptr);
    return out;
}

// The first control of a table, with its slot.
template <class Table> size_t firstControl(const Table &table)
{
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i])
            return i;
    return table.size();
}

struct Change {
    const char *name;
    std::function<void(ProgramSession &)> make;
};

const Change changes[] = {
    {"nothing", [](ProgramSession &) {}},
    {"plain members",
     [](ProgramSession &s) {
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
         s.initialProgram = QByteArray(VAV_Program::ImageSize, 'i');
         s.initialProgramSource = [] { return QByteArray(VAV_Program::ImageSize, 'j'); };
     }},
    {"a group copied", [](ProgramSession &s) { s.Copy_Group[2] = std::make_shared<VAV_Program>(); }},
    {"a bank place changed in place",
     [](ProgramSession &s) { s.storeInEditorOnly(3, 5, QByteArray(VAV_Program::ImageSize, 'a')); }},
    {"a bank place changed while its record is held elsewhere",
     [](ProgramSession &s) {
         const auto held = s.programAt(0, 0);
         s.storeInEditorOnly(0, 0, QByteArray(VAV_Program::ImageSize, 'b'));
     }},
    {"a whole bank stored",
     [](ProgramSession &s) {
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
            EXPECT_EQ(seen(), startUp);
            FuzzHarness::endInput();
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    FuzzHarness::initialise(&argc, &argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
