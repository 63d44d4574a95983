#include "FilesFixture.h"

#include "common/CountedAllocations.h"
#include "common/DamagedInput.h"
#include "common/OddPaths.h"

#include "files/FilesSession.h"
#include "files/Files_Module.h"
#include "files/K7_FileTypes.h"
#include "files/PROG_Lib_Module.h"
#include "files/Seq_Module.h"
#include "library/CategoryBlocks.h"
#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "library/Library_StackClass.h"
#include "library/Pre_Load_Module.h"
#include "library/QSnapShots.h"
#include "model/ProgramSession.h"
#include "model/newStackModule.h"
#include "phantom/PhantomClass.h"
#include "phantom/PhantomFormat.h"
#include "stacks/NewStackFunModule.h"
#include "stacks/StackFiles.h"
#include "stacks/StackHooks.h"
#include "sysex/SysexSession.h"
#include "transfer/OsUpdate.h"

#include <QDir>

#include <functional>
#include <memory>

namespace
{

// Every command that reads a file the user picked in an open dialog, each
// with a file it loads and what it says of an empty one; the phantom store
// it may change is the fixture's.
struct PickedFiles : FilesFixture {
    std::shared_ptr<PhantomClass> phantoms = std::make_shared<PhantomClass>();
    QList<QByteArray> sent;
    QString bankLoaderFile;

    void SetUp() override
    {
        FilesFixture::SetUp();
        SysexHooks::hooks().sendSysex = [this](const QByteArray &m) { sent << m; };
        StackHooks::hooks().loadSysexToBanks = [this](const QString &name, qint64) { bankLoaderFile = name; };
        PhantomClass::Hooks &h = PhantomClass::hooks();
        h.collectionFilter = [] { return QStringLiteral("Collections (*.vaz8_bankcol)"); };
        h.bankFileFilter = [] { return QStringLiteral("Banks (*.syx)"); };
        phantoms->add_Bank(QByteArray(PhantomClass::BankSize, '\x11'), QStringLiteral("Kept"));
    }

    // The stack commands take a file only in the stack mode of its kind.
    static void stackMode(qint64 m)
    {
        ProgramSession::current().STACK_SD = m;
        ProgramSession::current().ParV[2010]->xValue = m;
        newStackModule::set_STK_B(0);
    }

    // All that any of the commands may change: the edit buffers, what waits
    // in the Bank Loader, the libraries, snapshots and filter templates, the
    // phantom banks and what went out to the instrument.
    QByteArray everything() const
    {
        QByteArray all;
        const ProgramSession &session = ProgramSession::current();
        for (int layer = 0; layer < 2; ++layer)
            all += session.programEdit(layer)->Data;
        for (int mode = 0; mode < 2; ++mode)
            all += session.stackEdit(mode)->Data;
        const FilesSession &files = FilesSession::current();
        all += QByteArray::number(quintptr(files.LoadedSet.set.get()));
        all += QByteArray::number(quintptr(SysexSession::current().SysexC.get()));
        all += QByteArray::number(files.FLT_COL_count);
        all += libraries.PLIB->file_Collect() + libraries.SLIB->file_Collect();
        all += QByteArray::number(libraries.SnapPrgCount);
        all += QByteArray::number(phantoms->uCount);
        for (qint64 bank = 0; bank <= phantoms->uCount; ++bank)
            all += phantoms->BANK_NAME[size_t(bank)].toUtf8() + phantoms->export_Str(bank);
        for (const QByteArray &m : sent)
            all += m;
        return all + bankLoaderFile.toUtf8();
    }
};

// A file of each kind the commands take.
QByteArray pickedProgramLibrary()
{
    Library_Class library;
    library.AddItem(taggedProgram(4, 4), 3);
    return library.file_Collect();
}

QByteArray pickedStackLibrary()
{
    Library_StackClass library;
    library.AddItem(QByteArray(), 9);
    library.Set_Name(9, 0, QStringLiteral("Stacked"));
    return library.file_Collect();
}

QByteArray pickedCollection()
{
    const QByteArray one(PhantomClass::BankSize, '\x22'), two(PhantomClass::BankSize, '\x33');
    return PhantomFormat::serialiseViews({one, two}, {"One", "Two"});
}

QByteArray pickedOsUpdate()
{
    return QByteArray("\xF0\x10\x58\x40", 4) + QByteArray(300'100, '\x01') + '\xF7';
}

QByteArray pickedFilterTemplates()
{
    return "VA_Z8FltTmpl>" + taggedProgram(7, 7) + "<VA_Z8FltTmpl";
}

QString emptyIs(const char *what)
{
    return QStringLiteral("The file \"empty\" could not be read: it holds no ") + QLatin1String(what) +
           QLatin1Char('.');
}

} // namespace

// A file the user picks is read by the one reader of such files, whichever
// command picked it: a missing file, a path that is not a file (a folder, a
// named pipe, a link to a device or to nothing), one whose read fails and
// one larger than any file of its kind are told in that reader's words, an
// empty one in the command's own, each once, and nothing changes; the file
// of the command's kind loads, also through a link.
TEST_F(PickedFiles, EveryPickedFileIsReadByTheOneReaderAndToldOnce)
{
    const QString noData = QStringLiteral("No VA-Z8 Data found in this file!");
    const QString noPrograms = QStringLiteral("No VA-Z8 Programs Data found in this file!");
    const QString emptyFile = QStringLiteral("The file \"empty\" is empty: nothing was loaded.");
    const QByteArray dump = SysexMessage::programEditDump(taggedProgram(1, 2));
    const QByteArray bank = programBankFile(2);
    const QByteArray allData = Pre_Load_Module::Collect_Synth_User_Banks();
    const auto staged = [](File_Manager::LoadResult (*load)()) {
        return [load] { return load() == File_Manager::LoadResult::Staged; };
    };
    struct Command {
        const char *what;
        std::function<bool()> run; // true when it took the file
        QByteArray good;
        QString empty;
        // The most bytes a file of the kind it reads holds: a larger one is
        // refused by its size.
        qint64 largest;
    };
    using namespace K7_FileTypes;
    const Command commands[] = {
        {"Load Single Program", [] { return File_Manager::Load_RAM_Program_As(); }, dump, noData,
         LargestProgramFile},
        {"Load Program Bank",
         [] { return File_Manager::File_Load_Program_Bank_As(0) == File_Manager::LoadResult::Staged; }, bank,
         noPrograms, LargestBankFile},
        {"Load one bank",
         [] { return File_Manager::Load_Single_Bank_As1(0) == File_Manager::LoadResult::Staged; }, bank,
         noPrograms, LargestBankFile},
        {"Load all user data", staged(&File_Manager::App_Load_ALL_UserData), allData, noData,
         LargestBankFile},
        {"Load Sysex File", staged(&File_Manager::Load_Sysex_File), bank, noData, LargestSysexFile},
        {"the file-kind load into the banks",
         [] {
             Files_Module::F_LOAD(15, QString(), Files_Module::LoadSysexToBanks, 0);
             return bool(FilesSession::current().LoadedSet.set);
         },
         bank, noData, LargestSysexFile},
        {"the file-kind load of filter templates",
         [] {
             Files_Module::F_LOAD(17, QString(), 0, 0);
             return FilesSession::current().FLT_COL_count > 0;
         },
         pickedFilterTemplates(), noData, ZUR_FileL_Module::LargestFltStore},
        {"the operating-system update", [] { return OsUpdate::chooseFile().has_value(); }, pickedOsUpdate(),
         QStringLiteral("This file is not a VA-Z8 operating system update: it is empty."), LargestSysexFile},
        {"a phantom bank file",
         [this] {
             const qint64 n = phantoms->uCount;
             phantoms->menu_LoadBankFromFromFile();
             return phantoms->uCount > n;
         },
         QByteArray(PhantomClass::BankSize, '\x44'),
         QStringLiteral("empty could not be read: it holds no program bank."), PhantomClass::LargestBankFile},
        {"a phantom bank collection",
         [this] {
             phantoms->menu_FileLoadBankCollectionFile();
             return phantoms->uCount == 1 && phantoms->BANK_NAME[1] == QStringLiteral("Two");
         },
         pickedCollection(), QStringLiteral("empty could not be read: it holds no bank collection."),
         WholeFile::Largest},
        {"a program library", [this] { return libraries.PLIB->file_Load_Library_As(); },
         pickedProgramLibrary(), emptyIs("program library"), LibraryFiles::Largest},
        {"a stack library", [this] { return libraries.SLIB->file_Load_Library_As(); }, pickedStackLibrary(),
         emptyIs("stack library"), LibraryFiles::Largest},
        {"snapshots", [this] { return QSnapShots::Load_Snap_Shots(libraries, QString()); },
         pickedProgramLibrary(), emptyFile, LibraryFiles::Largest},
        {"a single stack",
         [] {
             stackMode(1);
             return NewStackFunModule::open_Any_Stack_As({}, 0, 0, true);
         },
         SysexMessage::stackEditDump(taggedStack(2, 0, 0)), emptyFile, StackFiles::LargestFile},
        {"a stack bank",
         [this] {
             stackMode(2);
             NewStackFunModule::Load_Bank_Stack();
             return !bankLoaderFile.isEmpty();
         },
         NewStackFunModule::collect_Bank_Double(0), emptyFile, StackFiles::LargestFile},
    };

    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const QString huge = file(QStringLiteral("huge"), QByteArray());
    ASSERT_TRUE(makeTooLargeFile(huge));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    ASSERT_TRUE(makeNamedPipe(pipe));
    const QString zero = dir.filePath(QStringLiteral("zero"));
    ASSERT_TRUE(makeLink(QStringLiteral("/dev/zero"), zero));
    const QString toNothing = dir.filePath(QStringLiteral("to-nothing"));
    ASSERT_TRUE(makeLink(dir.filePath(QStringLiteral("gone")), toNothing));
    const QString notRead = QStringLiteral("The file could not be read.");
    const QString notAFile = QStringLiteral("The file could not be read: it is ");
    // The size of a file too large: the command's kind's bound.
    const QString ofItsKind = QStringLiteral("<too large>");
    struct Bad {
        const char *what;
        QString path;
        bool empty;
        QString told; // for an empty file, the command's own words
    } const bad[] = {
        {"missing", dir.filePath(QStringLiteral("missing")), false, notRead},
        {"empty", file(QStringLiteral("empty"), QByteArray()), true, QString()},
        {"a folder in its place", dir.filePath(QStringLiteral("folder")), false,
         notAFile + QStringLiteral("a folder, not a file.")},
        // An open of it for reading would wait for a writer for good.
        {"a named pipe", pipe, false, notAFile + QStringLiteral("a named pipe, not a file.")},
        {"a link to a device that never ends", zero, false,
         notAFile + QStringLiteral("a link to a device, not to a file.")},
        {"a link to nothing", toNothing, false,
         notAFile + QStringLiteral("a link to \"") + dir.filePath(QStringLiteral("gone")) +
             QStringLiteral("\", which does not exist.")},
        // Opens, and every read of it fails.
        {"a read that fails", QStringLiteral("/proc/self/mem"), false, notRead},
        {"larger than any file of its kind", huge, false, ofItsKind},
    };
    for (const Command &c : commands) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.good.isEmpty());
        for (const Bad &b : bad) {
            SCOPED_TRACE(b.what);
            told.clear();
            openPath = b.path;
            const QByteArray before = everything();
            EXPECT_FALSE(c.run());
            const QString expected = b.empty               ? c.empty
                                     : b.told == ofItsKind ? tooLargeFileText(c.largest)
                                                           : b.told;
            EXPECT_EQ(told.join('|').toStdString(), expected.toStdString());
            EXPECT_EQ(everything(), before);
        }
        // A file one byte larger than any of its kind is refused by its size,
        // in words that name the kind's bound, and none of it is read.
        {
            const QString over = dir.filePath(QStringLiteral("one byte over"));
            ASSERT_TRUE(makeSparseFile(over, c.largest + 1));
            told.clear();
            openPath = over;
            const QByteArray before = everything();
            std::size_t allocated = 0;
            {
                const CountedAllocations counted;
                EXPECT_FALSE(c.run());
                allocated = counted.bytes();
            }
            EXPECT_EQ(
                told.join('|').toStdString(),
                QStringLiteral("The file could not be read: it is %1 bytes, and no file %2the editor reads "
                               "is larger than %3 bytes.")
                    .arg(c.largest + 1)
                    .arg(c.largest == WholeFile::Largest ? "" : "of its kind ")
                    .arg(c.largest)
                    .toStdString());
            EXPECT_EQ(everything(), before);
            if (CountedAllocations::available())
                EXPECT_LT(allocated, std::size_t(c.largest / 2)) << "bytes allocated";
            ASSERT_TRUE(clearPath(over));
        }
        // The file of its kind loads, and again through a link (what it
        // loads the second time may be what the first time loaded).
        const QString good = file(QStringLiteral("good"), c.good);
        const QString linked = dir.filePath(QStringLiteral("link to good"));
        ASSERT_TRUE(makeLink(good, linked));
        for (const QString &path : {good, linked}) {
            SCOPED_TRACE(path.toStdString());
            told.clear();
            openPath = path;
            const QByteArray before = everything();
            EXPECT_TRUE(c.run());
            EXPECT_TRUE(told.isEmpty()) << told.join('|').toStdString();
            if (path == good && qstrcmp(c.what, "the operating-system update") != 0)
                EXPECT_NE(everything(), before);
            takeStaged();
        }
    }
}
