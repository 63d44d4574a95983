/*
 * Checks the hexadecimal text form of SysEx bytes and the three diagnostic windows built around
 * it: a running log, a stack comparison and a view of the latest message. Each window is one
 * shared instance, so a test drives it through instance(), reads its widgets back and ends with
 * destroyInstance() to leave no state for the next test. Steps inside a test build on the text or
 * capture left by the step before, so their order matters.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "base/HexText.h"
#include "base/ui/Diagnostics.h"
#include "common/WindowPicture.h"

namespace
{
const QByteArray identity = QByteArray::fromHex("F07E7F0601F7");
}

TEST(HexText, BytesAreUpperCaseWithoutLeadingZerosEachFollowedByASpace)
{
    EXPECT_EQ(HexText::bytes(identity), "F0 7E 7F 6 1 F7 ");
    // A zero byte still gets one digit: 00 0A 10 becomes "0 A 10 ".
    EXPECT_EQ(HexText::bytes(QByteArray::fromHex("000A10")), "0 A 10 ");
    EXPECT_EQ(HexText::dumpLine("", QByteArray()), "(0) \r\n");
    EXPECT_EQ(HexText::dumpLine("TRN ", identity), "TRN (6) F0 7E 7F 6 1 F7 \r\n");
}

TEST(DebugWin, PrintsAppendAndTransferLinesReplaceTheText)
{
    DebugWin &w = DebugWin::instance();
    w.PrintS("x");
    w.PrintIL(1);
    w.PrintIL(2);
    EXPECT_EQ(w.Text1->toPlainText(), "x\n 1 2");
    // The text area keeps its lines with line feeds; the transfer log keeps CR LF.
    const auto shown = [&w] { return w.Text1->toPlainText().remove('\r'); };
    // The bracketed number is the whole message's size, 6; the count of 2 limits only the bytes
    // listed after it.
    w.PrintXL(identity, 2);
    EXPECT_TRUE(shown().endsWith("(6) F0 7E \n"));
    // A count past the data lists what there is and reads nothing beyond.
    w.PrintXL(identity, 1000);
    EXPECT_TRUE(shown().endsWith("(6) F0 7E 7F 6 1 F7 \n"));
    // The third value is printed in hexadecimal: 171 becomes AB.
    w.PrintC(1, 2, 171);
    EXPECT_TRUE(w.Text1->toPlainText().endsWith("1 2 AB\n"));
    w.Print("abc");
    EXPECT_EQ(w.windowTitle(), "abc");
    w.PrintXS(identity);
    EXPECT_EQ(shown(), "TRN (6) F0 7E 7F 6 1 F7 \n");
    w.PrintXR(QByteArray());
    EXPECT_EQ(w.DebStr, "TRN (6) F0 7E 7F 6 1 F7 \r\nREC (0) \r\n");
    checkWindowPicture(w, QStringLiteral("window_debug"));
    w.BevelButton1_Action();
    // The clipboard gets the transfer log with its CR LF endings, not the text area's version.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), w.DebStr);
    w.BevelButton2_Action();
    EXPECT_TRUE(w.Text1->toPlainText().isEmpty());
    EXPECT_TRUE(w.DebStr.isEmpty());
    DebugWin::destroyInstance();
}

TEST(DebugStackData, CapturesAlternateAndOnlyDifferencesAreFlagged)
{
    // Both hooks are set before the window exists, as its rows carry their numbers from the start:
    // row 149 shows 1024 + 149 = 1173.
    DebugStackData::captionOf = [](int i) { return QStringLiteral("PAR %1").arg(i); };
    DebugStackData::nrpnOf = [](int i) { return qint64(1024 + i); };
    DebugStackData &w = DebugStackData::instance();
    EXPECT_TRUE(DebugStackData::capturing());
    ASSERT_EQ(w.ListX->topLevelItemCount(), 150);
    EXPECT_EQ(w.ListX->topLevelItem(149)->text(5), "1173");
    EXPECT_EQ(w.StatT->text(), "-");

    QByteArray stack(150, '\0');
    stack[1] = 2;
    stack[3] = 'A';
    // The first capture is compared with zeros, so only bytes 1 and 3 differ. It fills column 3,
    // the next one column 2.
    w.Compare(stack);
    EXPECT_EQ(w.ListX->topLevelItem(1)->text(3), "2");
    EXPECT_EQ(w.ListX->topLevelItem(1)->text(1), "x");
    EXPECT_EQ(w.StatT->text(), "Byte: 1 Val: 2  |  Byte: 3 Val: 65  |  ");
    w.Compare(stack);
    EXPECT_EQ(w.ListX->topLevelItem(1)->text(2), "2");
    EXPECT_TRUE(w.ListX->topLevelItem(1)->text(1).isEmpty());
    EXPECT_TRUE(w.StatT->text().isEmpty());
    stack[3] = 'B';
    // The value reported is the earlier capture's: 65 is 'A', though byte 3 now holds 'B', 66.
    w.Compare1(stack);
    EXPECT_EQ(w.StatT->text(), "Byte: 3 Val: 65");
    // A short capture is compared as far as it goes.
    w.Compare(QByteArray(10, '\0'));

    for (int i = 1; i <= 32; ++i)
        w.addToList(QString::number(i));
    // Stops here on a wrong count, since item(0) of an empty list is null.
    ASSERT_EQ(w.ListC->count(), 1);
    EXPECT_EQ(w.ListC->item(0)->text(), "32");

    EXPECT_EQ(w.BevelButton2->text(), "Sense");
    w.BevelButton2_Action();
    EXPECT_EQ(w.BevelButton2->text(), "Sense ON");
    EXPECT_TRUE(w.Timer1.isActive());
    w.BevelButton2_Action();
    EXPECT_EQ(w.BevelButton2->text(), "Sense OFF");
    w.resize(726, 500);
    EXPECT_EQ(w.ListX->height(), 440);
    checkWindowPicture(w, QStringLiteral("window_compare_data"));
    DebugStackData::destroyInstance();
    EXPECT_FALSE(DebugStackData::capturing());
    // The hooks are static and outlive the window, so they are cleared by hand.
    DebugStackData::captionOf = nullptr;
    DebugStackData::nrpnOf = nullptr;
}

TEST(FindSyx, ShowsOnlyTheLatestMessageWithItsSize)
{
    FindSyx &w = FindSyx::instance();
    w.PrintSX(QByteArray::fromHex("F07E7F0901F7"));
    w.PrintSX(QByteArray::fromHex("F01058990000F7"));
    EXPECT_EQ(w.ED->toPlainText(), "F0 10 58 99 0 0 F7 ");
    EXPECT_EQ(w.windowTitle(), "SysEx Size: 7");
    checkWindowPicture(w, QStringLiteral("window_unknown_sysex"));
    w.PrintSX(QByteArray());
    EXPECT_EQ(w.windowTitle(), "SysEx Size: 0");
    FindSyx::destroyInstance();
}
