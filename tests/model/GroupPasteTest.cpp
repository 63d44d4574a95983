/*
 * Checks the group clipboard and group paste on a started model. Copying stores a whole program in
 * the session slot of a group; pasting takes from a 512-byte image only the parameters whose table
 * entry carries that group, writes them to one layer's edit buffer and sends them as controllers.
 * The expected numbers come from the same table through members(), and sentNumbers() turns the
 * logged controllers back into parameter numbers. The last test covers the byte copies of
 * VAV_Program, which announce and send nothing.
 */
#include "common/BankEdits.h"
#include <gtest/gtest.h>

#include "ModelRecorder.h"
#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/Extra_FunctionsModule.h"
#include "model/ModelSend.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "model/Zov_2_Module.h"

namespace
{

class GroupPaste : public ModelTest
{
  protected:
    GroupPaste() : ModelTest(true) {}

    // One test calls this again in mid-run to get a freshly built model and an empty log for its
    // next case.
    void SetUp() override
    {
        ModelTest::SetUp();
        rec.clear();
    }

    // Parameters 0..511 of a group, by the parameter table.
    static QList<int> members(int group)
    {
        QList<int> out;
        for (int i = 0; i < 512; ++i) {
            if (ProgramSession::current().ParV[i]->Group == group)
                out << i;
        }
        return out;
    }

    // A source image holding 1 in every byte: inside every control's range.
    static QByteArray ones() { return QByteArray(512, char(1)); }

    // A parameter goes out as four controllers: number high, number low, value high, value low.
    // The data byte is the fourth word of a line, so 4 and 12 give 4 * 128 + 12 = 524, parameter
    // 12 of layer B. A stray controller line in the log would shift all the groups of four after
    // it.
    QStringList sentNumbers() const
    {
        QStringList out;
        const QStringList cc = rec.only("CC ");
        for (int i = 0; i + 3 < cc.size(); i += 4)
            out << QString::number(cc.at(i).split(' ').at(3).toInt() * 128 +
                                   cc.at(i + 1).split(' ').at(3).toInt());
        return out;
    }
};

TEST_F(GroupPaste, ClipboardStartsEmpty)
{
    for (int g = 0; g < Extra_FunctionsModule::GroupSlots; ++g) {
        EXPECT_FALSE(ProgramSession::current().Copy_OK_GRP[g]);
        EXPECT_FALSE(ProgramSession::current().Copy_Group[g]);
    }
}

TEST_F(GroupPaste, CopyingTakesAWholeProgramThatLaterEditsLeaveAlone)
{
    const VAV_Program *edit = ProgramSession::current().programEdit(0);
    // The byte is 77 when copied and 3 afterwards; the slot must still hold 77, so it has to own
    // its data instead of pointing at the edit buffer.
    BankEdits::ProgramEditBuffer(0).setByte(12, 77);
    ProgramActs::Copy_Fun_Group(ProgramSession::current(), *edit, 5);
    ASSERT_TRUE(ProgramSession::current().Copy_Group[5]);
    EXPECT_TRUE(ProgramSession::current().Copy_OK_GRP[5]);
    // The full image is compared: the group number picks the slot, not the bytes that are copied.
    EXPECT_EQ(ProgramSession::current().Copy_Group[5]->Data, edit->Data);
    BankEdits::ProgramEditBuffer(0).setByte(12, 3);
    EXPECT_EQ(ProgramSession::current().Copy_Group[5]->byteAt(12), 77);
}

TEST_F(GroupPaste, CopyingTheArpeggiatorAlsoFillsItsNotesSlot)
{
    // Slot 17 receives the same program, but its flag stays false, so a filled slot alone does not
    // mean that its group was copied by itself.
    ProgramActs::Copy_Fun_Group(ProgramSession::current(), *ProgramSession::current().programEdit(0), 16);
    ASSERT_TRUE(ProgramSession::current().Copy_Group[16]);
    ASSERT_TRUE(ProgramSession::current().Copy_Group[17]);
    EXPECT_EQ(ProgramSession::current().Copy_Group[17]->Data, ProgramSession::current().Copy_Group[16]->Data);
    EXPECT_TRUE(ProgramSession::current().Copy_OK_GRP[16]);
    EXPECT_FALSE(ProgramSession::current().Copy_OK_GRP[17]);
}

// Every parameter of the group travels, also those numbered 129 and up.
TEST_F(GroupPaste, PasteSetsEveryParameterOfTheGroupAndNothingElse)
{
    // Guards the case itself: without a member above 128, group 12 would not show that high
    // numbers travel too.
    ASSERT_TRUE(members(12).contains(131));
    struct Case {
        int group;
        QList<int> mustInclude;
    } cases[] = {{12, {14, 15, 16, 17, 18, 131}}, {14, {70, 71, 77, 93, 122}}};
    for (const auto &c : cases) {
        // Rebuilds the model, so the second paste is compared with fresh data and not with what
        // the first one left.
        SetUp();
        auto edit = ProgramSession::current().programEdit(0);
        const QByteArray before = edit->Data;
        const QByteArray source = ones();
        ProgramActs::Paste_Fun_Group(ProgramSession::current(), 0, &source, c.group, true, true);
        const QList<int> group = members(c.group);
        for (int i : c.mustInclude)
            EXPECT_TRUE(group.contains(i)) << c.group << " " << i;
        // Bytes of the group must hold the source's 1 and the others their old value. Bytes 102 to
        // 124 are exempt from the second check only: 122 belongs to group 14 and is still tested
        // there.
        for (int i = 0; i < 512; ++i) {
            if (group.contains(i)) {
                EXPECT_EQ(edit->byteAt(i), 1) << c.group << " " << i;
            } else if (i < 102 || i > 124) {
                EXPECT_EQ(edit->byteAt(i), quint8(before.at(i))) << c.group << " " << i;
            }
        }
    }
}

TEST_F(GroupPaste, PasteIntoLayerBSetsAndSendsLayerBControlsThenTheWholeImage)
{
    auto editA = ProgramSession::current().programEdit(0);
    const QByteArray aBefore = editA->Data;
    const QList<int> group = members(5);
    for (int i : {12, 22, 23, 24, 25, 59, 123})
        ASSERT_TRUE(group.contains(i)) << i;
    // The source is indexed from 0 for either layer; the offset of 512 is added to the control and
    // to the number sent, so source byte 12 arrives as parameter 524.
    QByteArray source = ones();
    ProgramActs::Paste_Fun_Group(ProgramSession::current(), 1, &source, 5, true, true);

    QStringList expected;
    for (int i : group)
        expected << QString::number(512 + i);
    EXPECT_EQ(sentNumbers(), expected);
    for (int i : group)
        EXPECT_EQ(ProgramSession::current().ParV[512 + i]->xValue, 1) << i;
    // Layer A has members with the same numbers, so a missing offset would show up here.
    EXPECT_EQ(editA->Data, aBefore);
    // Shown, then the whole image goes to the instrument's edit buffer.
    const QStringList syx = rec.only("SYX");
    ASSERT_EQ(syx.size(), 1);
    EXPECT_TRUE(syx.at(0).startsWith("SYX f0 10 58 03"));
    EXPECT_EQ(rec.only("EDIT"), QStringList{"EDIT 1"});
}

TEST_F(GroupPaste, PastedValueAboveTheMaximumArrivesLimited)
{
    const int n = 12;
    const qint64 max = ProgramSession::current().ParV[n]->Max;
    // With a maximum of 255 the source byte could not exceed it and the test would prove nothing.
    ASSERT_LT(max, 255);
    QByteArray source = ones();
    source[n] = char(255);
    ProgramActs::Paste_Fun_Group(ProgramSession::current(), 0, &source,
                                 ProgramSession::current().ParV[n]->Group, false, false);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->byteAt(n), max);
    const QStringList cc = rec.only("CC ");
    const int at = sentNumbers().indexOf(QString::number(n));
    ASSERT_GE(at, 0);
    // The number's position among the groups of four gives its value lines at offsets 2 and 3.
    // What is sent must be limited just like the stored byte, or instrument and editor would
    // disagree.
    const qint64 value =
        cc.at(at * 4 + 2).split(' ').at(3).toInt() * 128 + cc.at(at * 4 + 3).split(' ').at(3).toInt();
    EXPECT_EQ(value, max);
}

TEST_F(GroupPaste, PasteWithoutABlockDoesNothing)
{
    const QByteArray before = ProgramSession::current().programEdit(0)->Data;
    // A null source stands for an empty clipboard slot: no byte changes, and nothing is sent or
    // announced.
    ProgramActs::Paste_Fun_Group(ProgramSession::current(), 0, nullptr, 5, true, true);
    EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, before);
    EXPECT_TRUE(rec.log.isEmpty());
}

TEST_F(GroupPaste, PatchMakerCopiesBytesSilently)
{
    // Name and category are set after SetData(), which replaces the whole image and would wipe
    // them out.
    VAV_Program target;
    target.SetData(QByteArray(512, char(0)));
    target.SetNameA("Target");
    VAV_Program source;
    source.SetData(QByteArray(512, char(2)));
    source.SetNameA("Source");
    source.SetCat(7);

    // The layer copy takes bytes 1 to 135, including the category, but keeps the target's name;
    // bytes 0 and 136 mark its two ends.
    target.PM_Fun_SetLayer(source);
    EXPECT_EQ(target.trimName(), "Target");
    EXPECT_EQ(target.Cat(), 7);
    EXPECT_EQ(target.byteAt(0), 0);
    EXPECT_EQ(target.byteAt(1), 2);
    EXPECT_EQ(target.byteAt(135), 2);
    EXPECT_EQ(target.byteAt(136), 0);

    VAV_Program other;
    other.SetData(QByteArray(512, char(0)));
    // Only the bytes of group 5 change: 12 becomes 2, while 13, which belongs to group 3, stays 0.
    other.PM_Fun_SetGroup(5, source);
    for (int i = 0; i < 512; ++i)
        EXPECT_EQ(other.byteAt(i), ProgramSession::current().ParV[i]->Group == 5 ? 2 : 0) << i;
    EXPECT_TRUE(rec.log.isEmpty());
}

} // namespace
