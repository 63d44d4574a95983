/*
 * Checks the 700-byte patch entry that PATCH_Class keeps in DATA. The expected values fix its
 * layout: the lower layer at 0 and the upper at 149, 149 bytes each, a split record at 300 and a
 * double one at 450, 150 bytes each, then the type at 606 and the layer at 607. The tests fill an
 * entry through its setters or by writing DATA directly, and compare the getters with the raw
 * bytes. The program banks, the editor mode and the write hook are state outside the entry.
 */
#include <gtest/gtest.h>

#include "StackFixture.h"
#include "model/BundleData.h"
#include "stacks/PATCH_Class.h"

namespace
{

using PatchEntry = StackTest;

TEST_F(PatchEntry, NewEntryIsTheInitialProgramEntry)
{
    const QByteArray initial = x_Basic_Program_VAV::Basic_Program_VAV();
    // None of the three lengths is 700, so the constructor has to fall back to the initial entry.
    // The fill of 1 would show as type 1 and layer 1 if part of a wrong block were taken over.
    for (const QByteArray &block : {QByteArray(), QByteArray(699, '\1'), QByteArray(701, '\1')}) {
        PATCH_Class entry(block);
        ASSERT_EQ(entry.DATA.size(), 700);
        EXPECT_EQ(entry.get_PATCH_TYPE(), 0);
        EXPECT_EQ(entry.byteAt(607), 0);
        EXPECT_EQ(entry.get_Patch_Name(), QString::fromLatin1(initial.mid(102, 20)));
        EXPECT_EQ(entry.get_STACK(), x_Default_Double::Default_Double());
        EXPECT_EQ(entry.DATA.mid(300, 150), x_Default_Split::Default_Split());
        EXPECT_EQ(entry.get_LOWER(), initial.left(149));
        EXPECT_EQ(entry.get_UPPER(), initial.left(149));
    }
}

TEST_F(PatchEntry, SetPatchTakesOnlyWholeEntries)
{
    QByteArray block(700, '\0');
    block[606] = 2;
    PATCH_Class entry(block);
    EXPECT_TRUE(entry.is__DOUBLE());
    // A block one byte short does not leave the old entry in place: the double entry gives way to
    // the initial one.
    entry.set_PATCH(QByteArray(699, '\0'));
    EXPECT_EQ(entry.DATA, PATCH_Class::InitialPatch());
}

TEST_F(PatchEntry, NamesAndCategoriesFollowTheType)
{
    // The place follows from the type. A stack record has its category at 2 and its name at 3, so
    // a split stack gives 300 + 3 = 303 and a double one 450 + 3 = 453. Type 0 uses the program's
    // own fields, and type 3 shares the split places.
    struct Case {
        quint8 type;
        int nameAt, catAt;
    } cases[] = {{0, 102, 124}, {1, 303, 302}, {2, 453, 452}, {3, 303, 302}};
    for (const auto &c : cases) {
        PATCH_Class entry;
        entry.set_PATCH_TYPE(c.type);
        entry.set_Patch_Name("Abc");
        EXPECT_EQ(entry.DATA.mid(c.nameAt, 20), QByteArray("Abc" + QByteArray(17, ' '))) << c.type;
        entry.set_Patch_Categ(200);
        EXPECT_EQ(entry.get_Patch_Categ(), 200) << c.type; // as stored, no range check
        EXPECT_EQ(entry.byteAt(c.catAt), 200);
    }
    PATCH_Class entry;
    entry.set_Patch_Name("ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(entry.get_Patch_Name(), "ABCDEFGHIJKLMNOPQRST");
    // Byte 105 is character 3 of the name that starts at 102; the getter shows a control byte as a
    // space.
    entry.DATA[105] = 0x0A;
    EXPECT_EQ(entry.get_Patch_Name().at(3), ' ');
    entry.set_Upper_Name(QString("Up") + QChar(7));
    EXPECT_EQ(entry.get_Upper_Name(), "Up" + QString(18, ' '));
}

TEST_F(PatchEntry, SetStackTakesTheLayerProgramsFromTheBanks)
{
    program(2, 5)->SetData(programPattern(1));
    program(0, 127)->SetData(programPattern(2));
    QByteArray stack = pattern(2);
    // Bytes 64 and 65 of a stack record name the bank and slot of the lower program, 96 and 97
    // those of the upper one.
    stack[64] = 2;
    stack[65] = 5;
    stack[96] = 0;
    stack[97] = 127;
    PATCH_Class entry;
    // Type 1 writes the split record at 300, so the double record at 450 has to come through
    // unchanged.
    const QByteArray doubleSlot = entry.DATA.mid(450, 150);
    entry.set_STACK(stack, 1);
    EXPECT_EQ(entry.get_PATCH_TYPE(), 1);
    EXPECT_EQ(entry.get_STACK(), stack);
    EXPECT_EQ(entry.get_LOWER(), programPattern(1).left(149));
    EXPECT_EQ(entry.get_UPPER(), programPattern(2).left(149));
    EXPECT_EQ(entry.DATA.mid(450, 150), doubleSlot);
    EXPECT_EQ(entry.get_SPLIT_Bank_LO(), 2);
    EXPECT_EQ(entry.get_SPLIT_Program_UP(), 127);

    // Wrong length or type 0: nothing, not even the type byte.
    const QByteArray before = entry.DATA;
    entry.set_STACK(QByteArray(151, '\0'), 2);
    entry.set_STACK(stack, 0);
    EXPECT_EQ(entry.DATA, before);
}

// References that name no place of the program banks leave that slice as it
// was and never index outside the banks.
TEST_F(PatchEntry, SetStackWithReferencesOutsideTheBanks)
{
    program(1, 1)->SetData(programPattern(3));
    QByteArray stack = pattern(3);
    stack[64] = char(255);
    stack[65] = 0;
    stack[96] = 1;
    stack[97] = 1;
    PATCH_Class entry;
    // Bank 255 does not exist, so the lower slice keeps what it held, while the valid upper
    // reference is still followed. The record itself is stored with its 255.
    const QByteArray lower = entry.get_LOWER();
    entry.set_STACK(stack, 2);
    EXPECT_EQ(entry.get_LOWER(), lower);
    EXPECT_EQ(entry.get_UPPER(), programPattern(3).left(149));
    EXPECT_EQ(entry.get_STACK(), stack);
}

TEST_F(PatchEntry, ModeCodesAndStateLetters)
{
    // With layer 0, types 1 and 2 give 1 + type; with layer 1 or 2 they give 2 * type + 1 + layer,
    // so type 2, layer 1 is 4 + 1 + 1 = 6. Type 0 with a layer set has no mode: code 0 and the
    // letter S.
    struct Case {
        quint8 type, layer;
        qint64 mode;
        const char *letter;
    } cases[] = {{0, 0, 1, "N"}, {1, 0, 2, "S"}, {2, 0, 3, "S"}, {1, 1, 4, "L"}, {1, 2, 5, "U"},
                 {2, 1, 6, "L"}, {2, 2, 7, "U"}, {0, 2, 0, "S"}, {0, 1, 0, "S"}, {3, 0, 0, "S"}};
    for (const auto &c : cases) {
        PATCH_Class entry;
        entry.DATA[606] = char(c.type);
        entry.DATA[607] = char(c.layer);
        EXPECT_EQ(entry.PATCH_MODE(), c.mode) << int(c.type) << " " << int(c.layer);
        EXPECT_EQ(entry.PrintStateIndic(), c.letter) << int(c.type) << " " << int(c.layer);
    }
}

TEST_F(PatchEntry, BankViewModeByEntryAndEditorMode)
{
    // The editor mode matters for a whole stack: type 1, layer 0 gives 1 in mode 1 but 0 in mode
    // 2. With a layer set the codes run from 3 to 6.
    struct Case {
        quint8 type, layer;
        qint64 editorMode, code;
    } cases[] = {{2, 0, 1, 2}, {2, 1, 0, 5}, {2, 2, 1, 6}, {1, 0, 2, 0}, {0, 0, 1, 1},
                 {1, 1, 1, 3}, {1, 2, 1, 4}, {1, 0, 1, 1}, {0, 0, 0, 0}};
    for (const auto &c : cases) {
        mode(c.editorMode);
        PATCH_Class entry;
        entry.DATA[606] = char(c.type);
        entry.DATA[607] = char(c.layer);
        EXPECT_EQ(entry.get_inBankViewMode(), c.code)
            << int(c.type) << " " << int(c.layer) << " " << c.editorMode;
    }
}

TEST_F(PatchEntry, ExportRebuildsAWholeProgram)
{
    PATCH_Class entry;
    entry.DATA.replace(149, 149, programPattern(9).left(149));
    // An entry holds the first 149 bytes of a layer, so the other 512 - 149 = 363 bytes come from
    // the basic program.
    const QByteArray up = entry.export_UPPER();
    ASSERT_EQ(up.size(), 512);
    EXPECT_EQ(up.left(149), programPattern(9).left(149));
    EXPECT_EQ(up.mid(149), x_Basic_Program_VAV::Basic_Program_VAV().mid(149));
    EXPECT_EQ(entry.export_LOWER().left(149), entry.get_LOWER());
}

TEST_F(PatchEntry, CopiesAreIndependent)
{
    PATCH_Class a, b;
    b.CopyFrom(a);
    b.set_Patch_Name("Other");
    EXPECT_NE(a.get_Patch_Name(), b.get_Patch_Name());
}

TEST_F(PatchEntry, WriteHandsTheEntryToTheWriteWindow)
{
    PATCH_Class entry;
    QByteArray got;
    qint64 bank = -1, slot = -1;
    StackHooks::hooks().writePatch = [&](const QByteArray &e, qint64 b, qint64 s) {
        got = e;
        bank = b;
        slot = s;
    };
    entry.WRITE_PATCH(3, 44);
    EXPECT_EQ(got, entry.DATA);
    EXPECT_EQ(bank, 3);
    EXPECT_EQ(slot, 44);
}

} // namespace
