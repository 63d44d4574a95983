/*
 * Tests the store behind the stack library: 31 categories, each a run of 700-byte entries, and the
 * one file that holds them all. The helpers build entries of the three kinds, which go in through
 * AddItem, AddStack or a file image and are read back as names, counts or raw bytes. A restart is
 * played by renewLibraries, which empties the library, followed by PreLoad_Lib, which reads the
 * autosave. The file dialogs and messages are stood in for by the fixture: savePath and openPath
 * are the chosen files, told and asked collect what the user hears, and answer is the reply.
 */
#include "common/FileBytes.h"
#include "common/FreshLibraries.h"
#include "common/UnwritablePath.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "library/Libraries.h"
#include "library/LibraryFixture.h"
#include "library/LibraryFormat.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"
#include <array>

namespace
{
// A stack image of the given type byte (2 split, 3 double) with a name and a category.
QByteArray stackImage(const QByteArray &name, int type, int category)
{
    // The bytes not set below keep the filler 5.
    QByteArray s(STK_Program::ImageSize, '\x05');
    s[STK_Program::TypeOffset] = char(type);
    s[STK_Program::CategoryOffset] = char(category);
    // The name is padded or cut to exactly 20 bytes, so the replacement leaves the image's length
    // and the fields behind the name where they are.
    s.replace(STK_Program::NameOffset, 20, name.leftJustified(20, ' ', true));
    return s;
}

// A library entry of the given entry type (0 program, 1 split, 2 double) and name.
QByteArray entry(int type, const QByteArray &name)
{
    PATCH_Class p;
    // A fresh PATCH_Class is already a program entry, type 0. The stack image counts its types one
    // higher than the entry does: split is 1 in the entry and 2 in the image, double 2 and 3.
    if (type != 0)
        p.set_STACK(stackImage("x", type + 1, 0), type);
    // Set last, because the stack image brings the name x with it.
    p.set_Patch_Name(QString::fromLatin1(name));
    return p.get_PATCH();
}
} // namespace

struct StackLibraryTest : LibraryFixture {
    // Looked up at each call, so a test goes on with the right library after renewLibraries.
    Library_StackClass &slib() { return *libraries.SLIB; }
    // 0 normal, 1 split, 2 double; the layer 0 whole stack, 1 lower, 2 upper.
    static void mode(qint64 m, qint64 layer = 0)
    {
        // The mode is kept in two places, STACK_SD and parameter 2010, and both must agree;
        // parameter 2012 holds the layer. With the layer left out the whole stack counts as
        // edited.
        ProgramSession::current().STACK_SD = m;
        ProgramSession::current().ParV[2010]->xValue = m;
        ProgramSession::current().ParV[2012]->xValue = layer;
    }
    QStringList names(qint64 category)
    {
        QStringList out;
        for (qint64 i = 0; i < slib().getCatSize(category); ++i)
            out << slib().get_Name(category, i).trimmed();
        return out;
    }
};

TEST_F(StackLibraryTest, FileLayoutHasAHeaderForEveryCategoryAndTheEntriesBehindIt)
{
    const QByteArray empty = slib().file_Collect();
    // 13 bytes of opening mark, 31 headers of 100 bytes and 13 bytes of closing mark make 3126. A
    // header is the word CATEGORY with two digits, then 90 spaces.
    EXPECT_EQ(empty.size(), 3126);
    EXPECT_TRUE(empty.startsWith("VA_Z8stkLibr>CATEGORY00      "));
    EXPECT_TRUE(empty.endsWith("CATEGORY30" + QByteArray(90, ' ') + "<VA_Z8stkLibr"));
    EXPECT_EQ(empty.mid(13 + 17 * 100, 100), "CATEGORY17" + QByteArray(90, ' '));

    slib().AddItem(entry(1, "Split One"), 3);
    const QByteArray one = slib().file_Collect();
    EXPECT_EQ(one.size(), 3826);
    // Header 3 starts at 13 + 3 * 100 = 313 and its entry right behind it at 413. Header 4 follows
    // at 1113, pushed back by the entry's 700 bytes.
    EXPECT_EQ(one.mid(413, 700), slib().getItem(0, 3));
    EXPECT_EQ(one.mid(413 + 700, 10), "CATEGORY04");
}

// Entries filed under the hidden categories 26 to 30 (a drag files by the
// entry's own category byte) are written, so they must come back: a load
// replaces every category, the hidden ones too.
TEST_F(StackLibraryTest, ReadersTakeEveryCategoryTheHiddenOnesToo)
{
    slib().AddItem(entry(1, "Replaced 27"), 27);
    std::array<QByteArray, LibraryFormat::CategorySlots> blocks;
    blocks[0] = entry(0, "Prog A");
    blocks[7] = entry(2, "Double B") + entry(1, "Split C");
    blocks[27] = entry(1, "Saved 27");
    blocks[30] = entry(2, "Saved 30");
    const QByteArray file = LibraryFormat::serialiseStackLibrary(blocks);
    // Added after the file image was built, so the load has to remove it.
    slib().AddItem(entry(1, "Dropped"), 7);

    ASSERT_TRUE(slib().file_Load(file));
    EXPECT_EQ(names(0), QStringList{"Prog A"});
    // A loaded category replaces what was there.
    EXPECT_EQ(names(7), (QStringList{"Double B", "Split C"}));
    EXPECT_EQ(names(27), QStringList{"Saved 27"});
    EXPECT_EQ(names(30), QStringList{"Saved 30"});
    // The library keeps the loaded bytes as they came.
    EXPECT_EQ(slib().DATA_FILE, file);
    // The two entries come back as the same 1400 bytes: a load does not write the category number
    // into them as AddItem does.
    EXPECT_EQ(slib().get_CategoryData(7), blocks[7]);
    EXPECT_EQ(slib().get_CategoryData(30), blocks[30]);

    // And through the autosave, as a quit and the next start go.
    ASSERT_TRUE(slib().file_Save_Library_Default());
    // The library in memory is emptied first, so what PreLoad_Lib shows can only come from the
    // autosave.
    renewLibraries(libraries);
    slib().PreLoad_Lib();
    EXPECT_EQ(names(27), QStringList{"Saved 27"});
    EXPECT_EQ(names(30), QStringList{"Saved 30"});
}

TEST_F(StackLibraryTest, DamagedAndForeignFiles)
{
    std::array<QByteArray, LibraryFormat::CategorySlots> blocks;
    for (int c : {4, 5, 6, 7})
        blocks[size_t(c)] = entry(1, "In " + QByteArray::number(c));
    const QByteArray whole = LibraryFormat::serialiseStackLibrary(blocks);

    QByteArray noSix = whole;
    // Without header six, category 5 has no end mark and is lost along with 6, while 7 is still
    // found by its own header: 1001.
    noSix.replace("CATEGORY06", "CATEGORYxx");
    // A name that reads like a header does not cut its category short.
    QByteArray lookalike = whole;
    // The entry of category 4 starts behind its 100-byte header. Ten bytes of its name are
    // exchanged for ten others, so no offset in the file moves.
    const qsizetype at4 = whole.indexOf("CATEGORY04") + 100;
    lookalike.replace(at4 + PATCH_Class::Off_Split_Name, 10, "CATEGORY05");
    // Bytes past the last whole entry of a category are dropped.
    QByteArray ragged = whole;
    // Category 4 now holds 733 bytes: one whole entry and 33 left over.
    ragged.insert(whole.indexOf("CATEGORY05"), QByteArray(33, 'r'));

    // The entry of category 6 runs from byte 2113 to 2813, so a file of 2599 bytes ends 486 bytes
    // into it and keeps 4 and 5 alone. Cut at header seven, the file still has that entry whole,
    // although no header follows it.
    struct Case {
        const char *what;
        QByteArray file;
        bool loaded;
        QString sizes; // entries of categories 4, 5, 6, 7 afterwards
    } cases[] = {
        {"whole", whole, true, "1111"},
        {"header six missing", noSix, true, "1001"},
        {"name like a header", lookalike, true, "1111"},
        {"ragged category", ragged, true, "1111"},
        // Cut inside the entry of category 6: what stands before the cut is read.
        {"2599 bytes", whole.left(2599), true, "1100"},
        {"cut after the entry of category 6", whole.left(whole.indexOf("CATEGORY07")), true, "1110"},
        {"no headers at all", QByteArray(5000, 'z'), false, "9999"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        renewLibraries(libraries);
        // Nine old entries in each category tell the outcomes apart: 9 means the load left the
        // category alone, 0 that it emptied it. The file without headers is refused and changes
        // nothing.
        for (int cat : {4, 5, 6, 7})
            for (int k = 0; k < 9; ++k)
                slib().AddItem(entry(1, "Old"), cat);
        EXPECT_EQ(slib().file_Load(c.file), c.loaded);
        QString sizes;
        for (int cat : {4, 5, 6, 7})
            sizes += QString::number(slib().getCatSize(cat));
        EXPECT_EQ(sizes, c.sizes);
        // Every category must stay a whole number of entries, since they are found by counting in
        // steps of 700 bytes.
        for (int cat = 0; cat < 31; ++cat)
            EXPECT_EQ(slib().DATAS[size_t(cat)].size() % 700, 0);
    }
    renewLibraries(libraries);
    slib().file_Load(lookalike);
    EXPECT_EQ(slib().get_Name(4, 0).trimmed(), "CATEGORY05");
}

TEST_F(StackLibraryTest, AddItemFilesTheEntryWithItsCategoryByte)
{
    // The place of the category byte depends on the entry's type: 124 for a program, 302 for a
    // split, 452 for a double. The type itself stands at 606 in all three.
    struct Case {
        QByteArray block;
        int categoryOffset;
        int type;
    } cases[] = {
        {entry(0, "P"), 124, 0},
        {entry(1, "S"), 302, 1},
        {entry(2, "D"), 452, 2},
        {QByteArray(699, 'q'), 124, 0}, // any other length: the initial entry
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        renewLibraries(libraries);
        slib().AddItem(c.block, 7);
        ASSERT_EQ(slib().getCatSize(7), 1);
        const QByteArray stored = slib().getItem(0, 7);
        EXPECT_EQ(quint8(stored.at(c.categoryOffset)), 7);
        EXPECT_EQ(quint8(stored.at(606)), c.type);
    }
    // The library still holds the last case of the loop, the block of 699 bytes. In its place
    // stands a fresh program entry with category 7, and none of the block's own bytes.
    EXPECT_EQ(slib().getItem(0, 7), PATCH_Class([] {
                                        PATCH_Class p;
                                        p.set_Patch_Categ(7);
                                        return p.get_PATCH();
                                    }())
                                        .get_PATCH());

    QSignalSpy spy(&ModelEvents::instance(), &ModelEvents::libraryChanged);
    // 31 and -1 lie just outside the categories 0 to 30: nothing is stored and no listener is
    // told.
    slib().AddItem(entry(1, "Nowhere"), 31);
    slib().AddItem(entry(1, "Nowhere"), -1);
    EXPECT_EQ(spy.count(), 0);
    slib().AddItem(entry(1, "Here"), 30);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), int(ModelEvents::StackLibrary));
}

TEST_F(StackLibraryTest, AddStackOnlyWhileTheWholeStackIsEdited)
{
    // The image says split and category 9. Neither decides below: the mode sets the entry's type,
    // so the same image becomes a split in mode 1 and a double in mode 2, and the argument 3 sets
    // the category.
    const QByteArray stack = stackImage("Stacked", 2, 9);
    mode(0);
    slib().AddStack(stack, 3);
    mode(1, 1);
    slib().AddStack(stack, 3);
    EXPECT_EQ(slib().getCatSize(3), 0);

    mode(1);
    slib().AddStack(stack, 3);
    mode(2);
    slib().AddStack(stack, 3);
    ASSERT_EQ(slib().getCatSize(3), 2);
    const PATCH_Class split(slib().getItem(0, 3)), dbl(slib().getItem(1, 3));
    EXPECT_EQ(split.get_PATCH_TYPE(), 1);
    EXPECT_EQ(dbl.get_PATCH_TYPE(), 2);
    EXPECT_EQ(split.get_Patch_Name().trimmed(), "Stacked");
    EXPECT_EQ(dbl.get_Patch_Categ(), 3);
    // The mode belongs to the session and not to the library, so it is put back to normal by hand.
    mode(0);
}

TEST_F(StackLibraryTest, RemovingReadingAndRenaming)
{
    for (const char *n : {"E0", "E1", "E2", "E3"})
        slib().AddItem(entry(1, n), 5);
    // The indices count in the list before the call and may come unsorted, twice or out of range:
    // E2 and E0 go once each, -1 and 9 are passed over.
    slib().DeleteItemS({2, 0, 2, -1, 9}, 5);
    EXPECT_EQ(names(5), (QStringList{"E1", "E3"}));
    // Index 2 is one past the end now: reading there gives an empty block, and deleting there does
    // nothing.
    EXPECT_TRUE(slib().getItem(2, 5).isEmpty());
    slib().DeleteItem(2, 5);
    EXPECT_EQ(slib().getCatSize(5), 2);
    slib().DeleteItem(0, 5);
    EXPECT_EQ(names(5), QStringList{"E3"});

    // A name has 20 places: of the 25 letters A to T stay, and a short name is filled up with
    // spaces.
    slib().Set_Name(5, 0, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ(slib().get_Name(5, 0), "ABCDEFGHIJKLMNOPQRST");
    slib().Set_Name(5, 0, "Abc");
    EXPECT_EQ(slib().get_Name(5, 0), "Abc" + QString(17, ' '));
    // There is no second entry to rename, and none is made.
    slib().Set_Name(5, 1, "Nobody");
    EXPECT_EQ(slib().getCatSize(5), 1);

    slib().ReplaceItem(5, 0, entry(2, "Replaced"));
    EXPECT_EQ(names(5), QStringList{"Replaced"});
    // A block of the wrong length is refused here and the old entry stays, whereas AddItem puts an
    // initial entry in its place.
    slib().ReplaceItem(5, 0, QByteArray(512, 'x'));
    EXPECT_EQ(names(5), QStringList{"Replaced"});

    EXPECT_TRUE(slib().hasData());
    slib().ClearCat(5);
    EXPECT_FALSE(slib().hasData());
    // hasData does not count the hidden categories, so an entry in 28 alone leaves it false.
    // ClearAll does reach them.
    slib().AddItem(entry(1, "Hidden"), 28);
    EXPECT_FALSE(slib().hasData());
    slib().ClearAll();
    EXPECT_EQ(slib().getCatSize(28), 0);
}

TEST_F(StackLibraryTest, AutosaveComesBackAtTheNextStartAndAFailedOneKeepsTheOldFile)
{
    slib().AddItem(entry(1, "Survivor"), 12);
    ASSERT_TRUE(slib().file_Save_Library_Default());
    EXPECT_EQ(storeFileBytes("vaz8_Stklib.ini"), slib().file_Collect());

    renewLibraries(libraries);
    EXPECT_EQ(slib().getCatSize(12), 0);
    slib().PreLoad_Lib();
    EXPECT_EQ(names(12), QStringList{"Survivor"});

    // The settings folder as a file: the write cannot happen.
    const QString folder = PrefStore_Module::PREFER_FOLDER() + "vaz8_Stklib.ini";
    // folder is the path of the autosave file itself. The file has to go first, as a directory
    // cannot be made where a file stands; with the directory in its place the save must answer
    // false.
    QFile::remove(folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(slib().file_Save_Library_Default());
}

TEST_F(StackLibraryTest, SaveAsAndLoadAs)
{
    savePath = root.filePath("mine.vaz8_libstack");
    // An empty library is not saved: the user is told and no file appears at the chosen path.
    EXPECT_FALSE(slib().file_Save_Library_As(""));
    EXPECT_EQ(told, QStringList{"Nothing to save."});
    EXPECT_FALSE(QFile::exists(savePath));

    // An entry in a hidden category is enough for this save, although hasData would not count it.
    slib().AddItem(entry(2, "Only Hidden"), 29);
    ASSERT_TRUE(slib().file_Save_Library_As(""));
    EXPECT_EQ(readFile(savePath), slib().file_Collect());

    // A failed write keeps the file that was there and says so.
    savePath = unwritablePath(root); // below a plain file: the write fails
    told.clear();
    EXPECT_FALSE(slib().file_Save_Library_As(""));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("The file could not be saved. \"" + savePath)) << told[0].toStdString();

    slib().AddItem(entry(1, "Loaded"), 2);
    const QByteArray file = slib().file_Collect();
    QFile f(root.filePath("lib.vaz8_libstack"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(file);
    // Closed before the load, so that all the bytes have reached the file.
    f.close();
    renewLibraries(libraries);
    // An empty path stands for a dialog closed without a choice: the load answers false.
    openPath.clear();
    EXPECT_FALSE(slib().file_Load_Library_As());
    openPath = f.fileName();
    EXPECT_TRUE(slib().file_Load_Library_As());
    EXPECT_EQ(names(2), QStringList{"Loaded"});
    EXPECT_EQ(names(29), QStringList{"Only Hidden"});
}

// A stack autosave cut short keeps the whole entries before the cut, the
// category where it falls included; the user hears once what is missing,
// and the file is not written over while the library is as it was read.
TEST_F(StackLibraryTest, ACutAutosaveKeepsItsWholeEntriesAndIsNotWrittenOverUnchanged)
{
    for (const char *name : {"One", "Two", "Three"})
        slib().AddItem(entry(1, name), 4);
    slib().AddItem(entry(2, "Later"), 9);
    const QByteArray whole = slib().file_Collect();
    // Cut inside the third entry of category 4: a file of under 2600 bytes.
    const QByteArray cut = whole.left(whole.indexOf("CATEGORY04") + 100 + 2 * 700 + 250);
    ASSERT_LT(cut.size(), 2600);
    ASSERT_TRUE(putStoreFile("vaz8_Stklib.ini", cut));

    renewLibraries(libraries);
    // The user declines to have the damaged file replaced.
    answer = false;
    slib().PreLoad_Lib();
    EXPECT_EQ(names(4), (QStringList{"One", "Two"}));
    EXPECT_EQ(slib().getCatSize(9), 0);
    // The question comes from the event loop and not from within PreLoad_Lib, so pending events
    // must run before it can be seen.
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("The stack library \"vaz8_Stklib.ini\" is damaged: it is cut short in "
                                    "category 4 (" +
                                    libraries.categoryLabel(4).trimmed() +
                                    "), and what followed is missing."))
        << asked[0].toStdString();

    // The save answers true although it leaves the file alone: keeping the cut file is no failure.
    ASSERT_TRUE(slib().file_Save_Library_Default());
    EXPECT_EQ(storeFileBytes("vaz8_Stklib.ini"), cut);
    // Any difference from what was read makes the library the user's own, so the next save writes
    // it over the cut file without asking again.
    slib().DeleteItem(0, 4);
    ASSERT_TRUE(slib().file_Save_Library_Default());
    EXPECT_EQ(storeFileBytes("vaz8_Stklib.ini"), slib().file_Collect());
    EXPECT_EQ(asked.size(), 1);
}
