/*
 * Exercises the stack library's copy and drag buffers: filling them, pasting to a bank slot or the
 * edit buffer, filing into categories, and taking in the edit buffer through the SysEx hooks. The
 * current mode, held in the session and set by mode(), decides which kind of stack a copy or paste
 * deals with, so a test sets it before each such step. Outgoing SysEx is caught in syx, and
 * results are checked both there and in the session's banks and buffers.
 */
#include "common/UnwritablePath.h"
#include <QFile>

#include "app/ui/LibraryWiring.h"
#include "library/Libraries.h"
#include "library/LibraryFixture.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include "sysex/ZUR_MIDI_Module.h"

namespace
{
// Type 2 is a split stack and type 3 a double one. The name is padded or cut to exactly 20 bytes,
// so replacing it never shifts the data behind it.
STK_Program stack(const QByteArray &name, int type, int category = 4)
{
    STK_Program s(type == 2 ? 0 : 1);
    s.Data[STK_Program::TypeOffset] = char(type);
    s.Data[STK_Program::CategoryOffset] = char(category);
    s.Data.replace(STK_Program::NameOffset, 20, name.leftJustified(20, ' ', true));
    return s;
}
} // namespace

struct StackClipboardTest : LibraryFixture {
    void SetUp() override
    {
        LibraryFixture::SetUp();
        // Outgoing messages end up in syx instead of going to an instrument.
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { syx << m; };
    }
    void TearDown() override
    {
        // The session is shared, so the mode is put back before the base fixture goes.
        mode(0);
        LibraryFixture::TearDown();
    }
    QList<QByteArray> syx;
    Library_StackClass &slib() { return *libraries.SLIB; }
    // The mode is kept in two places, STACK_SD and parameter 2010, which must agree. 1 is split, 2
    // is double and 0 is neither.
    static void mode(qint64 m, qint64 layer = 0)
    {
        ProgramSession::current().STACK_SD = m;
        ProgramSession::current().ParV[2010]->xValue = m;
        ProgramSession::current().ParV[2012]->xValue = layer;
    }
    // Picks out the messages that store into a bank by their fourth byte. The length test comes
    // first, so that a short message is passed over and not read beyond its end.
    QList<QByteArray> storeMessages() const
    {
        QList<QByteArray> out;
        for (const QByteArray &m : syx)
            if (m.size() > 4 && (m.at(3) == 0x07 || m.at(3) == 0x0C))
                out << m;
        return out;
    }
};

TEST_F(StackClipboardTest, CopiesTakeTheCurrentModesPartAndNameTheRange)
{
    mode(2);
    // A split stack copied in double mode lands in the double part.
    slib().copy_Add_Stack(stack("Alpha", 2), true);
    EXPECT_EQ(slib().sCOPY[0].get_PATCH_TYPE(), 2);
    EXPECT_EQ(slib().copy_RangeString(true), "Alpha");
    slib().copy_Add_Stack(stack("Beta", 3), false);
    EXPECT_EQ(slib().copy_RangeString(true), "Alpha and Beta");
    slib().copy_Add_Stack(stack("Gamma", 3), false);
    EXPECT_EQ(slib().copy_RangeString(true), "Alpha ... Gamma");
    // With false the text is the first name alone, however many entries there are.
    EXPECT_EQ(slib().copy_RangeString(false), "Alpha");
    slib().COPY_COUNT = 0;
    EXPECT_EQ(slib().copy_RangeString(true), "");

    slib().AddItem(PATCH_Class().get_PATCH(), 6);
    slib().Set_Name(6, 0, "From Lib");
    // Category 6 has one entry, so index 5 matches nothing and is skipped: the count becomes 1,
    // not 2.
    slib().copy_Add_PatchesFromLib({0, 5}, 6, true);
    ASSERT_EQ(slib().COPY_COUNT, 1);
    // The clipboard holds its own bytes.
    slib().Set_Name(6, 0, "Renamed");
    EXPECT_EQ(slib().copy_RangeString(true), "From Lib");

    ASSERT_FALSE(ZUR_MIDI_Module::waiting().copy);
    // This copy is a request to the instrument: it raises the waiting flag, and the clipboard
    // keeps its one entry until an answer arrives.
    slib().copy_Add_EditStack();
    EXPECT_TRUE(ZUR_MIDI_Module::waiting().copy);
    EXPECT_EQ(slib().COPY_COUNT, 1);
}

// The slot command menu's Paste names the first entry and writes it alone;
// the Stack Manager's bank list pastes every entry through the Send window.
TEST_F(StackClipboardTest, TheSlotMenusPasteWritesTheFirstEntryIntoTheChosenSlotOnly)
{
    mode(1);
    slib().copy_Add_Stack(stack("First", 2), true);
    slib().copy_Add_Stack(stack("Second", 2), false);
    slib().copy_Add_Stack(stack("Third", 2), false);
    auto at = [](qint64 slot) { return newStackModule::stackAt(true, 0, slot)->trimName(); };
    // Noted before the pastes, because slot 11 is where "Second" would land if a paste into slot
    // 10 ran on.
    const QString eleven = at(11);

    struct Case {
        qint64 slot;
        int stores;
    } cases[] = {{10, 1}, {127, 1}, {128, 0}, {-1, 0}};
    // Slots run from 0 to 127. 127 is the last that may be written, while 128 and -1 must send no
    // store message.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        syx.clear();
        slib().copy_PasteToBank(0, c.slot);
        EXPECT_EQ(storeMessages().size(), c.stores);
        if (c.stores) {
            EXPECT_EQ(at(c.slot), "First");
        }
    }
    EXPECT_EQ(at(11), eleven);

    // A double entry pasted while a split bank is shown goes into that split
    // slot, not into the double bank of the same number.
    slib().COPY_COUNT = 0;
    mode(2);
    slib().copy_Add_Stack(stack("Was Double", 3), true);
    mode(1);
    // The double bank's slot 20 is noted first, to prove afterwards that the paste left it alone.
    const QString doubleTwenty = newStackModule::stackAt(false, 0, 20)->trimName();
    slib().copy_PasteToBank(0, 20);
    EXPECT_EQ(at(20), "Was Double");
    EXPECT_EQ(newStackModule::stackAt(false, 0, 20)->trimName(), doubleTwenty);

    slib().COPY_COUNT = 0;
    syx.clear();
    slib().copy_PasteToBank(0, 30);
    EXPECT_TRUE(storeMessages().isEmpty());
}

TEST_F(StackClipboardTest, PasteToEditSendsTheFirstEntryAsTheCurrentModesStack)
{
    // An empty clipboard sends nothing.
    slib().copy_PasteToEdit();
    EXPECT_TRUE(syx.isEmpty());

    mode(1);
    slib().copy_Add_Stack(stack("Split One", 2), true);
    mode(2);
    slib().copy_PasteToEdit();
    // Edit buffer 1 is the double one. The stack copied as split, type 2, must come out there as
    // type 3, with its name kept.
    const auto edit = ProgramSession::current().stackEdit(1);
    EXPECT_EQ(edit->trimName(), "Split One");
    EXPECT_EQ(edit->get_Type(), 3);
    ASSERT_FALSE(syx.isEmpty());
    EXPECT_EQ(quint8(syx.last().at(3)), 0x08);
}

TEST_F(StackClipboardTest, DragBufferFilesIntoTheLibraryAndEmpties)
{
    mode(1);
    slib().drag_Add_Stack(stack("Four", 2, 4), true);
    slib().drag_Add_Stack(stack("Nine", 2, 9), false);
    // Copied out while the entry is still in the buffer, which the next step empties.
    PATCH_Class outside(slib().DRAG[0].get_PATCH());
    // With -1 each stack goes into the category stored in it, here 4 and 9.
    slib().drag_ToLib(-1);
    EXPECT_EQ(slib().DRAG_COUNT, 0);
    EXPECT_EQ(slib().get_Name(4, 0).trimmed(), "Four");
    EXPECT_EQ(slib().get_Name(9, 0).trimmed(), "Nine");
    // The buffer is empty by now, so a second filing adds nothing and the total stays 2.
    slib().drag_ToLib(-1);
    EXPECT_EQ(slib().getCatSize(4) + slib().getCatSize(9), 2);

    slib().drag_Add_Program(outside, true);
    // Changing the source after it was added must not reach the buffer; the entry is still filed
    // as "Four".
    outside.set_Patch_Name("Changed Later");
    slib().drag_Add_Stack(stack("Nine", 2, 9), false);
    // A category given outright overrides the stored ones: both entries go to 2 and have their own
    // category byte set to match.
    slib().drag_ToLib(2);
    ASSERT_EQ(slib().getCatSize(2), 2);
    EXPECT_EQ(slib().get_Name(2, 0).trimmed(), "Four");
    EXPECT_EQ(PATCH_Class(slib().getItem(0, 2)).get_Patch_Categ(), 2);
    EXPECT_EQ(PATCH_Class(slib().getItem(1, 2)).get_Patch_Categ(), 2);
}

// The instrument's stack edit buffer that arrives for the library, the
// clipboard or a file reaches it through the SysEx layer's hooks.
TEST_F(StackClipboardTest, RequestedStackEditBufferGoesWhereItWasAskedFor)
{
    // Puts the library's handlers into the SysEx hooks called below.
    installLibrary(libraries);
    mode(1);
    // Plays the part of the instrument's answer by filling the split edit buffer, which the three
    // hooks then read.
    ProgramSession::current().takeStackIntoEdit(0, stack("Arrived", 2, 7).Data);

    SysexHooks::hooks().addStackToLibrary();
    ASSERT_EQ(slib().getCatSize(7), 1);
    EXPECT_EQ(slib().get_Name(7, 0).trimmed(), "Arrived");
    // The library also turns to the category the stack was filed under.
    EXPECT_EQ(slib().Current_Cat, 7);

    SysexHooks::hooks().copyStack();
    EXPECT_EQ(slib().copy_RangeString(true), "Arrived");

    savePath = root.filePath("arrived.vaz8_split");
    SysexHooks::hooks().saveStack();
    QFile f(savePath);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray file = f.readAll();
    EXPECT_EQ(file.size(), 157);
    EXPECT_EQ(quint8(file.at(3)), 0x08);

    savePath = unwritablePath(root); // below a plain file: the write fails
    SysexHooks::hooks().saveStack();
    // One message in all: the save that worked before this one said nothing.
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("The file could not be saved. \"" + savePath)) << told[0].toStdString();
}
