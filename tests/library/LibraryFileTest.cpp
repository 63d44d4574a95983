#include "common/DamagedInput.h"
#include "common/FileBytes.h"
#include "common/FreshLibraries.h"
#include "common/UnwritablePath.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <sys/resource.h>

#include "library/CategoryBlocks.h"
#include "library/Libraries.h"
#include "library/LibraryFixture.h"
#include "library/LibraryFormat.h"

using LibraryFileTest = LibraryFixture;

namespace
{
// Runs body with the file size limit at 4096 bytes, as a full disk would stop a write.
template <typename Body> bool withSmallFileLimit(Body body)
{
    struct rlimit saved {
    };
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = body();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return ok;
}
} // namespace

TEST_F(LibraryFileTest, LoadingAddsBehindWhatIsThereAndFilesByCategoryByte)
{
    Library_Class other;
    other.AddItem(programImage("Keys", 1), 1);
    other.AddItem(programImage("Pad", 2), 2);
    other.ReplaceItem(2, 0, programImage("Moved", 7));
    const QByteArray file = other.file_Collect();

    lib().AddItem(programImage("Mine", 1), 1);
    EXPECT_TRUE(lib().file_Load(file));
    EXPECT_TRUE(lib().file_Load(file));
    EXPECT_EQ(lib().getCatSize(1), 3);
    EXPECT_EQ(lib().get_Name(1, 0).trimmed(), "Mine");
    EXPECT_EQ(lib().getCatSize(2), 0);
    EXPECT_EQ(lib().getCatSize(7), 2);
    EXPECT_EQ(lib().DATA_FILE, file);
}

// A loaded category shares the file's bytes until it changes: a change to one
// category must reach neither its neighbours nor the file content kept, and
// the last holder of those bytes must still grow its category safely.
TEST_F(LibraryFileTest, ChangesToLoadedCategoriesStayInTheirCategory)
{
    Library_Class other;
    for (int c : {1, 2, 3, 4})
        for (int i = 0; i < 3; ++i)
            other.AddItem(programImage("Entry " + QByteArray::number(c * 10 + i), c), c);
    QByteArray file = other.file_Collect();
    const QByteArray untouched(file.constData(), file.size());

    ASSERT_TRUE(lib().file_Load(file));
    lib().set_Name(1, 0, "Renamed");
    lib().ReplaceItem(2, 2, programImage("Replaced", 2));
    lib().DeleteItem(0, 3);
    EXPECT_EQ(lib().get_Name(1, 0).trimmed(), "Renamed");
    EXPECT_EQ(lib().get_Name(2, 2).trimmed(), "Replaced");
    EXPECT_EQ(lib().getCatSize(3), 2);
    EXPECT_EQ(lib().get_Name(3, 0).trimmed(), "Entry 31");
    EXPECT_EQ(file, untouched);
    EXPECT_EQ(lib().DATA_FILE, untouched);

    // Category 4 left as the only holder of the file's bytes, then grown.
    for (int c : {1, 2, 3})
        lib().ClearCat(c);
    lib().DATA_FILE.clear();
    file.clear();
    lib().AddItem(programImage("Added", 4), 4);
    ASSERT_EQ(lib().getCatSize(4), 4);
    EXPECT_EQ(lib().get_Name(4, 2).trimmed(), "Entry 42");
    EXPECT_EQ(lib().get_Name(4, 3).trimmed(), "Added");
}

// Content that is no library changes nothing; content cut short adds its
// whole records and leaves the names, which it no longer holds.
TEST_F(LibraryFileTest, RefusedContentChangesNothingAndCutContentKeepsItsWholeRecords)
{
    lib().AddItem(programImage("Mine", 1), 1);
    lib().Cat_Label[3] = "Users";
    for (const QByteArray &bad :
         {QByteArray("no markers"), QByteArray("<VA_Z8   Libr") + QByteArray(600, 'x')}) {
        EXPECT_FALSE(lib().file_Load(bad));
        EXPECT_EQ(lib().getCatSize(1), 1);
        EXPECT_EQ(lib().Cat_Label[3], "Users");
    }
    const QByteArray cut = QByteArray("VA_Z8   Libr>") + programImage("One", 1) + programImage("Two", 4) +
                           programImage("Three", 1) + programImage("Part", 1).left(300);
    EXPECT_TRUE(lib().file_Load(cut));
    EXPECT_EQ(lib().getCatSize(1), 3);
    EXPECT_EQ(lib().get_Name(1, 2).trimmed(), "Three");
    EXPECT_EQ(lib().getCatSize(4), 1);
    EXPECT_EQ(lib().Cat_Label[3], "Users");
}

namespace
{
// An autosave cut short after three whole records, as a full disk or a crash
// during the write would leave it.
QByteArray cutAutosave()
{
    Library_Class full;
    for (const char *name : {"One", "Two", "Three", "Four"})
        full.AddItem(programImage(name, 2), 2);
    const QByteArray whole = full.file_Collect();
    return whole.left(13 + 3 * 512 + 100);
}
} // namespace

// A cut autosave gives its whole records and the user hears once what is
// missing. Written back unchanged at quit it would lose what a later repair
// could still find in it: it stays until the library changes, or the user
// agrees to have it replaced.
TEST_F(LibraryFileTest, AnAutosaveThatDidNotLoadWholeIsNotWrittenOverUnchanged)
{
    struct Case {
        const char *what;
        QByteArray autosave;
        int entries;
        const char *told;
    } cases[] = {
        {"cut short", cutAutosave(), 3,
         "The program library \"vaz8lib.ini\" is cut short: 3 programs were read; what followed is missing."},
        {"no library at all", QByteArray(300, 'g'), 0,
         "The program library \"vaz8lib.ini\" could not be read: it holds no program library."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool agree : {false, true}) {
            renewLibraries(libraries);
            asked.clear();
            ASSERT_TRUE(putStoreFile("vaz8lib.ini", c.autosave));
            answer = agree;
            lib().PreLoad_Lib();
            EXPECT_EQ(lib().getCatSize(2), c.entries);
            EXPECT_TRUE(asked.isEmpty()); // asked once the start-up has returned
            QCoreApplication::processEvents();
            ASSERT_EQ(asked.size(), 1);
            EXPECT_TRUE(asked[0].startsWith(QString::fromLatin1(c.told))) << asked[0].toStdString();

            ASSERT_TRUE(lib().PreSave_Lib());
            EXPECT_EQ(storeFileBytes("vaz8lib.ini") == c.autosave, !agree);
            // A change to the library is the user's own: the next save writes it.
            lib().AddItem(programImage("New", 5), 5);
            ASSERT_TRUE(lib().PreSave_Lib());
            EXPECT_EQ(storeFileBytes("vaz8lib.ini"), lib().file_Collect());
            EXPECT_EQ(asked.size(), 1);
        }
    }
    // A library file that loaded whole is written as always, without a word.
    renewLibraries(libraries);
    asked.clear();
    lib().PreLoad_Lib();
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(LibraryFileTest, LoadAsSaysWhatItCouldNotRead)
{
    struct Case {
        const char *what;
        QByteArray file;
        bool loaded;
        QString told;
    } cases[] = {
        {"cut short", cutAutosave(), true,
         "The file \"chosen.vaz8_lib\" is cut short: 3 programs were read; what followed is missing."},
        {"no library", QByteArray(2000, 'x'), false,
         "The file \"chosen.vaz8_lib\" could not be read: it holds no program library."},
        {"empty", QByteArray(), false,
         "The file \"chosen.vaz8_lib\" could not be read: it holds no program library."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        renewLibraries(libraries);
        told.clear();
        openPath = root.filePath("chosen.vaz8_lib");
        QFile f(openPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.file);
        f.close();
        EXPECT_EQ(lib().file_Load_Library_As(), c.loaded);
        EXPECT_EQ(told, QStringList{c.told});
    }
}

// A library file of either library that opens but cannot be read, or is
// larger than any library (refused by its size before any of it is read),
// is told once as such and changes nothing.
TEST_F(LibraryFileTest, ALibraryFileThatCannotBeReadWholeSaysWhyOnceAndChangesNothing)
{
    const QString huge = root.filePath("huge.vaz8_lib");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(LibraryFiles::Largest + 1024 * 1024));
    }
    const QString tooLarge =
        QStringLiteral("The file could not be read: it is 17 MiB, and no file of its kind "
                       "the editor reads is larger than 16 MiB.");
    struct Case {
        const char *what;
        QString path;
        bool stackLibrary;
        QString told;
    } cases[] = {
        // Opens, and every read of it fails.
        {"program library, a read error", "/proc/self/mem", false, "The file could not be read."},
        {"stack library, a read error", "/proc/self/mem", true, "The file could not be read."},
        {"program library, too large", huge, false, tooLarge},
        {"stack library, too large", huge, true, tooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        renewLibraries(libraries);
        Library_StackClass &stacks = *libraries.SLIB;
        lib().AddItem(programImage("Kept", 3), 3);
        const QByteArray programsBefore = lib().file_Collect();
        const QByteArray stacksBefore = stacks.file_Collect();
        told.clear();
        openPath = c.path;
        EXPECT_FALSE(c.stackLibrary ? stacks.file_Load_Library_As() : lib().file_Load_Library_As());
        EXPECT_EQ(told, QStringList{c.told});
        EXPECT_EQ(lib().file_Collect(), programsBefore);
        EXPECT_EQ(stacks.file_Collect(), stacksBefore);
    }
}

TEST_F(LibraryFileTest, NamesComeFromTheFileAndStayWhenItHasNone)
{
    Library_Class other;
    other.AddItem(programImage("Keys", 1), 1);
    other.Cat_Label[1] = "Pianos";
    other.Cat_Label[5] = "";
    lib().Cat_Label[1] = "Mine";
    lib().Cat_Label[5] = "Mine too";
    ASSERT_TRUE(lib().file_Load(other.file_Collect()));
    EXPECT_EQ(lib().Cat_Label[1], "Pianos");
    EXPECT_EQ(lib().Cat_Label[5], "Soft Lead");

    // Records with no names block leave the names the user gave.
    lib().Cat_Label[1] = "Given";
    const QByteArray bare = QByteArray("VA_Z8   Libr>") + programImage("X", 1) + "<VA_Z8   Libr";
    EXPECT_TRUE(lib().file_Load(bare));
    EXPECT_EQ(lib().Cat_Label[1], "Given");
}

TEST_F(LibraryFileTest, LibraryAndNamesSurviveARestart)
{
    lib().AddItem(programImage("Keep me", 4), 4);
    lib().AddItem(programImage("Hidden", 30), 30);
    lib().Cat_Label[4] = "Choirs";
    ASSERT_TRUE(lib().PreSave_Lib());
    EXPECT_EQ(storeFileBytes("vaz8lib.ini"), lib().file_Collect());

    renewLibraries(libraries);
    lib().PreLoad_Lib();
    EXPECT_EQ(lib().get_Name(4, 0).trimmed(), "Keep me");
    EXPECT_EQ(lib().getCatSize(30), 1);
    EXPECT_EQ(lib().Cat_Label[4], "Choirs");
}

// Another save may put an autosave of its own in the place of one this run
// read or wrote (a second editor's quit): a library unchanged since has
// nothing newer to put over it; changed, it is written.
TEST_F(LibraryFileTest, AutosavesUnchangedSinceReadOrWrittenLeaveWhatAnotherSavePutThere)
{
    struct Case {
        const char *file;
        std::function<void(Libraries &, int category)> add;
        std::function<QByteArray(Libraries &)> collect;
        std::function<bool(Libraries &)> save;
        std::function<void(Libraries &)> load;
    };
    const Case cases[] = {
        {"vaz8lib.ini",
         [](Libraries &l, int category) { l.PLIB->AddItem(programImage("Mine", category), category); },
         [](Libraries &l) { return l.PLIB->file_Collect(); },
         [](Libraries &l) { return l.PLIB->PreSave_Lib(); }, [](Libraries &l) { l.PLIB->PreLoad_Lib(); }},
        {"vaz8_Stklib.ini", [](Libraries &l, int category) { l.SLIB->AddItem(QByteArray(), category); },
         [](Libraries &l) { return l.SLIB->file_Collect(); },
         [](Libraries &l) { return l.SLIB->file_Save_Library_Default(); },
         [](Libraries &l) { l.SLIB->PreLoad_Lib(); }},
    };
    for (const Case &c : cases) {
        renewLibraries(libraries);
        c.add(libraries, 4);
        ASSERT_TRUE(c.save(libraries));
        const QByteArray written = storeFileBytes(c.file);
        ASSERT_EQ(written, c.collect(libraries)) << c.file;
        // Written by this run, then put over by another save.
        ASSERT_TRUE(putStoreFile(c.file, written + "other"));
        ASSERT_TRUE(c.save(libraries));
        EXPECT_EQ(storeFileBytes(c.file), written + "other") << c.file;
        // Read whole by this run, then put over by another save.
        ASSERT_TRUE(putStoreFile(c.file, written));
        renewLibraries(libraries);
        c.load(libraries);
        ASSERT_EQ(c.collect(libraries), written) << c.file;
        ASSERT_TRUE(putStoreFile(c.file, written + "another"));
        ASSERT_TRUE(c.save(libraries));
        EXPECT_EQ(storeFileBytes(c.file), written + "another") << c.file;
        // Changed: written.
        c.add(libraries, 5);
        ASSERT_TRUE(c.save(libraries));
        EXPECT_EQ(storeFileBytes(c.file), c.collect(libraries)) << c.file;
    }
}

TEST_F(LibraryFileTest, NamesGivenToAnEmptyLibrarySurviveARestart)
{
    lib().Cat_Label[2] = "Atmospheres";
    ASSERT_TRUE(lib().PreSave_Lib());
    EXPECT_EQ(storeFileBytes("vaz8lib.ini").size(), 535 + 11 - 4);
    renewLibraries(libraries);
    lib().PreLoad_Lib();
    EXPECT_EQ(lib().Cat_Label[2], "Atmospheres");
    EXPECT_FALSE(lib().hasEntries());
}

// A short autosave is no library the editor wrote: the library starts
// empty, the file is named and kept as it is at quit.
TEST_F(LibraryFileTest, AShortOrMissingAutosaveStartsEmpty)
{
    lib().PreLoad_Lib();
    EXPECT_FALSE(lib().hasEntries());
    const QByteArray shortFile("VA_Z8   Libr><VA_Z8   Libr");
    ASSERT_TRUE(putStoreFile("vaz8lib.ini", shortFile));
    answer = false;
    lib().PreLoad_Lib();
    EXPECT_FALSE(lib().hasEntries());
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("The program library \"vaz8lib.ini\" could not be read whole"))
        << asked[0].toStdString();
    ASSERT_TRUE(lib().PreSave_Lib());
    EXPECT_EQ(storeFileBytes("vaz8lib.ini"), shortFile);
}

TEST_F(LibraryFileTest, AFailedAutosaveKeepsThePreviousFile)
{
    lib().AddItem(programImage("First", 1), 1);
    ASSERT_TRUE(lib().PreSave_Lib());
    const QByteArray before = storeFileBytes("vaz8lib.ini");
    for (int i = 0; i < 600; ++i)
        lib().AddItem(programImage("More", 2), 2);
    EXPECT_FALSE(withSmallFileLimit([this] { return lib().PreSave_Lib(); }));
    EXPECT_EQ(storeFileBytes("vaz8lib.ini"), before);
}

TEST_F(LibraryFileTest, SaveAsRefusesOnlyAnEmptyLibrary)
{
    savePath = root.filePath("mine.vaz8_lib");
    EXPECT_FALSE(lib().file_Save_Library_As("mine"));
    EXPECT_EQ(told, QStringList{"Nothing to save."});
    EXPECT_FALSE(QFile::exists(savePath));

    // One entry with short names is well under 1000 bytes, and still saved.
    lib().AddItem(programImage("Only", 1), 1);
    for (int c = 0; c < 26; ++c)
        lib().Cat_Label[c] = "x";
    ASSERT_LT(lib().file_Collect().size(), 1000);
    EXPECT_TRUE(lib().file_Save_Library_As("mine"));
    EXPECT_EQ(readFile(savePath), lib().file_Collect());
    EXPECT_EQ(told.size(), 1);

    savePath.clear();
    EXPECT_FALSE(lib().file_Save_Library_As("mine"));
    savePath = unwritablePath(root); // below a plain file: the write fails
    EXPECT_FALSE(lib().file_Save_Library_As("mine"));
    EXPECT_TRUE(told.last().startsWith("The file could not be saved. \"" + savePath))
        << told.last().toStdString();
}

TEST_F(LibraryFileTest, LoadAsReadsTheChosenFileAndACancelChangesNothing)
{
    lib().AddItem(programImage("Mine", 1), 1);
    openPath.clear();
    EXPECT_FALSE(lib().file_Load_Library_As());
    EXPECT_EQ(lib().getCatSize(1), 1);

    Library_Class other;
    other.AddItem(programImage("Theirs", 6), 6);
    const QString path = root.filePath("theirs.vaz8_lib");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(other.file_Collect());
    f.close();
    openPath = path;
    EXPECT_TRUE(lib().file_Load_Library_As());
    EXPECT_EQ(lib().get_Name(6, 0).trimmed(), "Theirs");
    EXPECT_EQ(lib().getCatSize(1), 1);
}
