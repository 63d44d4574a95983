#include <gtest/gtest.h>

#include "ModelRecorder.h"

#include <QRegularExpression>
#include "model/Declaration_Module.h"
#include "model/Declarations.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"

namespace {

using Zov_2_Module::ParV;

class ParameterChange : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ModelState::startUp();
        rec.clear();
    }
    VAV_Program &editA() { return *Declaration_Module::EVL_EDIT[0]; }
    VAV_Program &editB() { return *Declaration_Module::EVL_EDIT[1]; }
};

// Each received or edited value lands in the image, moves its envelope point
// and redraws its control on its own section; nothing goes back out.
TEST_F(ParameterChange, OneValueReachesImageEnvelopeAndSection)
{
    struct Case
    {
        int layer;
        qint64 n;
        qint64 v;
        int byte;
        QString envelope;
    } cases[] = {
        {0, 64, 50, 64, "ENV 0 0 2 50"},
        {0, 63, 20, 63, "ENV 0 1 1 20"},
        {1, 577, 33, 65, "ENV 1 1 2 33"},
        {1, 572, 12, 60, "ENV 1 0 0 12"},
    };
    for (const auto &c : cases) {
        rec.clear();
        VAV_Program &edit = c.layer == 0 ? editA() : editB();
        edit.SetParamChange(c.n, c.v);
        EXPECT_EQ(edit.byteAt(c.byte), c.v) << c.n;
        EXPECT_EQ(rec.only("ENV "), QStringList{c.envelope}) << c.n;
        EXPECT_EQ(ParV[c.n]->xValue, c.v) << c.n;
        EXPECT_EQ(rec.only("PARSET"),
                  QStringList{QString("PARSET %1 %2 %3 %4 0").arg(c.layer).arg(ParV[c.n]->Section).arg(c.n).arg(c.v)})
            << c.n;
        EXPECT_TRUE(rec.sent().isEmpty()) << c.n;
    }
    EXPECT_EQ(ParV[64]->Section, 6);
}

TEST_F(ParameterChange, MirroredParametersRedrawTheMirrorFirst)
{
    editA().SetParVoiceAChange(7, 3);
    const QStringList a = rec.only("PARSET");
    ASSERT_EQ(a.size(), 2);
    EXPECT_EQ(a.at(0), QString("PARSET 0 %1 5000 3 0").arg(ParV[5000]->Section));
    EXPECT_EQ(a.at(1), "PARSET 0 4 7 3 0");

    rec.clear();
    editB().SetParVoiceBChange(536, 1);
    const QStringList b = rec.only("PARSET");
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b.at(0), QString("PARSET 1 %1 5513 1 0").arg(ParV[5513]->Section));
    EXPECT_TRUE(b.at(1).startsWith("PARSET 1 ") && b.at(1).endsWith(" 536 1 0"));
    EXPECT_EQ(editB().byteAt(24), 1);
}

TEST_F(ParameterChange, BytesOffThePanelsAreStoredWithoutRedrawing)
{
    for (qint64 n : {124, 125}) {
        rec.clear();
        editA().SetParVoiceAChange(n, 1);
        EXPECT_EQ(editA().byteAt(n), 1);
        EXPECT_EQ(ParV[n]->xValue, 1);
        EXPECT_TRUE(rec.only("PARSET").isEmpty()) << n;
        EXPECT_TRUE(rec.only("LCD").isEmpty()) << n;
    }
}

// A value from outside the range (a received NRPN can carry up to 16383)
// must not reach the image by its low 8 bits while the control shows its
// maximum: image and control agree on the limited value.
TEST_F(ParameterChange, OutOfRangeValueIsLimitedBeforeItIsStored)
{
    const qint64 max = ParV[64]->Max;
    ASSERT_LT(max, 255);
    editA().SetParVoiceAChange(64, 300);
    EXPECT_EQ(editA().byteAt(64), max);
    EXPECT_EQ(ParV[64]->xValue, max);
    EXPECT_EQ(rec.only("ENV "), QStringList{QString("ENV 0 0 2 %1").arg(max)});
}

TEST_F(ParameterChange, NumbersOutsideTheLayerAreIgnored)
{
    const QByteArray before = editA().Data;
    editA().SetParVoiceAChange(600, 9);
    editA().SetParVoiceAChange(-1, 9);
    editB().SetParVoiceBChange(100, 9);
    EXPECT_EQ(editA().Data, before);
    EXPECT_TRUE(rec.log.isEmpty());
}

TEST_F(ParameterChange, DisplayFillsEveryControlButRepaintsOnlyVisibleSections)
{
    for (int i = 0; i < 140; ++i)
        editB().setByte(i, i % 2);
    editB().SetNameA("Basic Program");
    rec.visibleSections = {103, 108};
    editB().Display_Sound();
    for (int i = 0; i <= 139; ++i)
        ASSERT_EQ(ParV[512 + i]->xValue, editB().byteAt(i)) << i;
    EXPECT_EQ(rec.only("SECTION"), (QStringList{"SECTION 1 3", "SECTION 1 8"}));
    EXPECT_TRUE(rec.only("ENV").isEmpty());
    EXPECT_EQ(rec.only("LCD").size(), 1);
    EXPECT_EQ(rec.only("LCD").at(0), "LCD 1 Basic Program|- Not Assigned -|1 VA-Z8: G 1 P 1");
    EXPECT_TRUE(rec.sent().isEmpty());

    rec.clear();
    rec.visibleSections = {6};
    editA().Display_Sound();
    EXPECT_EQ(rec.log.filter(QRegularExpression("^(SECTION|LCD|ENVA|ENVB)")).size(), 4);
    EXPECT_EQ(rec.log.filter(QRegularExpression("^(SECTION|ENVA|ENVB)")),
              (QStringList{"SECTION 0 6", "ENVA 0", "ENVB 0"}));
}

// A filler that shows a program inside another filler (the receive
// dispatcher) must not switch the outer one's protection off.
TEST_F(ParameterChange, DisplayKeepsTheFillingFlagItFound)
{
    QList<bool> during;
    ModelHooks::hooks().sectionSetValues = [&](int, int) { during << Declarations::GONOT; };
    rec.visibleSections = {1};

    Declarations::GONOT = false;
    editA().Display_A_Sound();
    EXPECT_FALSE(Declarations::GONOT);

    Declarations::GONOT = true;
    editA().Display_A_Sound();
    EXPECT_TRUE(Declarations::GONOT);
    EXPECT_EQ(during, (QList<bool>{true, true}));
}

} // namespace
