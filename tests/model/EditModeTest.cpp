/*
 * Drives the mode, layer and program-selection functions on a started model and compares the
 * session with what the recorder logs. The session holds the mode in STACK_SD and in control 2010,
 * and the layer in STACK_LU and in control 2012; the tests check where the two forms agree and
 * where they part. Messages and signals of a gesture become text lines, read back through
 * rec.sent() and rec.only(), so the log has to be cleared between the preparation and the gesture
 * under test.
 */
#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include "ModelRecorder.h"
#include "model/BankNames.h"
#include "model/Global_Module.h"
#include "model/Key_Piano_Module.h"
#include "model/ModeControls.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"

#include <functional>

namespace
{

namespace M = VAV_Mode_Module;

class EditMode : public ModelTest
{
  protected:
    EditMode() : ModelTest(true) {}

    // The base set-up has to come first, because it builds the banks that are renamed here and
    // installs the recorder. The edit buffers are not renamed, so a name such as P2-10 in one of
    // them shows that it was loaded from bank 2, place 10.
    void SetUp() override
    {
        ModelTest::SetUp();
        // Every bank place named after itself, so reloads can be seen.
        for (int bank = 0; bank < 20; ++bank)
            for (int place = 0; place < 128; ++place)
                BankEdits::changeProgram(
                    bank, place, [&](VAV_Program &r) { r.SetNameA(QString("P%1-%2").arg(bank).arg(place)); });
        rec.clear();
    }
    static void setControls(qint64 mode, qint64 layer)
    {
        ModeControls::setMode(mode);
        ProgramSession::current().ParV[2012]->xValue = layer;
    }
    // The top bar's buttons as "CAPTION visible lit".
    static QStringList buttons()
    {
        QStringList out;
        for (const auto &b : M::ModeButtons())
            out << QString("%1 %2 %3").arg(b.caption).arg(b.visible).arg(b.lit);
        return out;
    }
};

// Layer value 0 stands for both layers, 1 for lower and 2 for upper, while CUR_LAYER() counts from
// 0 and also gives 0 for both. In mode 0 the layer control has no effect: with layer 2 the upper
// query is still false and the current layer 0.
TEST_F(EditMode, QueriesFollowTheModeAndTheLayerControl)
{
    struct Case {
        qint64 mode, layer;
        bool split, dbl, editB, lower, upper, stack;
        qint64 curLayer;
    } cases[] = {
        {0, 2, false, false, false, false, false, false, 0},
        {0, 1, false, false, false, false, false, false, 0},
        {1, 0, true, false, true, false, false, true, 0},
        {1, 2, true, false, true, false, true, false, 1},
        {2, 1, false, true, true, true, false, false, 0},
        {2, 2, false, true, true, false, true, false, 1},
    };
    for (const auto &c : cases) {
        setControls(c.mode, c.layer);
        // The expectations below do not print their row, so the trace adds mode and layer to a
        // failure message.
        SCOPED_TRACE(QString("mode %1 layer %2").arg(c.mode).arg(c.layer).toStdString());
        EXPECT_EQ(M::is_SPLIT(), c.split);
        EXPECT_EQ(M::is_DOUBLE(), c.dbl);
        EXPECT_EQ(M::EDIT_B(), c.editB);
        EXPECT_EQ(M::is_LOWER(), c.lower);
        EXPECT_EQ(M::is_UPPER(), c.upper);
        EXPECT_EQ(M::is_STACK(), c.stack);
        EXPECT_EQ(M::CUR_LAYER(), c.curLayer);
    }
}

// Whether a bank number is a plus bank depends on the mode: 3 is one in split (mode 1) but not in
// double (mode 2), where 4 is. Mode 0 has none, even for bank 1.
TEST_F(EditMode, PlusBanks)
{
    struct Case {
        qint64 mode, bank;
        bool plus;
    } cases[] = {{1, 1, true},  {1, 2, false}, {1, 3, true}, {2, 1, true},
                 {2, 3, false}, {2, 4, true},  {0, 1, false}};
    for (const auto &c : cases) {
        ModeControls::setMode(c.mode);
        newStackModule::set_STK_B(c.bank);
        EXPECT_EQ(M::is_PLUS(), c.plus) << c.mode << " " << c.bank;
        EXPECT_EQ(M::is_PLUS_S(), c.plus && c.mode == 1);
        EXPECT_EQ(M::is_PLUS_D(), c.plus && c.mode == 2);
    }
    // Here the bank is passed in instead of being read from the stack state; the first argument is
    // true for split and false for double.
    EXPECT_FALSE(M::is_PLUS_Bank(false, 3));
    EXPECT_TRUE(M::is_PLUS_Bank(true, 3));
    EXPECT_TRUE(M::is_PLUS_Bank(false, 4));
    EXPECT_FALSE(M::is_PLUS_Bank(true, 4));
}

TEST_F(EditMode, ReceivedControllerValuesMapToModeAndLayer)
{
    // Despite its name, get_ValueLayer() yields a mode. It undoes the coding of controller 119,
    // which is sent as 0, 2 or 3 for modes 0, 1 and 2; a value without a meaning, such as 7,
    // passes through unchanged.
    const qint64 layerMap[][2] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {7, 7}};
    for (const auto &m : layerMap)
        EXPECT_EQ(M::get_ValueLayer(m[0]), m[1]) << m[0];

    // get_ValueStack() yields the layer for controller 95, whose values 0, 1 and 2 are sent for
    // lower, upper and both. In normal mode there is no layer to choose, so the result is 0
    // whatever arrives.
    setControls(0, 0);
    for (qint64 v : {0, 1, 2, 5})
        EXPECT_EQ(M::get_ValueStack(v), 0) << v;
    for (qint64 mode : {1, 2}) {
        setControls(mode, 0);
        const qint64 stackMap[][2] = {{0, 1}, {1, 2}, {2, 0}, {5, 5}};
        for (const auto &m : stackMap)
            EXPECT_EQ(M::get_ValueStack(m[0]), m[1]) << mode << " " << m[0];
    }
}

TEST_F(EditMode, GlobalSettingsChooseTheGlobalRoute)
{
    // A setting of 0 selects the global route and 1 turns it off, the reverse of what a flag
    // suggests.
    ProgramSession::current().MprV[9]->xValue = 1;
    EXPECT_FALSE(M::is_GlobalArp());
    ProgramSession::current().MprV[9]->xValue = 0;
    EXPECT_TRUE(M::is_GlobalArp());
    // The two settings get opposite values, so a query that read the other one's element would
    // give the wrong answer.
    ProgramSession::current().MprV[12]->xValue = 0;
    ProgramSession::current().MprV[17]->xValue = 1;
    EXPECT_TRUE(M::is_GlobalPan());
    EXPECT_FALSE(M::is_GlobalBoxMod());
}

// What the instrument receives for the common gestures, in order.
TEST_F(EditMode, GesturesSendTheirControllersAndRequestsInOrder)
{
    // Status 176 is a controller message on channel 0. Entering split or double sends the mode,
    // then layer value 2 for both, then request 10; picking one layer sends 0 or 1 and request 6.
    // LOWER and UPPER pressed in normal mode first enter split, so their rows hold both sequences
    // one after the other.
    struct Case {
        const char *what;
        qint64 mode, layer;
        std::function<void()> gesture;
        QStringList sent;
    } cases[] = {
        {"NORMAL", 1, 2, M::Change_Mode_NORMAL, {"CC 176 119 0", "CC 176 95 0"}},
        {"SPLIT", 0, 0, M::Change_Mode_SPLIT, {"CC 176 119 2", "CC 176 95 2", "REQ 10 0 0"}},
        {"DOUBLE", 1, 1, M::Change_Mode_DOUBLE, {"CC 176 119 3", "CC 176 95 2", "REQ 10 0 0"}},
        {"LOWER in split", 1, 0, M::Change_Mode_LOWER, {"CC 176 95 0", "REQ 6 0 0"}},
        {"LOWER in normal",
         0,
         0,
         M::Change_Mode_LOWER,
         {"CC 176 119 2", "CC 176 95 2", "REQ 10 0 0", "CC 176 95 0", "REQ 6 0 0"}},
        {"UPPER in double", 2, 1, M::Change_Mode_UPPER, {"CC 176 95 1", "REQ 6 0 0"}},
        {"UPPER in normal",
         0,
         0,
         M::Change_Mode_UPPER,
         {"CC 176 119 2", "CC 176 95 2", "REQ 10 0 0", "CC 176 95 1", "REQ 6 0 0"}},
        {"layer switch to both", 1, 1, [] { M::Change_Edit_LU(0, true); }, {"CC 176 95 2"}},
        {"main window opens", 0, 0, [] { M::Change_Edit_SD(0, true); }, {"CC 176 119 0", "CC 176 95 0"}},
    };
    for (const auto &c : cases) {
        setControls(c.mode, c.layer);
        // The rows share one session, so the stored mode and layer are set along with the
        // controls; otherwise a gesture would start from what the row before it left.
        ProgramSession::current().STACK_SD = c.mode;
        ProgramSession::current().STACK_LU = c.layer;
        // Clearing also empties the output port, so only the messages of this row's gesture are
        // compared.
        rec.clear();
        c.gesture();
        EXPECT_EQ(rec.sent(), c.sent) << c.what;
    }
}

TEST_F(EditMode, ControllersGoOutOnTheEditorsChannel)
{
    // The channel is added to the status byte: 176 + 5 = 181. The request lines look the same on
    // any channel because the recorder prints no channel for them.
    ProgramSession::current().MIDI_CH = 5;
    M::Change_Mode_DOUBLE();
    EXPECT_EQ(rec.sent(), (QStringList{"CC 181 119 3", "CC 181 95 2", "REQ 10 0 0"}));
}

// Switching to the mode in force again is announced too (the main window
// cleans up only when the mode differs from the one it shows) and reloads
// both layers.
TEST_F(EditMode, SplitAgainReloadsBothLayers)
{
    ProgramSession::current().Cur_SBn = {2, 3};
    ProgramSession::current().Cur_SPr = {10, 20};
    M::Change_Mode_SPLIT();
    // One switch is announced twice. Both lines show layer 0, so the layer is already reset when
    // the first announcement goes out.
    EXPECT_EQ(rec.only("MODE"), (QStringList{"MODE 1 0", "MODE 1 0"}));
    // The names are spoiled so that a reload from the banks can be told from buffers that were
    // merely left alone.
    BankEdits::ProgramEditBuffer(0).SetNameA("edited");
    BankEdits::ProgramEditBuffer(1).SetNameA("edited");
    rec.clear();
    M::Change_Mode_SPLIT();
    EXPECT_EQ(rec.only("MODE"), (QStringList{"MODE 1 0", "MODE 1 0"}));
    EXPECT_EQ(rec.sent(), (QStringList{"CC 176 119 2", "CC 176 95 2", "REQ 10 0 0"}));
    // The layer panels learn of the mode before their programs are reloaded.
    EXPECT_LT(rec.log.lastIndexOf("MODE 1 0"), rec.log.indexOf("EDIT 0"));
    // Layer A comes from bank 2, place 10 and layer B from bank 3, place 20. The order check above
    // also fails if no EDIT 0 was logged, because indexOf() then returns -1.
    EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), "P2-10");
    EXPECT_EQ(ProgramSession::current().programEdit(1)->trimName(), "P3-20");
    EXPECT_EQ(ProgramSession::current().STACK_LU, 0);
    EXPECT_EQ(ProgramSession::current().ParV[2012]->xValue, 0);
    EXPECT_EQ(ProgramSession::current().ParV[2010]->xValue, 1);
    EXPECT_EQ(buttons(), (QStringList{"NORMAL 1 0", "SPLIT 1 1", "DOUBLE 1 0", "LOWER 1 0", "UPPER 1 0"}));
}

TEST_F(EditMode, ModesReportedByTheInstrumentSendNothingAndKeepTheLayer)
{
    // From normal mode this enters split with the upper layer chosen, which gives the reported
    // mode changes below a layer to keep.
    M::Change_Mode_UPPER();
    ASSERT_TRUE(M::is_UPPER());
    rec.clear();
    // With false as second argument no controllers are sent back to the instrument. The layer
    // stays 2, so UPPER remains lit although its button is hidden, and the layer returns with the
    // next split.
    M::Change_Edit_SD(0, false);
    EXPECT_TRUE(rec.sent().isEmpty());
    EXPECT_EQ(rec.only("MODE"), QStringList{"MODE 0 2"});
    EXPECT_EQ(buttons(), (QStringList{"NORMAL 0 0", "SPLIT 1 0", "DOUBLE 1 0", "LOWER 0 0", "UPPER 0 1"}));
    EXPECT_FALSE(M::EDIT_B());
    EXPECT_EQ(ProgramSession::current().STACK_LU, 2);

    rec.clear();
    M::Change_Edit_SD(1, false);
    // The flag holds back the controllers only: entering split still requests the data of both
    // layers.
    EXPECT_EQ(rec.sent(), QStringList{"REQ 10 0 0"});
    EXPECT_TRUE(M::is_UPPER());
    EXPECT_EQ(buttons(), (QStringList{"NORMAL 1 0", "SPLIT 1 1", "DOUBLE 1 0", "LOWER 1 0", "UPPER 1 1"}));
}

// A value from the instrument is kept as it came; the control and the
// queries read it as the nearest mode, the plus-bank queries as no mode.
TEST_F(EditMode, ModeValuesOutsideTheControlsRangeAreClampedByTheControl)
{
    // Bank 1 is a plus bank in split and in double, so the false at the end can only come from the
    // unknown mode 7.
    newStackModule::set_STK_B(1);
    M::Change_Edit_SD(7, false);
    EXPECT_EQ(ProgramSession::current().STACK_SD, 7);
    EXPECT_EQ(ProgramSession::current().ParV[2010]->xValue, 2);
    EXPECT_TRUE(M::is_DOUBLE());
    EXPECT_FALSE(M::is_PLUS());
}

TEST_F(EditMode, SendingALayerAloneMovesOnlyTheControl)
{
    M::Change_Mode_LOWER();
    rec.clear();
    // Only the control moves to upper. STACK_LU stays at 1 for lower and no mode change is
    // announced, so CUR_LAYER() follows the control and not the stored layer.
    M::send_Change_Mode_UPPER();
    EXPECT_EQ(rec.sent(), QStringList{"CC 176 95 1"});
    EXPECT_TRUE(M::is_UPPER());
    EXPECT_EQ(M::CUR_LAYER(), 1);
    EXPECT_EQ(ProgramSession::current().STACK_LU, 1);
    EXPECT_TRUE(rec.only("MODE").isEmpty());
}

TEST_F(EditMode, SetProgramLoadsAnyLayerInAnyMode)
{
    // Layer B is loaded without a stack mode being chosen first, and nothing is sent for it.
    M::set_Program(1, 4, 100);
    EXPECT_EQ(ProgramSession::current().Cur_SBn[1], 4);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[1], 100);
    EXPECT_EQ(ProgramSession::current().programEdit(1)->trimName(), "P4-100");
    EXPECT_EQ(ProgramSession::current().programEdit(1)->LAYER, 1);
    EXPECT_EQ(rec.only("EDIT"), QStringList{"EDIT 1"});
    // Place 100 reads G 13 P 5 because 100 / 8 is 12 and the remainder 4, both shown counted from
    // 1; bank 4 is shown as 5 in the same way.
    const auto lcd = Program_Module::NameLCD(1);
    EXPECT_EQ(lcd.name + "|" + lcd.category + "|" + lcd.position, "P4-100|- Not Assigned -|5 VA-V: G 13 P 5");
    EXPECT_TRUE(rec.sent().isEmpty());
}

// Bank and place numbers can come straight from the instrument (bank select,
// program change, the stack's layer NRPNs): only places that hold a program
// are loaded.
TEST_F(EditMode, SelectionsOutsideTheBanksOrOfEmptyPlacesAreIgnored)
{
    // The valid banks are 0 to 19 and the places 0 to 127, so {20, 0} and {0, 128} are each one
    // past the end.
    const qint64 cases[][2] = {{25, 0}, {-1, 0}, {0, 128}, {0, -1}, {20, 0}, {127, 127}};
    for (const auto &c : cases) {
        M::set_Program(0, c[0], c[1]);
        EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 0) << c[0] << " " << c[1];
        EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 0) << c[0] << " " << c[1];
        // Place 0 of bank 0 is named P0-0, so the untouched buffer name shows that a refused
        // selection does not even reload the old one.
        EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), "Basic Program");
    }
    EXPECT_TRUE(rec.log.isEmpty());

    // The return value tells whether the selection was taken; a refused one leaves bank and
    // program as they were.
    EXPECT_FALSE(Program_Module::apply_Received_Program(30, 5));
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 0);
    EXPECT_TRUE(Program_Module::apply_Received_Program(3, 5));
    EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), "P3-5");
}

TEST_F(EditMode, ReceivedProgramSelectionGoesToTheLayerInUse)
{
    // With the upper layer chosen, a received selection has to land in index 1, layer B.
    M::Change_Mode_UPPER();
    EXPECT_TRUE(Program_Module::apply_Received_Program(1, 9));
    EXPECT_EQ(ProgramSession::current().Cur_SBn[1], 1);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[1], 9);
    EXPECT_EQ(ProgramSession::current().programEdit(1)->trimName(), "P1-9");
}

TEST_F(EditMode, AStackModeReloadsLayerBFromTheSlotItShows)
{
    // The selection is written straight into the session without loading it, so the name found
    // below can only come from the mode change.
    ProgramSession::current().Cur_SBn[1] = 6;
    ProgramSession::current().Cur_SPr[1] = 1;
    M::Change_Edit_SD(1, false);
    EXPECT_EQ(ProgramSession::current().programEdit(1)->trimName(), "P6-1");
}

} // namespace
