#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include "ModelRecorder.h"

#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/ModelEvents.h"
#include "model/ParamAccess.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/SectionLists.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"

namespace
{

class ParameterChange : public ModelTest
{
  protected:
    ParameterChange() : ModelTest(true) {}

    void SetUp() override
    {
        ModelTest::SetUp();
        rec.clear();
    }
    const VAV_Program &editA() { return *ProgramSession::current().programEdit(0); }
    const VAV_Program &editB() { return *ProgramSession::current().programEdit(1); }
    // Records of either layer, as the edit buffers held them at the start.
    VAV_Program &recordA() { return record(0); }
    VAV_Program &recordB() { return record(1); }

  private:
    VAV_Program &record(int layer)
    {
        auto &r = records_[size_t(layer)];
        if (!r) {
            r = std::make_unique<VAV_Program>();
            r->CopyFrom(*ProgramSession::current().programEdit(layer));
            r->LAYER = layer;
        }
        return *r;
    }
    std::array<std::unique_ptr<VAV_Program>, 2> records_;
};

// Each received or edited value lands in the image and its control, and is
// announced once for the panels (envelope graph included); nothing goes back
// out.
TEST_F(ParameterChange, OneValueReachesImageControlAndPanels)
{
    struct Case {
        int layer;
        qint64 n;
        qint64 v;
        int byte;
    } cases[] = {
        {0, 64, 50, 64}, {0, 63, 20, 63}, {1, 577, 33, 65}, {1, 572, 12, 60}, {0, 10, 1, 10},
    };
    for (const auto &c : cases) {
        rec.clear();
        VAV_Program &edit = c.layer == 0 ? recordA() : recordB();
        ProgramActs::SetParamChange(edit, c.n, c.v);
        EXPECT_EQ(edit.byteAt(c.byte), c.v) << c.n;
        EXPECT_EQ(ProgramSession::current().ParV[c.n]->xValue, c.v) << c.n;
        EXPECT_EQ(rec.log, QStringList{QString("PARAM %1 %2").arg(c.n).arg(c.v)}) << c.n;
    }
    EXPECT_EQ(ProgramSession::current().ParV[64]->Section, 6);
}

// The session's parameter edit picks the layer by the number alone: below
// 512 layer A, from 512 layer B; the other layer keeps its image, and a
// number outside both changes nothing.
TEST_F(ParameterChange, SessionEditPicksTheLayerByNumber)
{
    struct Case {
        qint64 n;
        qint64 v;
        bool taken;
        int layer;
        int byte;
    } cases[] = {
        {64, 50, true, 0, 64},
        {576, 33, true, 1, 64},
        {-1, 9, false, 0, 0},
        {1024, 9, false, 1, 0},
    };
    for (const auto &c : cases) {
        const QByteArray a = editA().Data, b = editB().Data;
        EXPECT_EQ(ProgramSession::current().editParameter(c.n, c.v), c.taken) << c.n;
        if (!c.taken) {
            EXPECT_EQ(editA().Data, a) << c.n;
            EXPECT_EQ(editB().Data, b) << c.n;
            continue;
        }
        const VAV_Program *edited = ProgramSession::current().programEdit(c.layer);
        EXPECT_EQ(edited->byteAt(c.byte), c.v) << c.n;
        EXPECT_EQ((c.layer == 0 ? editB() : editA()).Data, c.layer == 0 ? b : a) << c.n;
    }
}

TEST_F(ParameterChange, MirroredParametersAnnounceTheMirrorFirst)
{
    ProgramActs::SetParVoiceAChange(recordA(), 7, 3);
    EXPECT_EQ(rec.log, (QStringList{"PARAM 5000 3", "PARAM 7 3"}));

    rec.clear();
    ProgramActs::SetParVoiceBChange(recordB(), 536, 1);
    EXPECT_EQ(rec.log, (QStringList{"PARAM 5513 1", "PARAM 536 1"}));
    EXPECT_EQ(recordB().byteAt(24), 1);
}

// The mirror rule lives in one place: each of the four mirrors stands for
// its parameter both ways, shows that parameter's byte, and takes the value
// the parameter is given.
TEST_F(ParameterChange, EachMirrorStandsForItsParameterBothWays)
{
    struct Case {
        qint64 parameter, mirror, byte, value;
    } cases[] = {{7, 5000, 7, 2}, {24, 5001, 24, 1}, {519, 5512, 7, 4}, {536, 5513, 24, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(ParamAccess::mirrorOf(c.parameter), c.mirror);
        EXPECT_EQ(ParamAccess::mirroredParameter(c.mirror), c.parameter);
        EXPECT_EQ(SectionLists::byteOf(c.mirror), c.byte);
        VAV_Program &edit = c.parameter < 512 ? recordA() : recordB();
        ProgramActs::SetParamChange(edit, c.parameter, c.value);
        EXPECT_EQ(edit.byteAt(c.byte), c.value) << c.parameter;
        EXPECT_EQ(ProgramSession::current().ParV[c.mirror]->xValue, c.value) << c.mirror;
        EXPECT_EQ(ProgramSession::current().ParV[c.parameter]->xValue, c.value) << c.parameter;
    }
    for (const qint64 other : {6, 8, 25, 520, 2000, 5002, 5511, 5514})
        EXPECT_EQ(ParamAccess::mirrorOf(other) + ParamAccess::mirroredParameter(other), -2) << other;
}

TEST_F(ParameterChange, BytesOffThePanelsAreStoredWithoutAnnouncement)
{
    for (qint64 n : {124, 125}) {
        rec.clear();
        ProgramActs::SetParVoiceAChange(recordA(), n, 1);
        EXPECT_EQ(recordA().byteAt(n), 1);
        EXPECT_EQ(ProgramSession::current().ParV[n]->xValue, 1);
        EXPECT_TRUE(rec.log.isEmpty()) << n;
    }
}

// A value from outside the range (a received NRPN can carry up to 16383)
// must not reach the image by its low 8 bits while the control shows its
// maximum: image, control and announcement agree on the limited value.
TEST_F(ParameterChange, OutOfRangeValueIsLimitedBeforeItIsStored)
{
    const qint64 max = ProgramSession::current().ParV[64]->Max;
    ASSERT_LT(max, 255);
    ProgramActs::SetParVoiceAChange(recordA(), 64, 300);
    EXPECT_EQ(recordA().byteAt(64), max);
    EXPECT_EQ(ProgramSession::current().ParV[64]->xValue, max);
    EXPECT_EQ(rec.log, QStringList{QString("PARAM 64 %1").arg(max)});
}

TEST_F(ParameterChange, NumbersOutsideTheLayerAreIgnored)
{
    const QByteArray before = recordA().Data;
    ProgramActs::SetParVoiceAChange(recordA(), 600, 9);
    ProgramActs::SetParVoiceAChange(recordA(), -1, 9);
    ProgramActs::SetParVoiceBChange(recordB(), 100, 9);
    EXPECT_EQ(recordA().Data, before);
    EXPECT_TRUE(rec.log.isEmpty());
}

TEST_F(ParameterChange, DisplayFillsEveryControlAndAnnouncesTheLayerOnce)
{
    {
        BankEdits::ProgramEditBuffer edit(1);
        for (int i = 0; i < 140; ++i)
            edit.setByte(i, i % 2);
        edit.SetNameA("Basic Program");
    }
    // The change as a whole, made through the session, shows itself.
    for (int i = 0; i <= 139; ++i)
        ASSERT_EQ(ProgramSession::current().ParV[512 + i]->xValue, editB().byteAt(i)) << i;
    EXPECT_EQ(rec.log, QStringList{"EDIT 1"});
    const auto lcd = Program_Module::NameLCD(1);
    EXPECT_EQ(lcd.name, "Basic Program");
    EXPECT_EQ(lcd.category, "- Not Assigned -");
    // The buffer came from no slot: none is named.
    EXPECT_EQ(lcd.position, QString());

    rec.clear();
    ProgramActs::Display_Sound(editA());
    EXPECT_EQ(rec.log, QStringList{"EDIT 0"});
}

// A filler that shows a program inside another filler (the receive
// dispatcher) must not switch the outer one's protection off; the panels
// that redraw on the announcement still see the protection on.
TEST_F(ParameterChange, DisplayKeepsTheFillingFlagItFound)
{
    QList<bool> during;
    QObject listener;
    QObject::connect(&ModelEvents::instance(), &ModelEvents::editBufferChanged, &listener,
                     [&](int) { during << ProgramSession::current().filling(); });

    ProgramActs::Display_A_Sound(recordA());
    EXPECT_FALSE(ProgramSession::current().filling());

    const ProgramSession::FillGuard outer;
    ProgramActs::Display_A_Sound(recordA());
    EXPECT_TRUE(ProgramSession::current().filling());
    EXPECT_EQ(during, (QList<bool>{true, true}));
}

} // namespace
