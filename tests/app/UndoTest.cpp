/*
 * Checks which menu captions an UndoClass hands out as changes are recorded and reset, and when a
 * repeated change adds no new caption. The fixture puts its own functions into the class's shared
 * hooks, so each test reads the captions from two lists.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "model/newUpdateModule.h"

namespace
{
struct UndoTest : ::testing::Test {
    QStringList undo, redo;
    void SetUp() override
    {
        UndoClass::setMenuUndo = [this](const QString &t) { undo << t; };
        UndoClass::setMenuRedo = [this](const QString &t) { redo << t; };
        UndoClass::captionOf = [](qint64 n) { return QStringLiteral("P%1").arg(n); };
    }
    void TearDown() override
    {
        // The hooks outlive the fixture and their functions hold its address, so they are emptied
        // before it goes.
        UndoClass::setMenuUndo = nullptr;
        UndoClass::setMenuRedo = nullptr;
        UndoClass::captionOf = nullptr;
    }
};
} // namespace

TEST_F(UndoTest, ANewRecordIsEmptyAndItsSlotIsOutsideTheDescriptions)
{
    UndoClass u;
    EXPECT_EQ(u.previous_ParNo, -1);
    EXPECT_EQ(u.previous_Desc, -1);
    EXPECT_FALSE(u.Reseted);
    EXPECT_TRUE(u.DATA_U.isEmpty());
    EXPECT_EQ(u.recordSlot(), -1);
    // Recording with the slot at -1 must write no description at all.
    u.Add_Data("label");
    for (const QString &d : u.Description)
        EXPECT_TRUE(d.isEmpty());
    EXPECT_EQ(undo, QStringList{"Undo label"});
}

TEST_F(UndoTest, ResetTotalHandsItsCaptionsOnceUntilSomethingIsRecorded)
{
    UndoClass u;
    u.ResetTotal();
    u.ResetTotal();
    u.Reset();
    EXPECT_EQ(undo, QStringList{"Can't Undo "});
    EXPECT_EQ(redo, QStringList{"Can't Redo "});
    u.Add_Data("x");
    u.Reset();
    EXPECT_EQ(redo.last(), "Redo");
    EXPECT_EQ(undo.last(), "Undo");
    EXPECT_EQ(u.previous_ParNo, -1);
}

TEST_F(UndoTest, ConsecutiveChangesOfOneParameterOrKeyMerge)
{
    UndoClass u;
    u.Add_Param(7);
    u.Add_Param(7);
    u.Add_Data("between");
    u.Add_Param(7);
    u.Add_Param(9);
    u.Add_Param(7);
    // The third 7 adds nothing although data came between, as the last parameter was still 7;
    // after 9 it counts as new. A key given to Add_Once likewise outlasts the P1 recorded after
    // it.
    EXPECT_EQ(undo, (QStringList{"Undo P7", "Undo between", "Undo P9", "Undo P7"}));
    undo.clear();
    u.Add_Once(3, "a");
    u.Add_Param(1);
    u.Add_Once(3, "a");
    EXPECT_EQ(undo, (QStringList{"Undo a", "Undo P1"}));
    EXPECT_FALSE(u.Reseted);
}
