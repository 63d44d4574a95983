/*
 * Checks how one program gets from a file into the edit buffer and back. One test cuts framed data
 * out of a byte string, the round-trip table calls the parser alone, and the fixture tests run the
 * commands themselves. Those commands read the file named in openPath, change program edit 0 of
 * ProgramSession::current() and leave what the user is told in told, so openPath has to be set
 * before each of them. A file holding one program loads; several programs, a stack or a cut dump
 * are each refused in words of their own.
 */
#include "common/DamagedInput.h"
#include "common/FormatRoundTrip.h"
#include "editor/ui/EditX.h"
#include "files/FilesFixture.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"

namespace
{
QByteArray tags(const char *text)
{
    return QByteArray(text);
}

// Returns the image by value: a copy taken before a load keeps the old bytes, since QByteArray
// shares its data only until one side is written to.
QByteArray editImage()
{
    return ProgramSession::current().programEdit(0)->Data;
}
} // namespace

TEST(FramedData, TheBytesBetweenTheTagsWithTheEndSearchedFromTheFifteenthByte)
{
    // In the passed-over case F7 stands at index 4 and again at 25. The search for the end begins
    // at index 14, so the first F7 stays in the content and bytes 1 to 24 come back. In the case
    // after it the end is found at 20 and the start at 21, which gives an empty result, the same
    // as a missing tag.
    struct Case {
        const char *what;
        QByteArray head, tail, content, expected;
    } cases[] = {
        {"library tags", tags("VA_Z8   Libr>"), tags("<VA_Z8   Libr"),
         "junk" + tags("VA_Z8   Libr>") + "ABC" + tags("<VA_Z8   Libr") + "more", "ABC"},
        {"one-byte tags lose both tags", "\xF0", "\xF7", "\xF0" + QByteArray(20, 'x') + "\xF7",
         QByteArray(20, 'x')},
        {"an end tag among the first 14 bytes is passed over", "\xF0", "\xF7",
         "\xF0"
         "abc\xF7" +
             QByteArray(20, 'y') + "\xF7",
         "abc\xF7" + QByteArray(20, 'y')},
        {"the first end tag from byte 15 lies before the start", "\xF0", "\xF7",
         QByteArray(20, 'z') + "\xF7" +
             "\xF0"
             "abc",
         QByteArray()},
        {"no start", "\xF0", "\xF7", QByteArray(30, 'z') + "\xF7", QByteArray()},
        {"no end", "\xF0", "\xF7", "\xF0" + QByteArray(30, 'z'), QByteArray()},
        {"empty", "\xF0", "\xF7", QByteArray(), QByteArray()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(File_Manager::GET_DATA_FROM_FILE(c.head, c.tail, c.content), c.expected) << c.what;
}

// --- the single-program file in the round-trip table ---

namespace
{
QString nameOf(const QByteArray &image)
{
    return QString::fromLatin1(image.mid(VAV_Program::NameOffset, 4));
}

std::vector<FormatCase> singleProgramFiles()
{
    const QByteArray image = taggedProgram(3, 7);
    const QByteArray edit = SysexMessage::programEditDump(image);
    const auto parse = [](const QByteArray &b) { return File_Manager::parseSingleProgramFile(b); };
    // Cut short where another message begins: never read as one dump of both.
    const QByteArray merged = withByte(edit, 300, 0xF0);
    // The errors tell the kinds of damage apart. The first 400 bytes lack the closing F7, which is
    // WrongMarker; 595 bytes and an F7 make 596 with both ends in place, one short of a dump,
    // which is WrongSize; the merged file has the right length and both ends but an F0 at 300,
    // which is Truncated.
    return {
        formatCase("EditBufferDump", edit, "P007", parse, File_Manager::singleProgramFile, nameOf),
        formatRefusal("Empty", QByteArray(), FormatError::WrongMarker, parse),
        formatRefusal("CutBeforeItsEnd", edit.left(400), FormatError::WrongMarker, parse),
        formatRefusal("MessageOfAnotherLength", edit.left(595) + "\xF7", FormatError::WrongSize, parse),
        formatRefusal("TextFile", QByteArray(600, 'x'), FormatError::WrongMarker, parse),
        formatRefusal("CutWhereAnotherBegins", merged, FormatError::Truncated, parse),
    };
}
} // namespace

VAZ8_FORMAT_ROUND_TRIP(SingleProgramFileRoundTrip, singleProgramFiles);

using SingleProgramFile = FilesFixture;

// Every accepted shape of a single-program file loads its image into the
// edit buffer and sends it; every other file changes nothing and says why.
TEST_F(SingleProgramFile, TheLoadTakesTheAcceptedShapesIntoTheEditBufferAndNothingElse)
{
    const QByteArray image = taggedProgram(9, 42);
    const QByteArray edit = SysexMessage::programEditDump(image);
    const QByteArray stored = SysexMessage::programDump(4, 100, image);
    // 1 + 510 + 1 is 512 bytes, the length of a bare image, so F0 and F7 count here as image data
    // and are loaded with the rest.
    QByteArray framed512 = "\xF0" + QByteArray(510, 'f') + "\xF7";
    // A dump cut short, where another message begins or another status byte
    // stands, is no dump: nothing of it or of what follows is loaded.
    const QByteArray merged = withByte(stored, 300, 0xF0);
    const QByteArray status = withByte(edit, 200, 0x90);
    // Real-time bytes inside a message are no part of it.
    const QByteArray clocked = withByteInserted(edit, 100, 0xF8);
    const QByteArray noData = "No VA-Z8 Data found in this file!";
    const QByteArray cutShort = "The file \"one.vaz8_prog\" is cut short: nothing was loaded.";
    const QByteArray aStack = "The file \"one.vaz8_prog\" holds a stack, not a program: nothing was loaded.";
    const QByteArray twoStored = "The file \"one.vaz8_prog\" holds 2 programs, not one: nothing was loaded. "
                                 "Open it with Load Sysex File to choose one.";
    const QByteArray threeEdits = "The file \"one.vaz8_prog\" holds 3 programs, not one: nothing was loaded.";
    const QByteArray other = SysexMessage::programDump(4, 101, taggedProgram(9, 43));
    const QByteArray split = taggedStack(2, 0, 5);
    struct Case {
        const char *what;
        // One byte past a known length is accepted, two are not: an image has 512 bytes, so 513
        // load and 514 are refused; a stored dump has 599, so 600 load and 601 are refused,
        // although a whole message stands at the front.
        QByteArray bytes;
        QByteArray loaded; // empty: nothing loaded
        QByteArray told;   // what the user is told when nothing is
    } cases[] = {
        {"a bare image", image, image, {}},
        {"a bare image beginning with F0 is not searched", "\xF0" + image.mid(1), "\xF0" + image.mid(1), {}},
        {"a framed image with a trailing byte", framed512 + "x", framed512, {}},
        {"an edit-buffer dump", edit, image, {}},
        {"an edit-buffer dump with a trailing byte", edit + "\n", image, {}},
        {"a stored dump goes to the edit buffer", stored, image, {}},
        {"a stored dump with a trailing byte", stored + "\n", image, {}},
        {"a stored dump cut where another message begins", merged, {}, cutShort},
        {"an edit-buffer dump cut by a status byte", status, {}, cutShort},
        {"a stored dump cut at its end", stored.left(598), {}, cutShort},
        {"an edit-buffer dump cut early", edit.left(300), {}, cutShort},
        {"an edit-buffer dump with a real-time byte inside", clocked, image, {}},
        {"a stack", SysexMessage::stackEditDump(split), {}, aStack},
        {"a stored stack", SysexMessage::stackDump(0, 5, split), {}, aStack},
        {"two stored dumps", stored + other, {}, twoStored},
        {"three edit-buffer dumps", edit.repeated(3), {}, threeEdits},
        {"a stored dump and a cut one", stored + other.left(300), {}, cutShort},
        {"a stack with its programs", SysexMessage::stackPlusEditDump(split, image, image), {}, aStack},
        {"511 bytes", image.left(511), {}, noData},
        {"514 bytes", image + "ab", {}, noData},
        {"601 bytes", stored + "ab", {}, noData},
        {"a 598-byte file without a message", QByteArray(598, 'x'), {}, noData},
        {"an empty file", QByteArray(), {}, noData},
    };
    QList<QByteArray> sent;
    SysexHooks::hooks().sendSysex = [&sent](const QByteArray &m) { sent << m; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an image that none of them loads. Without this, a case expecting
        // the same image as the one before would pass even if its load did nothing. The lists are
        // cleared afterwards, so only the load itself is counted.
        ProgramSession::current().changeEdit(0, taggedProgram(0, 1));
        sent.clear();
        told.clear();
        const QByteArray before = editImage();
        openPath = file(QStringLiteral("one.vaz8_prog"), c.bytes);
        const bool loaded = File_Manager::Load_RAM_Program_As();
        EXPECT_EQ(loaded, !c.loaded.isEmpty());
        EXPECT_EQ(editImage(), c.loaded.isEmpty() ? before : c.loaded);
        EXPECT_EQ(sent.size(), c.loaded.isEmpty() ? 0 : 1);
        // The size check above does not stop the test, so last() needs its own guard against an
        // empty list. Whatever shape the file had, what goes out is an edit-buffer dump.
        if (!c.loaded.isEmpty() && !sent.isEmpty())
            EXPECT_EQ(sent.last(), SysexMessage::programEditDump(c.loaded));
        // The stored dumps name slot 100 of bank 4; slot 99 is looked at too, so a write that is
        // off by one would also show.
        for (int s : {99, 100})
            EXPECT_NE(ProgramSession::current().programBanks()[4][size_t(s)]->Data, image)
                << "no bank slot is written";
        EXPECT_EQ(told, c.loaded.isEmpty() ? QStringList{QString::fromLatin1(c.told)} : QStringList{});
    }
    told.clear();

    // Cancelled: nothing.
    const QByteArray before = editImage();
    // An empty path stands for a cancelled dialog, which is no failure: the command returns false
    // but tells the user nothing.
    openPath.clear();
    EXPECT_FALSE(File_Manager::Load_RAM_Program_As());
    EXPECT_EQ(editImage(), before);
    EXPECT_TRUE(told.isEmpty());
}

// Programs saved together are no single program; the command that can take
// them, which the refusal names, stages them to choose from.
TEST_F(SingleProgramFile, SeveralStoredProgramsAreLeftToLoadSysexFile)
{
    const QByteArray first = taggedProgram(9, 42), second = taggedProgram(9, 43);
    openPath = file(QStringLiteral("two.syx"),
                    SysexMessage::programDump(4, 100, first) + SysexMessage::programDump(4, 101, second));
    const QByteArray before = editImage();
    EXPECT_FALSE(File_Manager::Load_RAM_Program_As());
    EXPECT_EQ(editImage(), before);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("Load Sysex File"))) << told[0].toStdString();

    // openPath still names the same file. The programs are then found by the bank and slot in
    // their dumps, 4 with 100 and 101, not by the tags 9, 42 and 43 in their images.
    EXPECT_EQ(File_Manager::Load_Sysex_File(), File_Manager::LoadResult::Staged);
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_EQ(staged->PRG[4][100]->Data, first);
    EXPECT_EQ(staged->PRG[4][101]->Data, second);
}

// The file a single-program save writes loads back into the same program,
// and the main window's Load Single Program reaches the loader outside the
// stack modes.
TEST_F(SingleProgramFile, ASavedProgramLoadsBackThroughTheFileMenu)
{
    const QByteArray image = taggedProgram(1, 77);
    savePath = dir.filePath(QStringLiteral("saved.vaz8_prog"));
    ASSERT_TRUE(
        File_Manager::Save_Single_Program_As(File_Manager::singleProgramFile(image), QStringLiteral("P077")));
    // The saved file is an edit-buffer dump, so it carries no bank or slot to load back into.
    EXPECT_EQ(read(savePath), SysexMessage::programEditDump(image));

    ASSERT_FALSE(VAV_Mode_Module::is_STACK());
    openPath = savePath;
    EditX::instance().runCommand("ProgramLoadSingleProgram");
    EXPECT_EQ(editImage(), image);
}
