#include "common/BankEdits.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSignalSpy>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

#include "base/AtomicFile.h"
#include "base/PrefStore_Module.h"
#include "common/FileBytes.h"
#include "common/FreshProgramSession.h"
#include "library/Default_Load_Save_Module.h"
#include "library/LibraryFixture.h"
#include "model/BankNames.h"
#include "model/BundleData.h"
#include "model/ModelEvents.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"

namespace DLS = Default_Load_Save_Module;

// The stored files a run holds, from the start-up's read to the quit's write.
struct StoredBanksTest : LibraryFixture {
    DLS::HeldFiles held;
};

namespace
{
constexpr int ProgBank = 65536;
constexpr int StackBank = 19200;

QByteArray pattern(int banks, int bankSize, char base)
{
    QByteArray out(banks * bankSize, '\0');
    for (int b = 0; b < banks; ++b)
        for (int i = 0; i < bankSize; i += 97)
            out[b * bankSize + i] = char(base + b);
    return out;
}

QByteArray programRow(int row)
{
    QByteArray out;
    for (int s = 0; s < 128; ++s)
        out += ProgramSession::current().programBanks()[size_t(row)][size_t(s)]->Data;
    return out;
}

template <typename Banks> QByteArray stackRow(const Banks &banks, int row)
{
    QByteArray out;
    for (int s = 0; s < 128; ++s)
        out += banks[size_t(row)][size_t(s)]->Data;
    return out;
}
} // namespace

TEST_F(StoredBanksTest, FirstRunTakesTheFactoryBanksAndQuitWritesTheFullFiles)
{
    DLS::Load_VAZ8_data(held);
    const QByteArray factory = x_vaz8_program_banks::vaz8_program_banks();
    for (int row : {0, 11, 19})
        EXPECT_EQ(programRow(row), factory.mid(row * ProgBank, ProgBank)) << row;
    EXPECT_EQ(stackRow(ProgramSession::current().stackBanks(true), 3),
              x_vaz8_split_banks::vaz8_split_banks().mid(3 * StackBank, StackBank));
    EXPECT_FALSE(ProgramSession::current().programBanks()[0][0]->Dirty);

    ASSERT_TRUE(DLS::Save_VAZ8_data(held));
    EXPECT_EQ(storeFileBytes("vaz8_program_banks.dat").size(), 1310720);
    EXPECT_EQ(storeFileBytes("vaz8_split_banks.dat").size(), 76800);
    EXPECT_EQ(storeFileBytes("vaz8_double_banks.dat").size(), 115200);
}

TEST_F(StoredBanksTest, SavedBanksComeBackByteForByteAfterARestart)
{
    DLS::Load_VAZ8_data(held);
    BankEdits::changeProgram(3, 17, [&](VAV_Program &r) { r.SetNameA("Received"); });
    BankEdits::changeProgram(15, 127, [&](VAV_Program &r) { r.setByte(0, 42); });
    BankEdits::changeStack(false, 5, 1, [&](STK_Program &r) { r.Data[3] = 'Q'; });
    // A double record that says split stays as stored.
    BankEdits::changeStack(false, 0, 0, [&](STK_Program &r) { r.Data[1] = 2; });
    ASSERT_TRUE(DLS::Save_VAZ8_data(held));
    const QByteArray programs = DLS::collectPrograms();

    FreshProgramSession restarted;
    QSignalSpy spy(&ModelEvents::instance(), &ModelEvents::programBankChanged);
    DLS::Load_VAZ8_data(held);
    // Each bank read says itself once, as a whole.
    QSet<int> banks;
    for (const QList<QVariant> &said : spy) {
        EXPECT_EQ(said.at(1).toInt(), -1);
        EXPECT_FALSE(banks.contains(said.at(0).toInt()));
        banks.insert(said.at(0).toInt());
    }
    EXPECT_EQ(banks.size(), 20);
    EXPECT_EQ(DLS::collectPrograms(), programs);
    EXPECT_EQ(ProgramSession::current().programBanks()[3][17]->Name().trimmed(), "Received");
    EXPECT_EQ(ProgramSession::current().programBanks()[15][127]->byteAt(0), 42);
    EXPECT_EQ(ProgramSession::current().stackBanks(false)[5][1]->Data[3], 'Q');
    EXPECT_EQ(ProgramSession::current().stackBanks(false)[0][0]->get_Type(), 2);
}

// A stored file keeps every whole record it holds, a part bank at its end
// included (a save cut short by a full disk); only the slots it does not
// reach come from the factory data, and the next quit writes them all back.
TEST_F(StoredBanksTest, EverySlotAStoredFileLacksFallsBackOnItsOwn)
{
    const QByteArray factory = x_vaz8_program_banks::vaz8_program_banks();
    struct Case {
        const char *what;
        QByteArray stored;
        int storedRecords; // records, counted from bank 0 slot 0, taken from the stored file
    } cases[] = {
        {"one byte short of a bank", pattern(1, ProgBank, 'A').left(ProgBank - 1), 127},
        {"ten and a half banks", pattern(11, ProgBank, 'A').left(10 * ProgBank + ProgBank / 2),
         10 * 128 + 64},
        {"twenty banks and 100 bytes", pattern(20, ProgBank, 'A') + QByteArray(100, 'z'), 20 * 128},
        {"less than one record", QByteArray(511, 'A'), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FreshProgramSession restarted;
        ASSERT_TRUE(putStoreFile("vaz8_program_banks.dat", c.stored));
        DLS::Load_VAZ8_data(held);
        QByteArray expected = c.stored.left(c.storedRecords * 512);
        expected += factory.mid(expected.size(), 20 * ProgBank - expected.size());
        for (int row = 0; row < 20; ++row)
            EXPECT_EQ(programRow(row), expected.mid(row * ProgBank, ProgBank)) << row;
        EXPECT_EQ(DLS::collectPrograms(), expected);
    }
}

TEST_F(StoredBanksTest, OnlyTheMissingFileComesFromTheFactory)
{
    ASSERT_TRUE(putStoreFile("vaz8_program_banks.dat", pattern(20, ProgBank, 'P')));
    ASSERT_TRUE(putStoreFile("vaz8_double_banks.dat", pattern(6, StackBank, 'D')));
    DLS::Load_VAZ8_data(held);
    EXPECT_EQ(programRow(5), pattern(20, ProgBank, 'P').mid(5 * ProgBank, ProgBank));
    EXPECT_EQ(stackRow(ProgramSession::current().stackBanks(false), 2),
              pattern(6, StackBank, 'D').mid(2 * StackBank, StackBank));
    EXPECT_EQ(stackRow(ProgramSession::current().stackBanks(true), 1),
              x_vaz8_split_banks::vaz8_split_banks().mid(StackBank, StackBank));
}

TEST_F(StoredBanksTest, ExtraStoredSplitBanksFillTheirRowsButAreNotWrittenBack)
{
    ASSERT_TRUE(putStoreFile("vaz8_split_banks.dat", pattern(6, StackBank, 'S')));
    DLS::Load_VAZ8_data(held);
    EXPECT_EQ(stackRow(ProgramSession::current().stackBanks(true), 5),
              pattern(6, StackBank, 'S').mid(5 * StackBank, StackBank));
    EXPECT_EQ(DLS::collectSplits(), pattern(4, StackBank, 'S'));
}

TEST_F(StoredBanksTest, AFailedWriteKeepsThePreviousFilesAndIsReported)
{
    DLS::Load_VAZ8_data(held);
    ASSERT_TRUE(DLS::Save_VAZ8_data(held));
    const QByteArray before = storeFileBytes("vaz8_program_banks.dat");
    const QByteArray doublesBefore = storeFileBytes("vaz8_double_banks.dat");
    BankEdits::changeProgram(0, 0, [&](VAV_Program &r) { r.SetNameA("Not saved"); });
    BankEdits::changeStack(false, 0, 0, [&](STK_Program &r) { r.Data[3] = 'Q'; });

    struct rlimit saved {
    };
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 100000; // the split file fits, the others do not
    setrlimit(RLIMIT_FSIZE, &small);
    QStringList failed;
    const bool ok = DLS::Save_VAZ8_data(held, &failed);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    // Each file's own result: the split file, unchanged, needed no writing.
    EXPECT_EQ(failed, (QStringList{"vaz8_program_banks.dat", "vaz8_double_banks.dat"}));
    EXPECT_EQ(storeFileBytes("vaz8_program_banks.dat"), before);
    EXPECT_EQ(storeFileBytes("vaz8_double_banks.dat"), doublesBefore);
}

// Loaded records share the file's bytes and a reload puts new records in
// the slots: a change to one record reaches no other record nor the file's
// content, a record somebody holds keeps what it held, and a new record
// carries nothing over from before the reload.
TEST_F(StoredBanksTest, AReloadLeavesHeldRecordsAndNeighboursAsTheyWere)
{
    const QByteArray stored = pattern(20, ProgBank, 'P');
    const QByteArray untouched(stored.constData(), stored.size());
    ASSERT_TRUE(putStoreFile("vaz8_program_banks.dat", stored));
    DLS::Load_VAZ8_data(held);
    const auto bank0 = [](int place) { return ProgramSession::current().programAt(0, place); };
    BankEdits::changeProgram(0, 0, [](VAV_Program &p) { p.setByte(0, 1); });
    BankEdits::changeProgram(0, 1, [](VAV_Program &p) { p.Data.append("longer"); });
    EXPECT_EQ(bank0(2)->Data, untouched.mid(2 * 512, 512));
    EXPECT_EQ(bank0(1)->Data.left(512), untouched.mid(512, 512));

    BankEdits::changeProgram(0, 3, [](VAV_Program &p) { p.SetNameA("Held"); });
    const auto held = bank0(3);

    DLS::Load_VAZ8_data(this->held);
    EXPECT_EQ(held->Name().trimmed(), "Held");
    EXPECT_NE(bank0(3), held);
    EXPECT_EQ(bank0(3)->Data, untouched.mid(3 * 512, 512));
    EXPECT_EQ(bank0(4)->Data, untouched.mid(4 * 512, 512));
    EXPECT_EQ(programRow(0), untouched.left(ProgBank));
    EXPECT_EQ(stored, untouched);
}

namespace
{
// The file's place on the disk: a save puts a new file there.
quint64 inodeOf(const QString &name)
{
    struct stat st {
    };
    const QByteArray path = QFile::encodeName(PrefStore_Module::PREFER_FOLDER() + name);
    return ::stat(path.constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}
} // namespace

// A stored file cut short or damaged is filled up from the factory data; the
// user hears once which file it was and what took the place of the rest.
// Written back unchanged at quit it would lose what a repair could still
// find in it: it stays until its banks change or the user agrees.
TEST_F(StoredBanksTest, AStoredFileThatDidNotReadWholeIsNamedAndNotWrittenOverUnchanged)
{
    struct Case {
        const char *what;
        const char *file;
        QByteArray stored;
        const char *told;
    } cases[] = {
        {"program banks cut short", "vaz8_program_banks.dat",
         pattern(20, ProgBank, 'A').left(10 * ProgBank + 700),
         "The stored banks file \"vaz8_program_banks.dat\" could not be read whole: 1281 of 2560 programs "
         "were read. The factory programs were put in the place of the rest."},
        {"split banks with a part record", "vaz8_split_banks.dat",
         pattern(4, StackBank, 'S').left(3 * StackBank + 100),
         "The stored banks file \"vaz8_split_banks.dat\" could not be read whole: 384 of 512 split stacks "
         "were read. The factory split stacks were put in the place of the rest."},
        {"empty double banks", "vaz8_double_banks.dat", QByteArray(),
         "The stored banks file \"vaz8_double_banks.dat\" could not be read: it is empty. The factory "
         "double stacks were put in its place."},
    };
    for (const Case &c : cases) {
        for (const bool agree : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (agree ? ", replace agreed" : ", kept"));
            QDir(PrefStore_Module::PREFER_FOLDER()).removeRecursively();
            FreshProgramSession restarted;
            ASSERT_TRUE(QDir().mkpath(PrefStore_Module::PREFER_FOLDER()));
            QFile touch(PrefStore_Module::PREFER_FOLDER() + c.file);
            ASSERT_TRUE(touch.open(QIODevice::WriteOnly));
            touch.write(c.stored);
            touch.close();
            asked.clear();
            answer = agree;

            DLS::Load_VAZ8_data(held);
            EXPECT_TRUE(asked.isEmpty()); // asked once the start-up has returned
            QCoreApplication::processEvents();
            ASSERT_EQ(asked.size(), 1);
            EXPECT_TRUE(asked[0].startsWith(QString::fromLatin1(c.told))) << asked[0].toStdString();

            ASSERT_TRUE(DLS::Save_VAZ8_data(held));
            EXPECT_EQ(storeFileBytes(c.file) == c.stored, !agree);
            // The files that read whole (here: missing, so the factory's) are written.
            for (const char *other :
                 {"vaz8_program_banks.dat", "vaz8_split_banks.dat", "vaz8_double_banks.dat"})
                if (QString::fromLatin1(other) != QString::fromLatin1(c.file))
                    EXPECT_FALSE(storeFileBytes(other).isEmpty()) << other;
            // A change to the banks is the user's own: the next save writes it.
            BankEdits::changeProgram(0, 0, [&](VAV_Program &r) { r.SetNameA("Changed"); });
            BankEdits::changeStack(true, 0, 0, [&](STK_Program &r) { r.Data[3] = 'Q'; });
            BankEdits::changeStack(false, 0, 0, [&](STK_Program &r) { r.Data[3] = 'Q'; });
            ASSERT_TRUE(DLS::Save_VAZ8_data(held));
            EXPECT_EQ(storeFileBytes("vaz8_program_banks.dat"), DLS::collectPrograms());
            EXPECT_EQ(storeFileBytes("vaz8_split_banks.dat"), DLS::collectSplits());
            EXPECT_EQ(storeFileBytes("vaz8_double_banks.dat"), DLS::collectDoubles());
        }
    }
    // Files that read whole, or none at all, start without a word.
    asked.clear();
    DLS::Load_VAZ8_data(held);
    QDir(PrefStore_Module::PREFER_FOLDER()).removeRecursively();
    DLS::Load_VAZ8_data(held);
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty());
}

// The stored banks are written at quit only when they changed.
TEST_F(StoredBanksTest, UnchangedFilesAreNotWrittenAgain)
{
    DLS::Load_VAZ8_data(held);
    ASSERT_TRUE(DLS::Save_VAZ8_data(held));
    const quint64 programs = inodeOf("vaz8_program_banks.dat");
    const quint64 splits = inodeOf("vaz8_split_banks.dat");
    DLS::Load_VAZ8_data(held);
    BankEdits::changeStack(true, 1, 2, [&](STK_Program &r) { r.Data[3] = 'Q'; });
    ASSERT_TRUE(DLS::Save_VAZ8_data(held));
    EXPECT_EQ(inodeOf("vaz8_program_banks.dat"), programs);
    EXPECT_NE(inodeOf("vaz8_split_banks.dat"), splits);
    EXPECT_EQ(storeFileBytes("vaz8_split_banks.dat"), DLS::collectSplits());
}

// Another save may put a file of its own in the place of one this run read
// or wrote (a second editor's quit): banks unchanged since have nothing
// newer to put over it, changed ones are written.
TEST_F(StoredBanksTest, BanksUnchangedSinceReadOrWrittenLeaveWhatAnotherSavePutThere)
{
    const QString programs = PrefStore_Module::PREFER_FOLDER() + "vaz8_program_banks.dat";
    DLS::Load_VAZ8_data(held);
    ASSERT_TRUE(DLS::Save_VAZ8_data(held));
    // Written by this run, then put over by another save.
    QByteArray other = storeFileBytes("vaz8_program_banks.dat");
    other[5] = 'X';
    ASSERT_TRUE(AtomicFile::write(programs, other));
    ASSERT_TRUE(DLS::Save_VAZ8_data(held));
    EXPECT_EQ(storeFileBytes("vaz8_program_banks.dat"), other);
    // Read whole by this run, then put over by another save.
    DLS::Load_VAZ8_data(held);
    other[6] = 'Y';
    ASSERT_TRUE(AtomicFile::write(programs, other));
    ASSERT_TRUE(DLS::Save_VAZ8_data(held));
    EXPECT_EQ(storeFileBytes("vaz8_program_banks.dat"), other);
    BankEdits::changeProgram(0, 0, [&](VAV_Program &r) { r.Data[3] = 'Q'; });
    ASSERT_TRUE(DLS::Save_VAZ8_data(held));
    EXPECT_EQ(storeFileBytes("vaz8_program_banks.dat"), DLS::collectPrograms());
}

// A file held at start-up keeps its records as they were read, and the save
// compares the banks with them: kept while every record would give the same
// bytes in the file, written after any change that would show there.
TEST_F(StoredBanksTest, AHeldFileIsWrittenExactlyWhenItsBanksWouldGiveOtherBytes)
{
    struct Case {
        const char *what;
        std::function<void(ProgramSession &)> change;
        bool written;
    } cases[] = {
        {"nothing changed", [](ProgramSession &) {}, false},
        {"one byte of the last record",
         [](ProgramSession &) {
             BankEdits::changeProgram(19, 127, [](VAV_Program &p) { p.Data[511] = 'x'; });
         },
         true},
        {"a record cut short",
         [](ProgramSession &) {
             BankEdits::changeProgram(0, 5, [](VAV_Program &p) { p.Data.truncate(100); });
         },
         true},
        {"a record without its trailing zeros",
         [](ProgramSession &) {
             BankEdits::changeProgram(0, 0, [](VAV_Program &p) {
                 while (p.Data.endsWith('\0'))
                     p.Data.chop(1);
             });
         },
         false},
        {"a record longer than its place",
         [](ProgramSession &) {
             BankEdits::changeProgram(3, 9, [](VAV_Program &p) { p.Data.append("more"); });
         },
         false},
        {"a record emptied",
         [](ProgramSession &) { BankEdits::changeProgram(7, 64, [](VAV_Program &p) { p.Data.clear(); }); },
         true},
        {"a record replaced by an equal one",
         [](ProgramSession &) { BankEdits::changeProgram(1, 1, [](VAV_Program &) {}); }, false},
        {"a row past the stored ones",
         [](ProgramSession &) { BankEdits::setProgram(20, 0, QByteArray(512, 'r')); }, false},
    };
    // Whole banks then part of one: the place read last is all zeros past its
    // first bytes, as pattern() leaves it.
    const QByteArray stored = pattern(20, ProgBank, 'P').left(300000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(putStoreFile("vaz8_program_banks.dat", stored));
        DLS::Load_VAZ8_data(held);
        ASSERT_TRUE(held[0].held());
        c.change(ProgramSession::current());
        ASSERT_TRUE(DLS::Save_VAZ8_data(held));
        const QByteArray now = storeFileBytes("vaz8_program_banks.dat");
        EXPECT_EQ(now != stored, c.written);
        if (c.written)
            EXPECT_EQ(now, DLS::collectPrograms());
        EXPECT_EQ(held[0].held(), !c.written);
    }
}
