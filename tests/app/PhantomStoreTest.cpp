#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>

#include <optional>
#include <sys/stat.h>

#include "base/AtomicFile.h"
#include "base/Dialogs.h"
#include "base/PrefStore_Module.h"
#include "model/ModelEvents.h"
#include "model/VAV_Program.h"
#include "phantom/PhantomClass.h"

namespace
{
struct PhantomStoreTest : ::testing::Test {
    QTemporaryDir root;
    // The preferences folder of the test's own while the test lives.
    std::optional<PrefStore_Module::PreferencesRoot> ownPreferences;
    QStringList asked;
    bool answer = false;
    void SetUp() override
    {
        ownPreferences.emplace(root.path());
        const auto ask = [this](const QString &text) {
            asked << text;
            return answer;
        };
        Dialogs::hooks().confirm = ask;
        Dialogs::hooks().confirmDefaultNo = ask;
    }
    static QByteArray fileBytes(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};
} // namespace

TEST_F(PhantomStoreTest, MakingAStoreReadsNoFile)
{
    ASSERT_TRUE(
        AtomicFile::write(PhantomClass::Path_PhantomData(), QByteArray(65536, 'p') + "endofbanksPads\r\n"));
    PhantomClass store;
    EXPECT_EQ(store.uCount, -1);
}

TEST_F(PhantomStoreTest, NoFileGivesOneInitialBankAndTheBanksSurviveASaveAndLoad)
{
    auto store = PhantomClass::Open_Store();
    ASSERT_EQ(store->uCount, 0);
    EXPECT_EQ(store->BANK_NAME[0], "INITIAL PROGRAMS");
    EXPECT_EQ(store->export_Str(0).size(), 65536);
    store->add_Bank(QByteArray(65536, '\x7f'), "Pads");
    store->add_Bank(QByteArray(65536, 'x'), "ab");
    store->add_Bank(QByteArray(100, 'x'), "refused");
    EXPECT_EQ(store->uCount, 2);
    EXPECT_EQ(store->BANK_NAME[2], "3");
    ASSERT_TRUE(store->PreSave_PHANTOM(PhantomClass::Path_PhantomData()));

    auto again = PhantomClass::Open_Store();
    EXPECT_EQ(again->uCount, 2);
    EXPECT_EQ(again->BANK_NAME[1], "Pads");
    EXPECT_EQ(again->export_Str(1), QByteArray(65536, '\x7f'));
}

namespace
{
// The file's place on the disk: a save puts a new file there, so a changed
// number tells that the file was written.
quint64 inodeOf(const QString &path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}
} // namespace

// A store file that does not read whole, as a save cut short or a damaged
// disk leaves it: the whole banks before the damage are kept and the user
// hears once what is missing. Written back unchanged at quit it would lose
// the rest, so it stays until the banks change or the user agrees.
TEST_F(PhantomStoreTest, AFileThatDidNotReadWholeKeepsItsWholeBanksAndIsNotWrittenOverUnchanged)
{
    const QByteArray named = "endofbanksA\r\nB\r\nC\r\nD\r\nE\r\n";
    struct Case {
        const char *what;
        QByteArray file;
        QList<QByteArray> banks;
        QString told;
    } cases[] = {
        {"five banks cut after three and a part",
         QByteArray(65536, 'a') + QByteArray(65536, 'b') + QByteArray(65536, 'c') + QByteArray(300, 'd'),
         {QByteArray(65536, 'a'), QByteArray(65536, 'b'), QByteArray(65536, 'c')},
         "The phantom banks file \"za8phantombanks.dat\" could not be read whole: 3 whole banks were read; "
         "what followed is missing."},
        {"no tag at all",
         QByteArray(70000, 'x'),
         {QByteArray(65536, 'x')},
         "The phantom banks file \"za8phantombanks.dat\" could not be read whole: 1 whole bank was read; "
         "what followed is missing."},
        {"shorter than a bank",
         QByteArray(100, 'x') + named,
         {},
         "The phantom banks file \"za8phantombanks.dat\" could not be read whole: it holds no whole bank. "
         "One bank of initial programs was put in its place."},
        {"empty",
         QByteArray(),
         {},
         "The phantom banks file \"za8phantombanks.dat\" could not be read whole: it holds no whole bank. "
         "One bank of initial programs was put in its place."},
    };
    const QString path = PhantomClass::Path_PhantomData();
    for (const Case &c : cases) {
        for (const bool agree : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (agree ? ", replace agreed" : ", kept"));
            QFile::remove(path);
            ASSERT_TRUE(QDir().mkpath(PrefStore_Module::PREFER_FOLDER()));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.file);
            file.close();
            asked.clear();
            answer = agree;

            auto store = PhantomClass::Open_Store();
            if (c.banks.isEmpty()) {
                ASSERT_EQ(store->uCount, 0);
                EXPECT_EQ(store->BANK_NAME[0], "INITIAL PROGRAMS");
            } else {
                ASSERT_EQ(store->uCount, c.banks.size() - 1);
                for (qint64 b = 0; b <= store->uCount; ++b) {
                    EXPECT_EQ(store->export_Str(b), c.banks[b]);
                    EXPECT_EQ(store->BANK_NAME[size_t(b)], QStringLiteral("BANK %1").arg(b + 1));
                }
            }
            EXPECT_TRUE(asked.isEmpty()); // asked once the start-up has returned
            QCoreApplication::processEvents();
            ASSERT_EQ(asked.size(), 1);
            EXPECT_TRUE(asked[0].startsWith(c.told)) << asked[0].toStdString();

            // The quit.
            ASSERT_TRUE(store->PreSave_PHANTOM(path));
            EXPECT_EQ(fileBytes(path) == c.file, !agree);
            // A change is the user's own: the next save writes it.
            store->BANK_NAME[0] = "Renamed";
            ASSERT_TRUE(store->PreSave_PHANTOM(path));
            auto again = PhantomClass::Open_Store();
            EXPECT_EQ(again->BANK_NAME[0], "Renamed");
            EXPECT_EQ(again->uCount, store->uCount);
            EXPECT_EQ(again->export_Str(0), store->export_Str(0));
            QCoreApplication::processEvents();
            EXPECT_EQ(asked.size(), 1);
        }
    }
    // A file that reads whole opens without a word.
    asked.clear();
    auto whole = PhantomClass::Open_Store();
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty());
}

// A store file read by its first end tag is told as what it is: bytes put
// in among the banks, or taken out of them (its names count the bank cut
// short), shift every bank after them, wherever they were, so no count of
// banks is said to be read whole; names of another count than the banks are
// told as what they may be, and where there are more names than banks only
// a name the names give the bank counted from the first and from the last
// alike is taken: the others are named by their numbers, none one bank off.
// Agreed to, the store is written with every bank at the place the file
// held it: what was shifted stays as it was, and only the bytes past the
// last whole bank are gone, as the text says.
TEST_F(PhantomStoreTest, AFileNotLaidOutAsWrittenIsToldWhatWasRead)
{
    const QByteArray banks = QByteArray(65536, 'a') + QByteArray(65536, 'b') + QByteArray(65536, 'c');
    const QByteArray names = "endofbanksA\r\nB\r\nC\r\n";
    const QString whole = "The phantom banks file \"za8phantombanks.dat\" could not be read whole: ";
    const auto putIn = [&whole](const char *more, const char *left) {
        return whole + "it holds " + more +
               " more than its 3 banks take before their end tag: bytes were put in among them, or taken out "
               "of a bank after them. Its banks were read from its start; every bank after the place the "
               "bytes were put in or taken out is shifted by them, and nothing in the file tells which; " +
               left + " left out.";
    };
    struct Case {
        const char *what;
        QByteArray file;
        QString told;
        qint64 uCount;
        QStringList named;
        // What the store writes once the user agreed.
        QByteArray written;
    } cases[] = {
        {"a byte put into the second bank",
         banks.left(70000) + 'X' + banks.mid(70000) + names,
         putIn("1 byte", "the byte before the end tag was"),
         2,
         {"A", "B", "C"},
         banks.left(70000) + 'X' + banks.mid(70000, banks.size() - 70000 - 1) + names},
        {"three bytes left over after the banks",
         banks + "xyz" + names,
         putIn("3 bytes", "the 3 bytes before the end tag were"),
         2,
         {"A", "B", "C"},
         banks + names},
        {"a byte taken out of the second bank",
         banks.left(70000) + banks.mid(70001) + names,
         whole + "its end tag stands 1 byte short of its 3 banks, as its names count them: bytes were taken "
                 "out among them. Its banks were read from its start; every bank after the place the bytes "
                 "were taken out is shifted by them, and nothing in the file tells which; the 65535 bytes "
                 "before the end tag were left out, the rest of its last bank.",
         1,
         {"A", "B"},
         banks.left(70000) + banks.mid(70001, 2 * 65536 - 70000) + "endofbanksA\r\nB\r\n"},
        {"a name too few",
         banks + "endofbanksA\r\nB\r\n",
         whole +
             "its 3 banks were read whole, but it names 2 banks where it holds 3: the names were given to "
             "its banks in order from the first, and a bank it does not name keeps the name it had. Should "
             "a name have been left out among them, each name after that place went to the bank before "
             "its own.",
         2,
         {"A", "B"},
         banks + "endofbanksA\r\nB\r\n\r\n"},
        {"a name doubled",
         banks + "endofbanksA\r\nB\r\nB\r\nC\r\n",
         whole +
             "its 3 banks were read whole, but it names 4 banks where it holds 3: a name was put in at a "
             "place nothing in it tells, and every name after that place would go to another bank. 1 bank "
             "took its name from the file, where the names counted from the first and from the last "
             "agree; the other 2 are named by their numbers.",
         2,
         {"BANK 1", "B", "BANK 3"},
         banks + "endofbanksBANK 1\r\nB\r\nBANK 3\r\n"},
        {"bytes after the last name",
         banks + names + "xy",
         whole +
             "its banks' names are not laid out as the editor writes them (a line end of another kind, or "
             "bytes after the last name). Its 3 banks were read whole, and their names in order.",
         2,
         {"A", "B", "C"},
         banks + names},
    };
    const QString path = PhantomClass::Path_PhantomData();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(AtomicFile::write(path, c.file));
        asked.clear();
        answer = true;
        auto store = PhantomClass::Open_Store();
        QCoreApplication::processEvents();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].left(c.told.size()).toStdString(), c.told.toStdString());
        ASSERT_EQ(store->uCount, c.uCount);
        for (int b = 0; b < c.named.size(); ++b)
            EXPECT_EQ(store->BANK_NAME[size_t(b)], c.named[b]) << b;
        ASSERT_TRUE(store->PreSave_PHANTOM(path));
        EXPECT_TRUE(fileBytes(path) == c.written);
    }
}

// A file larger than any store is not looked through (mapped, every byte
// of it would be touched): it is held and named, nothing of it is taken,
// and the quit leaves it as it is.
TEST_F(PhantomStoreTest, AFileLargerThanAnyStoreIsHeldWithoutBeingRead)
{
    const QString path = PhantomClass::Path_PhantomData();
    ASSERT_TRUE(AtomicFile::write(path, QByteArray(65536, 'a') + "endofbanksA\r\n"));
    // Sparse: the disk holds a bank and its name, the file is 200 MB.
    ASSERT_TRUE(QFile(path).resize(200 * 1000 * 1000));
    auto store = PhantomClass::Open_Store();
    ASSERT_EQ(store->uCount, 0);
    EXPECT_EQ(store->BANK_NAME[0], "INITIAL PROGRAMS");
    QCoreApplication::processEvents();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(
        "The phantom banks file \"za8phantombanks.dat\" could not be read: it is 190.7 MiB, and the editor "
        "reads no such file larger than 128 MiB. One bank of initial programs was put in its place."))
        << asked[0].toStdString();
    ASSERT_TRUE(store->PreSave_PHANTOM(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), 200 * 1000 * 1000);
    EXPECT_EQ(file.read(65536 + 13), QByteArray(65536, 'a') + "endofbanksA\r\n");
}

// The store is written at quit only when it differs from the file it was
// read from or last written to: a full store is 65 MB.
TEST_F(PhantomStoreTest, TheStoreIsWrittenOnlyWhenItChanged)
{
    const QString path = PhantomClass::Path_PhantomData();
    const QByteArray original = QByteArray(65536, 'a') + QByteArray(65536, 'b') + QByteArray(65536, 'c') +
                                "endofbanksA\r\nB\r\nC\r\n";
    struct Case {
        const char *what;
        std::function<void(PhantomClass &)> change;
        bool written;
    } cases[] = {
        {"nothing changed", [](PhantomClass &) {}, false},
        {"banks only read",
         [](PhantomClass &s) {
             EXPECT_EQ(s.export_Str(1).size(), 65536);
             s.selectBank(2);
         },
         false},
        {"a bank renamed", [](PhantomClass &s) { s.BANK_NAME[1] = "Other"; }, true},
        {"a program changed in a bank not read before",
         [](PhantomClass &s) { s.set_prgData(2, 5, QByteArray(512, 'z')); }, true},
        {"a byte of a read bank changed",
         [](PhantomClass &s) {
             s.export_Str(0);
             s.export_Mem(0)[7] = 'q';
         },
         true},
        {"changed and changed back",
         [](PhantomClass &s) {
             s.set_prgData(0, 0, QByteArray(512, 'z'));
             s.set_prgData(0, 0, QByteArray(512, 'a'));
         },
         false},
        {"a bank added", [](PhantomClass &s) { s.add_Bank(QByteArray(65536, 'n'), "New"); }, true},
        {"a bank removed",
         [](PhantomClass &s) {
             s.phan_BANK = 0;
             s.menu_EditClearBank();
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(AtomicFile::write(path, original));
        auto store = PhantomClass::Open_Store();
        ASSERT_EQ(store->uCount, 2);
        c.change(*store);
        const quint64 before = inodeOf(path);
        ASSERT_TRUE(store->PreSave_PHANTOM(path));
        EXPECT_EQ(inodeOf(path) != before, c.written);
        // Written or not, the file holds the store as it stands, and a
        // second save with nothing changed in between writes nothing.
        auto again = PhantomClass::Open_Store();
        ASSERT_EQ(again->uCount, store->uCount);
        for (qint64 b = 0; b <= store->uCount; ++b) {
            EXPECT_EQ(again->export_Str(b), store->export_Str(b)) << b;
            EXPECT_EQ(again->BANK_NAME[size_t(b)], store->BANK_NAME[size_t(b)]) << b;
        }
        const quint64 written = inodeOf(path);
        ASSERT_TRUE(store->PreSave_PHANTOM(path));
        EXPECT_EQ(inodeOf(path), written);
    }
    // Saved elsewhere too, the store's own file still holds the banks: the
    // quit leaves it; a change is written there.
    ASSERT_TRUE(AtomicFile::write(path, original));
    auto store = PhantomClass::Open_Store();
    ASSERT_TRUE(store->PreSave_PHANTOM(root.filePath("copy.dat")));
    EXPECT_EQ(fileBytes(root.filePath("copy.dat")), original);
    const quint64 before = inodeOf(path);
    ASSERT_TRUE(store->PreSave_PHANTOM(path));
    EXPECT_EQ(inodeOf(path), before);
    EXPECT_EQ(fileBytes(path), original);
    store->BANK_NAME[0] = QStringLiteral("Renamed");
    ASSERT_TRUE(store->PreSave_PHANTOM(path));
    EXPECT_NE(inodeOf(path), before);
}

TEST_F(PhantomStoreTest, MalformedFilesAreRefusedAndLeaveTheStoreAlone)
{
    auto store = PhantomClass::Open_Store();
    store->add_Bank(QByteArray(65536, 'm'), "Mine");
    const QString path = root.filePath("bad.dat");
    const QByteArray cases[] = {QByteArray(100, 'x'), QByteArray(70000, 'x'),
                                QByteArray(1000, 'x') + "endofbanks" + QByteArray(70000, 'x')};
    for (const QByteArray &content : cases) {
        ASSERT_TRUE(AtomicFile::write(path, content));
        EXPECT_FALSE(store->PreLoad_PHANTOM(path));
        EXPECT_EQ(store->uCount, 1);
        EXPECT_EQ(store->BANK_NAME[1], "Mine");
        EXPECT_EQ(store->export_Str(1), QByteArray(65536, 'm'));
    }
    EXPECT_FALSE(store->PreLoad_PHANTOM(root.filePath("missing.dat")));
    EXPECT_EQ(store->uCount, 1);
}

TEST_F(PhantomStoreTest, NamesAreTakenAsTheFileGivesThem)
{
    const QByteArray bank(65536, 'p');
    struct Case {
        const char *what;
        QByteArray file;
        qint64 uCount;
        QStringList names;
    };
    const Case cases[] = {
        {"an empty name reads as the bank's number",
         bank + bank + bank + "endofbanksA\r\nB\r\n\r\n",
         2,
         {"A", "B", "BANK 3"}},
        {"a bank the file does not name keeps its name", bank + bank + "endofbanksA\r\n", 1, {"A", "old 2"}},
        {"bytes after the last CR are not a name", bank + "endofbanksA\r\ntail", 0, {"A", "old 2"}},
        {"bytes before the tag short of a bank are dropped, with their name",
         bank + bank.left(100) + "endofbanksA\r\nB\r\n",
         0,
         {"A", "old 2"}},
        {"names are UTF-8", bank + "endofbanksGerät Ü\r\n", 0, {"Gerät Ü"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PhantomClass store;
        store.BANK_NAME[0] = "old 1";
        store.BANK_NAME[1] = "old 2";
        ASSERT_EQ(store.load(c.file), FormatError::None);
        EXPECT_EQ(store.uCount, c.uCount);
        for (int i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(store.BANK_NAME[size_t(i)], c.names[i]);
        EXPECT_EQ(store.export_Str(0), bank);
    }
}

TEST_F(PhantomStoreTest, AStoreWithoutBanksIsWrittenSoRemovedBanksDoNotComeBack)
{
    ASSERT_TRUE(
        AtomicFile::write(PhantomClass::Path_PhantomData(), QByteArray(65536, 'p') + "endofbanksOld\r\n"));
    PhantomClass empty;
    EXPECT_TRUE(empty.PreSave_PHANTOM(PhantomClass::Path_PhantomData()));
    EXPECT_EQ(fileBytes(PhantomClass::Path_PhantomData()), "endofbanks");
    auto again = PhantomClass::Open_Store();
    ASSERT_EQ(again->uCount, 0);
    EXPECT_EQ(again->BANK_NAME[0], "INITIAL PROGRAMS");
}

TEST_F(PhantomStoreTest, ProgramBytesHoldingTheEndTagCutNothingShort)
{
    // The tag's bytes where a program name stands and at the very start of
    // the second bank, the one place a first-tag reader takes for the end.
    QByteArray first(65536, 'a'), second(65536, 'b');
    first.replace(102, 10, "endofbanks");
    second.replace(0, 10, "endofbanks");
    PhantomClass store;
    store.add_Bank(first, "First");
    store.add_Bank(second, "Second");
    store.add_Bank(QByteArray(65536, 'c'), "Third");
    ASSERT_TRUE(store.PreSave_PHANTOM(PhantomClass::Path_PhantomData()));

    auto again = PhantomClass::Open_Store();
    ASSERT_EQ(again->uCount, 2);
    EXPECT_EQ(again->export_Str(0), first);
    EXPECT_EQ(again->export_Str(1), second);
    EXPECT_EQ(again->export_Str(2), QByteArray(65536, 'c'));
    EXPECT_EQ(again->BANK_NAME[2], "Third");
}

TEST_F(PhantomStoreTest, ALineBreakInABankNameShiftsNoOtherName)
{
    PhantomClass store;
    store.add_Bank(QByteArray(65536, 'a'), "One");
    store.add_Bank(QByteArray(65536, 'b'), "One");
    store.BANK_NAME[0] = "Carriage\rreturn";
    store.BANK_NAME[1] = "Line\nfeed";
    ASSERT_TRUE(store.PreSave_PHANTOM(PhantomClass::Path_PhantomData()));
    auto again = PhantomClass::Open_Store();
    ASSERT_EQ(again->uCount, 1);
    EXPECT_EQ(again->BANK_NAME[0], "Carriage return");
    EXPECT_EQ(again->BANK_NAME[1], "Line feed");
}

TEST_F(PhantomStoreTest, AFailedWriteIsReportedAndKeepsThePreviousFile)
{
    const QByteArray before = QByteArray(65536, 'p') + "endofbanksOld\r\n";
    ASSERT_TRUE(AtomicFile::write(PhantomClass::Path_PhantomData(), before));
    PhantomClass store;
    store.add_Bank(QByteArray(65536, 'n'), "New");
    QFile plain(root.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(store.PreSave_PHANTOM(root.filePath("plain/za8phantombanks.dat")));
    EXPECT_EQ(fileBytes(PhantomClass::Path_PhantomData()), before);
}

TEST_F(PhantomStoreTest, AShortBankBesideOthersIsFilledUpSoTheBanksAfterItSurvive)
{
    PhantomClass store;
    ASSERT_EQ(store.load(QByteArray(65535, 's') + "endofbanksShort\r\n"), FormatError::None);
    ASSERT_EQ(store.export_Str(0).size(), 65535);
    store.add_Bank(QByteArray(65536, 'n'), "Next");
    ASSERT_TRUE(store.PreSave_PHANTOM(PhantomClass::Path_PhantomData()));

    auto again = PhantomClass::Open_Store();
    ASSERT_EQ(again->uCount, 1);
    EXPECT_EQ(again->export_Str(0), QByteArray(65535, 's') + '\0');
    EXPECT_EQ(again->export_Str(1), QByteArray(65536, 'n'));
    EXPECT_EQ(again->BANK_NAME[1], "Next");
}

namespace
{
// Bank b: every byte b, so each bank is told from the others.
QByteArray patternBank(int b)
{
    return QByteArray(65536, char(b));
}
} // namespace

TEST_F(PhantomStoreTest, SavingOverTheOpenedFileKeepsEveryBankWhetherUsedOrNot)
{
    const QString path = PhantomClass::Path_PhantomData();
    PhantomClass first;
    for (int b = 1; b <= 4; ++b)
        first.add_Bank(patternBank(b), QStringLiteral("Bank %1").arg(b));
    ASSERT_TRUE(first.PreSave_PHANTOM(path));

    auto store = PhantomClass::Open_Store();
    ASSERT_EQ(store->uCount, 3);
    // Bank 1 used and changed; the others never read before the save.
    store->set_prgData(1, 3, QByteArray(512, 'z'));
    store->add_Bank(patternBank(9), "Added");
    ASSERT_TRUE(store->PreSave_PHANTOM(path));
    QByteArray changed = patternBank(2);
    changed.replace(3 * 512, 512, QByteArray(512, 'z'));
    const QByteArray expected = patternBank(1) + changed + patternBank(3) + patternBank(4) + patternBank(9) +
                                "endofbanksBank 1\r\nBank 2\r\nBank 3\r\nBank 4\r\nAdded\r\n";
    EXPECT_EQ(fileBytes(path), expected);

    // Another save puts a file of its own in its place (a second editor that
    // removed a bank): the store still has its banks, but unchanged since
    // its own save it has nothing newer to put over that file.
    const QByteArray other = patternBank(7) + "endofbanksOther\r\n";
    ASSERT_TRUE(AtomicFile::write(path, other));
    EXPECT_EQ(store->export_Str(0), patternBank(1));
    EXPECT_EQ(store->export_Str(3), patternBank(4));
    ASSERT_TRUE(store->PreSave_PHANTOM(path));
    EXPECT_EQ(fileBytes(path), other);
    // A file that is gone is written anew, banks not used yet included.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(store->PreSave_PHANTOM(path));
    EXPECT_EQ(fileBytes(path), expected);

    // A save that fails loses nothing either.
    auto again = PhantomClass::Open_Store();
    EXPECT_FALSE(again->PreSave_PHANTOM(root.path()));
    EXPECT_EQ(again->uCount, 4);
    for (int b : {0, 2, 3})
        EXPECT_EQ(again->export_Str(b), patternBank(b + 1)) << b;
    ASSERT_TRUE(again->PreSave_PHANTOM(path));
    EXPECT_EQ(fileBytes(path), expected);
}

TEST_F(PhantomStoreTest, AFileCutShortByAnotherProgramNeitherCrashesNorPassesForASave)
{
    const QString path = PhantomClass::Path_PhantomData();
    ASSERT_TRUE(AtomicFile::write(path, patternBank(1) + patternBank(2) + patternBank(3) +
                                            "endofbanksA\r\nB\r\nC\r\n"));
    auto store = PhantomClass::Open_Store();
    ASSERT_EQ(store->uCount, 2);
    EXPECT_EQ(store->export_Str(0), patternBank(1));

    // Cut in place, as a copy over the file by another program does.
    QFile cut(path);
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.resize(65536 + 100));
    cut.close();
    const QByteArray left = fileBytes(path);

    // The bank already read stays; one whose bytes are gone reads as empty.
    EXPECT_EQ(store->export_Str(0), patternBank(1));
    EXPECT_TRUE(store->export_Str(2).isEmpty());
    // The saved file would lack bank 2: the save is refused and the file on
    // disk stays as the other program left it.
    EXPECT_FALSE(store->PreSave_PHANTOM(path));
    EXPECT_EQ(fileBytes(path), left);
}

TEST_F(PhantomStoreTest, ABankTakenOutOutlivesTheStoreAndItsFile)
{
    const QString path = PhantomClass::Path_PhantomData();
    ASSERT_TRUE(AtomicFile::write(path, patternBank(5) + patternBank(6) + "endofbanksA\r\nB\r\n"));
    QByteArray bank, program;
    {
        auto store = PhantomClass::Open_Store();
        bank = store->export_Str(1);
        program = store->get_prgData(0, 127);
        // The bank's own buffer: a byte written into it is read back at once,
        // and the copy taken before stays as it was.
        store->export_Mem(1)[0] = 'w';
        EXPECT_EQ(store->get_prgData(1, 0).at(0), 'w');
    }
    QFile::remove(path);
    EXPECT_EQ(bank, patternBank(6));
    EXPECT_EQ(program, QByteArray(512, char(5)));
}

TEST_F(PhantomStoreTest, TheBankAccessorsStayInsideTheStore)
{
    PhantomClass store;
    ASSERT_EQ(store.load(QByteArray(65535, 's') + "endofbanksShort\r\n"), FormatError::None);
    EXPECT_EQ(store.bankSize(0), 65535);
    EXPECT_TRUE(store.export_Str(1).isEmpty());
    EXPECT_TRUE(store.export_Mem(-1).isEmpty());
    EXPECT_TRUE(store.get_prgData(0, 128).isEmpty());
    // Program 127 of the short bank has no whole place: nothing is written.
    store.set_prgData(0, 127, QByteArray(512, 'x'));
    store.set_prgData(0, 0, QByteArray(100, 'x'));
    store.set_prgData(1, 0, QByteArray(512, 'x'));
    EXPECT_EQ(store.export_Str(0), QByteArray(65535, 's'));
    store.set_prgData(0, 126, QByteArray(600, 'x'));
    EXPECT_EQ(store.get_prgData(0, 126), QByteArray(512, 'x'));
    EXPECT_EQ(store.bankSize(0), 65535);
}

namespace
{
QByteArray namedProgram(const QString &name, qint64 category)
{
    VAV_Program program;
    program.Data = QByteArray(512, '\0');
    program.SetNameA(name);
    program.SetCat(category);
    return program.Data;
}

// Bank 0 of plain bytes; bank 1 whose program p is named "Prog p" in
// category p mod 26.
std::shared_ptr<PhantomClass> storeOfTwoBanks()
{
    auto store = std::make_shared<PhantomClass>();
    QByteArray named;
    for (int p = 0; p < 128; ++p)
        named += namedProgram(QStringLiteral("Prog %1").arg(p), p % 26);
    store->add_Bank(QByteArray(65536, 'a'), "Plain");
    store->add_Bank(named, "Named");
    return store;
}
} // namespace

TEST_F(PhantomStoreTest, TheWorkProgramsAreTheSelectedBanksProgramsAndGoBackOnlyThroughUpdateRow)
{
    auto store = storeOfTwoBanks();
    QSignalSpy changed(&ModelEvents::instance(), &ModelEvents::phantomChanged);
    store->phan_BANK = 1;
    store->phan_PROG = 17;
    store->Select_Bank();
    EXPECT_EQ(changed.size(), 1);
    for (int p : {0, 17, 127})
        EXPECT_EQ(store->PHAN_P[size_t(p)]->Data, store->get_prgData(1, p)) << p;
    EXPECT_EQ(store->PHAN_P[17]->trimName(), "Prog 17");
    EXPECT_EQ(store->phan_PROG, 17);

    // A changed work program leaves the bank as it was until Update_Row.
    const QByteArray before = store->export_Str(1);
    store->PHAN_P[17]->SetNameA("Renamed");
    EXPECT_EQ(store->export_Str(1), before);
    struct Case {
        const char *what;
        qint64 bank, prog, row;
        bool written;
    } cases[] = {
        {"no bank selected", -1, 17, 17, false},
        {"no program selected", 1, -1, 17, false},
        {"a row outside the list", 1, 17, 128, false},
        {"a selection past the last bank", 2, 17, 17, false},
        {"a bank and a program selected", 1, 17, 17, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        changed.clear();
        store->phan_BANK = c.bank;
        store->phan_PROG = c.prog;
        EXPECT_EQ(store->assert_BP(), c.bank >= 0 && c.bank <= 1 && c.prog >= 0);
        store->Update_Row(c.row);
        EXPECT_EQ(changed.size(), c.written ? 1 : 0);
        EXPECT_EQ(store->get_prgData(1, 17) == store->PHAN_P[17]->Data, c.written);
    }
    QByteArray expected = before;
    expected.replace(17 * 512, 512, store->PHAN_P[17]->Data);
    EXPECT_EQ(store->export_Str(1), expected);
    EXPECT_EQ(store->export_Str(0), QByteArray(65536, 'a'));

    // Another bank shown: the work programs follow, the program row stays.
    store->phan_BANK = 0;
    store->Select_Bank();
    EXPECT_EQ(store->PHAN_P[17]->Data, QByteArray(512, 'a'));
    EXPECT_EQ(store->phan_PROG, 17);
}

TEST_F(PhantomStoreTest, AShortBankIsNeverShownAsWorkPrograms)
{
    PhantomClass store;
    ASSERT_EQ(store.load(QByteArray(65535, 's') + "endofbanksShort\r\n"), FormatError::None);
    store.phan_BANK = 0;
    store.Select_Bank();
    EXPECT_TRUE(store.PHAN_P[0]->Data.isEmpty());
    // An empty work program is not written into the bank.
    store.phan_PROG = 0;
    store.Update_Row(0);
    EXPECT_EQ(store.export_Str(0), QByteArray(65535, 's'));
}

TEST_F(PhantomStoreTest, ChangeNameRenamesTheSelectedProgramOnlyWhilePhantomBanksAreShown)
{
    auto store = storeOfTwoBanks();
    QList<qint64> opened;
    // The dialog is opened on the store whose command ran.
    PhantomClass::renameProgram() = [&](PhantomClass &renamed, qint64 program) {
        EXPECT_EQ(&renamed, store.get());
        opened << program;
        renamed.PHAN_P[size_t(program)]->SetNameA("Typed");
    };
    store->phan_BANK = 1;
    store->Select_Bank();
    struct Case {
        const char *what;
        bool active;
        qint64 prog;
        bool renamed;
    } cases[] = {
        {"factory bank shown", false, 5, false},
        {"no program selected", true, -1, false},
        {"program 5 of the phantom bank", true, 5, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        store->ACTIVE = c.active;
        store->phan_PROG = c.prog;
        store->EXE_ChangeName();
        EXPECT_EQ(opened, c.renamed ? QList<qint64>{c.prog} : QList<qint64>{});
    }
    VAV_Program stored;
    stored.Data = store->get_prgData(1, 5);
    EXPECT_EQ(stored.trimName(), "Typed");
    EXPECT_EQ(stored.Cat(), 5);
    PhantomClass::renameProgram() = nullptr;
}
