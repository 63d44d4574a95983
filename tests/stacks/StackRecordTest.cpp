#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "StackFixture.h"
#include "model/BundleData.h"
#include "model/Declarations.h"
#include "model/FactoryData.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/Stack_Module.h"
#include "model/newStackModule.h"

namespace
{

class StackRecord : public StackTest
{
  protected:
    void TearDown() override
    {
        ProgramSession::current().MACX = false;
        StackTest::TearDown();
    }
};

// An image of the wrong length is never taken: the record falls back to the
// template of the kind it belongs to, or stays as it was for an unknown kind.
TEST_F(StackRecord, WrongLengthImagesGiveTheTemplateOfTheKind)
{
    struct Case {
        int length;
        qint64 kind;
        int type; // expected type byte, -1: image left unchanged
    } cases[] = {{149, 0, 2}, {151, 1, 3}, {0, 0, 2}, {149, 5, -1}, {150, 1, 9}};
    for (const auto &c : cases) {
        STK_Program stack(0);
        stack.Data[5] = 'Q';
        QByteArray image(c.length, '\0');
        if (c.length > 1)
            image[1] = 9;
        stack.SetData(image, c.kind);
        if (c.type < 0) {
            EXPECT_EQ(quint8(stack.Data[5]), 'Q') << c.length;
            continue;
        }
        ASSERT_TRUE(stack.OK()) << c.length;
        EXPECT_EQ(quint8(stack.Data[1]), c.type) << c.length << " kind " << c.kind;
        if (c.length != 150) {
            EXPECT_EQ(stack.Data, FactoryData::initialStack(int(c.kind)));
        }
    }
}

TEST_F(StackRecord, KindOfTheCurrentModeAndUnknownKinds)
{
    mode(0);
    EXPECT_EQ(STK_Program(-1).get_Type(), 3);
    mode(1);
    EXPECT_EQ(STK_Program(-1).get_Type(), 2);
    EXPECT_FALSE(STK_Program(7).OK());
}

// Without the data files a new stack is still a whole record of its kind.
TEST_F(StackRecord, MissingTemplateFilesGiveBuiltInStacks)
{
    QTemporaryDir empty;
    const BundleData::ResourcesFolder own(empty.path());
    for (qint64 kind : {0, 1}) {
        STK_Program stack(kind);
        ASSERT_TRUE(stack.OK());
        EXPECT_EQ(stack.get_Type(), kind == 0 ? 2 : 3);
    }
    EXPECT_FALSE(BundleData::cameFromFile("Default_Split.dat"));
}

TEST_F(StackRecord, CategoryAboveTheListReadsAsTheFirstAndStaysAsStored)
{
    STK_Program stack(0);
    stack.SetCat(26);
    EXPECT_EQ(stack.Cat(), 0);
    EXPECT_EQ(stack.Data[2], 26);
    stack.SetCat(25);
    EXPECT_EQ(stack.Cat(), 25);
}

TEST_F(StackRecord, NameCleaningAndPlatformRule)
{
    STK_Program stack(0);
    stack.SetNameA("AB");
    EXPECT_EQ(stack.Data.mid(3, 20), QByteArray("AB" + QByteArray(18, ' ')));
    stack.SetNameA("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(stack.Data.mid(3, 20), QByteArray("ABCDEFGHIJKLMNOPQRST"));

    stack.SetNameA("Pad");
    stack.Data[6] = 5;  // below 20: a space
    stack.Data[7] = 20; // stays
    stack.Data[8] = 31; // stays
    ProgramSession::current().MACX = false;
    EXPECT_EQ(stack.Name().at(3), QChar(5));
    EXPECT_EQ(stack.trimName(), QString("Pad") + QChar(5) + QChar(20) + QChar(31));
    EXPECT_EQ(stack.Data[6], 5); // reading raw leaves the image alone

    ProgramSession::current().MACX = true;
    EXPECT_EQ(stack.trimName().size(), 20); // keeps its trailing spaces
    EXPECT_EQ(stack.trimNameCL(), QString("Pad ") + QChar(20) + QChar(31));
    EXPECT_EQ(stack.NameCL().at(3), QLatin1Char(' '));
    // Cleaning is for showing: the record keeps its bytes.
    EXPECT_EQ(stack.Data[6], 5);
    EXPECT_EQ(stack.Data[7], 20);
}

TEST_F(StackRecord, LayerReferencesRead255AsZero)
{
    STK_Program stack(0);
    stack.Data[64] = char(255);
    stack.Data[65] = char(255);
    stack.Data[96] = 30;
    stack.Data[97] = char(200);
    EXPECT_EQ(stack.get_Bank_LOWER(), 0);
    EXPECT_EQ(stack.get_Program_LOWER(), 0);
    EXPECT_EQ(stack.get_Bank_UPPER(), 30);
    EXPECT_EQ(stack.get_Program_UPPER(), 200);
}

TEST_F(StackRecord, StackChangeKeepsTheWholeValueAndShowsItsRange)
{
    auto &control = ProgramSession::current().ParK[66];
    control->Min = 0;
    control->Max = 63;
    control->Section = 23;
    STK_Program stack(0);
    StackActs::SetStackChange(stack, 66, 70);
    EXPECT_EQ(quint8(stack.Data[66]), 70);
    EXPECT_EQ(control->xValue, 63);
    EXPECT_EQ(rec.only("STKPARAM"), QStringList{"STKPARAM 66 63"});
    EXPECT_TRUE(rec.sent().isEmpty());

    // Offsets from an incoming NRPN outside the record change nothing.
    const QByteArray before = stack.Data;
    StackActs::SetStackChange(stack, 150, 1);
    StackActs::SetStackChange(stack, -1, 1);
    EXPECT_EQ(stack.Data, before);
}

TEST_F(StackRecord, ATakenStackShowsAndLoadsTheLayerProgramsAndCaptionsThePanel)
{
    program(2, 9)->SetNameA("Warm Lower");
    STK_Program stack(0);
    stack.Data[64] = 2;
    stack.Data[65] = 9;
    stack.Data[96] = 0;
    stack.Data[97] = 1;
    stack.Data[66] = 41;
    ProgramSession &session = ProgramSession::current();
    const int mode = int(newStackModule::getSM());
    session.takeStackIntoEdit(mode, stack.Data);
    StackActs::takeStackLayers(session, *session.stackEdit(mode));
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 2);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[0], 9);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), "Warm Lower");
    EXPECT_EQ(ProgramSession::current().ParK[66]->xValue, 41);
    EXPECT_TRUE(rec.only("EDIT").contains("EDIT 2"));
    ASSERT_EQ(captions.size(), 2);
    EXPECT_EQ(captions[0],
              "0 LOWER: " + Declaration_Module::FormatBankProg(2, 9) + "   Warm Lower          ");
    EXPECT_TRUE(rec.sent().isEmpty());
}

// A stack that arrived with its two programs (a plus edit dump, a stack file
// into the edit buffer) keeps them, and still names them above the panel.
TEST_F(StackRecord, LayersThatCameAlongAreCaptionedAtTheReferences)
{
    program(12, 3)->SetNameA("Stored Plus");
    BankEdits::ProgramEditBuffer(0).SetNameA("Came Along Lo");
    BankEdits::ProgramEditBuffer(1).SetNameA("Came Along Up");
    STK_Program stack(0);
    stack.Data[64] = 12;
    stack.Data[65] = 3;
    stack.Data[96] = 13;
    stack.Data[97] = 4;
    StackActs::takeStackLayers(ProgramSession::current(), stack, false);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), "Came Along Lo");
    EXPECT_EQ(ProgramSession::current().Cur_SBn[0], 12);
    EXPECT_EQ(ProgramSession::current().Cur_SPr[1], 4);
    EXPECT_EQ(
        captions,
        (QStringList{"0 LOWER: " + Declaration_Module::FormatBankProg(12, 3) + "   Came Along Lo       ",
                     "1 UPPER: " + Declaration_Module::FormatBankProg(13, 4) + "   Came Along Up       "}));

    // A reference outside the banks leaves that layer's caption alone.
    captions.clear();
    stack.Data[64] = char(200);
    StackActs::takeStackLayers(ProgramSession::current(), stack, false);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), "Came Along Lo");
    ASSERT_EQ(captions.size(), 1);
    EXPECT_TRUE(captions[0].startsWith("1 UPPER: "));
    EXPECT_TRUE(rec.sent().isEmpty());
}

// References from the instrument or a file that name no stored program are
// never used to index the program banks.
TEST_F(StackRecord, ReferencesOutsideTheProgramBanksLeaveTheEditBuffers)
{
    program(1, 1)->SetNameA("Kept");
    ProgramSession::current().changeEdit(0, program(1, 1)->Data);
    STK_Program stack(0);
    for (auto ref : {std::pair{200, 0}, std::pair{25, 0}, std::pair{3, 128}, std::pair{22, 5}}) {
        stack.Data[64] = char(ref.first);
        stack.Data[65] = char(ref.second);
        StackActs::set_LOWER_Program(ProgramSession::current(), stack);
        EXPECT_EQ(ProgramSession::current().programEdit(0)->trimName(), "Kept")
            << ref.first << " " << ref.second;
    }
    EXPECT_TRUE(captions.isEmpty());
}

TEST_F(StackRecord, CopiesNeverShareTheImage)
{
    STK_Program a(0), b(1);
    b.CopyFrom(a);
    b.Data[10] = 99;
    EXPECT_NE(a.Data[10], 99);
    QByteArray out = a.GetData();
    out[11] = 98;
    EXPECT_NE(a.Data[11], 98);
}

} // namespace
