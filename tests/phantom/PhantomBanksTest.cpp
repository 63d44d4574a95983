/*
 * Exercises the handling of whole phantom banks: removing and naming them, saving and loading
 * collections, importing and exporting bank files, and dumping a bank to the editor's program
 * banks. A test starts from the fixture's two tagged banks with bank 0 shown, scripts the dialog
 * answers and paths, calls the store and compares its bytes with taggedBank or taggedImage. uCount
 * is the index of the last bank, not the number of banks, so two banks give 1 and an empty store
 * gives -1. Tables run against one store, so the order of their rows can matter.
 */
#include "PhantomFixture.h"
#include "common/BankEdits.h"

#include <QFile>

#include "common/DamagedInput.h"
#include "common/UnwritablePath.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexSession.h"
#include "sysex/ZZZZZ.h"

namespace
{
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates an existing file, which matters where a table writes in.syx again for each
// row: a shorter content must not keep the tail of a longer one.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
} // namespace

using PhantomBanks = PhantomFixture;

TEST_F(PhantomBanks, RemovingABankSelectsTheOneThatTookItsPlaceOrTheFirst)
{
    store->add_Bank(taggedBank(2), QStringLiteral("Bank C"));
    // Both rows remove index 1. With banks A, B and C the first removal moves C from 2 to 1, so
    // the selection stays at 1 and shows B2. C is then the last bank, and its removal sends the
    // selection back to 0.
    struct Case {
        qint64 removed;
        qint64 selected;
        const char *shown;
    } cases[] = {{1, 1, "B2 P000"}, {1, 0, "B0 P000"}};
    for (const Case &c : cases) {
        store->selectBank(c.removed);
        store->menu_EditClearBank();
        EXPECT_EQ(store->phan_BANK, c.selected);
        EXPECT_EQ(nameAt(0), c.shown);
    }
    EXPECT_EQ(store->uCount, 0);
    EXPECT_EQ(store->BANK_NAME[0], "Bank A");
    store->menu_EditClearBank();
    EXPECT_EQ(store->uCount, -1);
    EXPECT_EQ(store->phan_BANK, -1);
    store->menu_EditAddIntializedbank();
    EXPECT_EQ(store->BANK_NAME[0], "INITIAL PROGRAMS");
    EXPECT_EQ(store->phan_BANK, 0);

    // The factory view removes nothing.
    store->ACTIVE = false;
    store->menu_EditClearBank();
    EXPECT_EQ(store->uCount, 0);
}

TEST_F(PhantomBanks, ANewCollectionLetsTheBanksGoOnlyAfterNoOrASuccessfulSave)
{
    // The rows that keep the banks come first, because they expect Bank A at index 0 and a
    // replacing row leaves INITIAL PROGRAMS there. An empty path stands for a cancelled save
    // dialog.
    struct Case {
        const char *what;
        int answer;
        QString path;
        bool replaced;
        bool saved;
    } cases[] = {
        {"Cancel", Dialogs::Cancel, QString(), false, false},
        {"Yes, then a cancelled save", Dialogs::OK, QString(), false, false},
        {"Yes, then a failed save", Dialogs::OK, unwritablePath(dir), false, false},
        {"Yes, then a save", Dialogs::OK, dir.filePath("kept.vaz8_bankcol"), true, true},
        {"No", Dialogs::NO, QString(), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A replacing row leaves a single bank, uCount 0. Adding taggedBank(1) at index 1 gives
        // the next row two banks again, so that 1 or 0 afterwards tells keeping from replacing.
        while (store->uCount < 1)
            store->add_Bank(taggedBank(int(store->uCount) + 1), QStringLiteral("Again"));
        chooseAnswer = c.answer;
        savePath = c.path;
        store->menu_EditNewCollection();
        EXPECT_EQ(store->uCount, c.replaced ? 0 : 1);
        EXPECT_EQ(store->BANK_NAME[0], c.replaced ? "INITIAL PROGRAMS" : "Bank A");
        if (c.saved) {
            PhantomClass again;
            ASSERT_TRUE(again.PreLoad_PHANTOM(c.path));
            EXPECT_EQ(again.uCount, 1);
            EXPECT_EQ(again.export_Str(1), taggedBank(1));
        }
    }
}

TEST_F(PhantomBanks, ACollectionFileReplacesTheBanksAndARefusedOneIsReported)
{
    // A collection that cannot be written says which file and why.
    savePath = unwritablePath(dir);
    EXPECT_FALSE(store->File_Save_Set());
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("The file could not be saved. \"" + savePath)) << told[0].toStdString();
    EXPECT_TRUE(told[0].endsWith(": Not a directory.")) << told[0].toStdString();
    told.clear();

    // Two banks are saved and one is then removed, so the store differs from the file. Loading
    // must bring uCount from 0 back to 1; if the file's banks were appended to the remaining one,
    // it would be 2.
    savePath = dir.filePath("two.vaz8_bankcol");
    ASSERT_TRUE(store->File_Save_Set());
    store->menu_EditClearBank();
    ASSERT_EQ(store->uCount, 0);

    openPath = dir.filePath("broken.vaz8_bankcol");
    ASSERT_TRUE(writeFile(openPath, QByteArray(70000, 'x')));
    store->menu_FileLoadBankCollectionFile();
    EXPECT_EQ(store->uCount, 0);
    EXPECT_EQ(told, QStringList{"broken.vaz8_bankcol could not be read: it holds no bank collection."});

    openPath = savePath;
    store->menu_FileLoadBankCollectionFile();
    EXPECT_EQ(store->uCount, 1);
    EXPECT_EQ(store->BANK_NAME[1], "Bank B");
    EXPECT_EQ(store->export_Str(1), taggedBank(1));
}

TEST_F(PhantomBanks, TopOffspringFillsBanksOf128AndTheLastWithInitialPrograms)
{
    VAV_Program initial;
    initial.INITIALIZE();
    struct Case {
        qint64 entries;
        int banks;
    } cases[] = {{0, 1}, {128, 1}, {129, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entries);
        ProgramSession::current().TopKidsCount = c.entries;
        for (qint64 k = 0; k < c.entries; ++k) {
            auto kid = std::make_shared<VAV_Program>();
            // The tag is the slot where the entry should land: entry 128 carries slot 0 and is
            // expected at the start of the second bank.
            kid->SetData(taggedImage(5, int(k % 128)));
            ProgramSession::current().TopKids[size_t(k)] = kid;
        }
        const qint64 before = store->uCount;
        store->menu_LoadFromGeneticsTopOffSpring();
        ASSERT_EQ(store->uCount, before + c.banks);
        EXPECT_EQ(store->BANK_NAME[size_t(before + 1)], "Top Offspring 1");
        const QByteArray last = store->export_Str(store->uCount);
        // Entries in the last bank added: 0 - 0 = 0, 128 - 0 = 128 and 129 - 128 = 1. Slots below
        // this number hold offspring and the others the initial program, so with 129 entries slot
        // 0 is tagged and slot 127 is initial.
        const qint64 inLast = c.entries - 128 * (c.banks - 1);
        for (int slot : {0, 127}) {
            const QByteArray image = last.mid(slot * 512, 512);
            EXPECT_EQ(image, slot < inLast ? taggedImage(5, slot % 128) : initial.Data) << slot;
        }
    }
    EXPECT_EQ(store->BANK_NAME[size_t(store->uCount)], "Top Offspring 2");
}

// The editor's bank follows the transmission, group by group: nothing of it
// changes at the question or when the window opens, and a transmission
// stopped after two groups leaves the first 16 slots changed, the rest as
// they were.
TEST_F(PhantomBanks, DumpToBankAsksFirstAndTheEditorsBankTakesEachGroupAsItLeaves)
{
    // Slots 5 and 16 lie on either side of the limit tested below: a group carries 8 programs, so
    // two groups cover slots 0 to 15 and slot 16 is the first that must stay as it was.
    const QByteArray before = ProgramSession::current().programBanks()[3][5]->Data;
    const QByteArray later = ProgramSession::current().programBanks()[3][16]->Data;
    store->selectBank(1);
    confirmAnswer = false;
    EXPECT_FALSE(store->menu_MIDIDumpBanktoBank(3));
    EXPECT_EQ(asked, QStringList{"This will replace Bank " + Declaration_Module::BankProgName(3) +
                                 ". Are you sure?"});
    EXPECT_EQ(ProgramSession::current().programBanks()[3][5]->Data, before);
    EXPECT_EQ(groupsShown, 0);

    confirmAnswer = true;
    EXPECT_TRUE(store->menu_MIDIDumpBanktoBank(3));
    EXPECT_EQ(groupsShown, 1);
    EXPECT_EQ(ProgramSession::current().programBanks()[3][5]->Data, before);
    ASSERT_TRUE(SysexSession::current().SysexC);
    // The dump command prepares the collection and calls the window hook, which only counts here,
    // so the test sends the groups itself. Each Send_Write_Group sends one message and also
    // updates the editor's bank.
    const SysexClass groups = *SysexSession::current().SysexC;
    ASSERT_EQ(groups.Count, 16);
    for (int g = 0; g < 2; ++g)
        ASSERT_TRUE(ZZZZZ::Send_Write_Group(groups, g));
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(ProgramSession::current().programBanks()[3][5]->Data, taggedImage(1, 5));
    EXPECT_EQ(ProgramSession::current().programBanks()[3][15]->Data, taggedImage(1, 15));
    EXPECT_EQ(ProgramSession::current().programBanks()[3][16]->Data, later);
    // The editor's bank holds copies, not the shown programs themselves.
    EXPECT_NE(ProgramSession::current().programBanks()[3][5], store->PHAN_P[5].get());

    // In the factory view the shown factory bank is dumped.
    store->ACTIVE = false;
    // Clearing ACTIVE does not reload the rows, so a factory bank is put into view before the
    // dump. The groups are then read from the session again, because the earlier copy belongs to
    // the first dump.
    store->Change_FactoryList(0);
    EXPECT_TRUE(store->menu_MIDIDumpBanktoBank(2));
    for (int g = 0; g < 16; ++g)
        ASSERT_TRUE(ZZZZZ::Send_Write_Group(*SysexSession::current().SysexC, g));
    EXPECT_EQ(ProgramSession::current().programBanks()[2][0]->Data, store->PHAN_P[0]->Data);
    EXPECT_EQ(ProgramSession::current().programBanks()[2][127]->Data, store->PHAN_P[127]->Data);
}

TEST_F(PhantomBanks, ExportedBanksImportAgainAndOtherFilesAreRefusedWithAReason)
{
    store->selectBank(1);
    savePath = dir.filePath("Pads (USER).syx");
    // The argument is the bank number written into the dumps, not the bank to export: the shown
    // bank 1 goes out addressed to bank 5. The file is 128 dumps of 599 bytes, 76672 in all, with
    // the bank at offset 4 and the slot at offset 5 of a dump.
    ASSERT_TRUE(store->menu_ExportBank(5));
    const QByteArray file = readFile(savePath);
    ASSERT_EQ(file.size(), 76672);
    for (int k : {0, 127}) {
        const QByteArray piece = file.mid(k * 599, 599);
        EXPECT_EQ(quint8(piece[4]), 5);
        EXPECT_EQ(quint8(piece[5]), k);
    }

    // Two shapes are accepted: a raw bank of 128 x 512 = 65536 bytes, or 76672 bytes of dumps. The
    // size must match exactly, even when the extra byte is F7, the SysEx end byte. The rows that
    // replace one byte keep the right size and touch a dump other than the first, so looking at
    // the start of the file is not enough to refuse them.
    struct Case {
        const char *what;
        QByteArray bytes;
        bool added;
    } cases[] = {
        {"the exported dumps", file, true},
        {"a raw bank", taggedBank(4), true},
        {"one byte short of a raw bank", taggedBank(4).left(65535), false},
        {"one byte over a raw bank", taggedBank(4) + 'x', false},
        {"one byte short of the dumps", file.left(76671), false},
        {"one byte over the dumps", file + '\xF7', false},
        {"76672 bytes that are no dumps", QByteArray(76672, 'x'), false},
        {"a dump of another command", QByteArray(file).replace(599 * 7 + 3, 1, "\x07"), false},
        {"a dump without its end", QByteArray(file).replace(599 * 9 + 598, 1, "\x01"), false},
        // A data byte of 80 or more anywhere from the second byte of a dump
        // to the one before its end.
        {"a top bit in a dump's header", QByteArray(file).replace(599 * 127 + 4, 1, "\x85"), false},
        {"a top bit amid a dump's data", QByteArray(file).replace(599 * 5 + 100, 1, "\xC0"), false},
        {"a top bit in a dump's last data byte", QByteArray(file).replace(599 * 3 + 597, 1, "\x80"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        openPath = dir.filePath("in.syx");
        ASSERT_TRUE(writeFile(openPath, c.bytes));
        const qint64 before = store->uCount;
        store->menu_LoadBankFromFromFile();
        EXPECT_EQ(store->uCount, before + (c.added ? 1 : 0));
        EXPECT_EQ(told.isEmpty(), c.added);
        if (c.added) {
            EXPECT_EQ(store->BANK_NAME[size_t(store->uCount)], "in.syx");
            // A raw bank comes back as it was written. The dumps were made from bank 1 and must
            // unpack to its images, although they are addressed to bank 5.
            EXPECT_EQ(store->export_Str(store->uCount), c.bytes.size() == 65536 ? c.bytes : taggedBank(1));
        } else {
            EXPECT_EQ(told, QStringList{"in.syx could not be read: it holds no program bank."});
        }
    }

    // A failed export says so; a bank never shown cannot be exported.
    told.clear();
    savePath = unwritablePath(dir);
    EXPECT_FALSE(store->menu_ExportBank(0));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("The file could not be saved. \"" + savePath)) << told[0].toStdString();
    told.clear();
    PhantomClass fresh;
    EXPECT_FALSE(fresh.menu_ExportBank(0));
    EXPECT_EQ(told, QStringList{"Program Bank not complete!"});
}

// A bank file that opens but cannot be read, and a bank or collection file
// larger than any file of the editor's, are told as such and change nothing.
TEST_F(PhantomBanks, FilesThatCannotBeReadWholeAreToldAsSuchAndChangeNothing)
{
    const QString huge = dir.filePath("huge.syx");
    ASSERT_TRUE(makeTooLargeFile(huge));
    const QString bankTooLarge = tooLargeFileText(PhantomClass::LargestBankFile);
    // A full collection is the largest file the editor reads.
    const QString collectionTooLarge = tooLargeFileText();
    // The member pointer lets one table drive both loaders. The same huge file goes to each, but
    // the bank loader reports it against LargestBankFile and the collection loader against the
    // default limit.
    struct Case {
        const char *what;
        QString path;
        void (PhantomClass::*load)();
        QString told;
    } cases[] = {
        // Opens, and every read of it fails.
        {"a bank, a read error", "/proc/self/mem", &PhantomClass::menu_LoadBankFromFromFile,
         "The file could not be read."},
        {"a bank, too large", huge, &PhantomClass::menu_LoadBankFromFromFile, bankTooLarge},
        {"a collection, too large", huge, &PhantomClass::menu_FileLoadBankCollectionFile, collectionTooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        openPath = c.path;
        const qint64 before = store->uCount;
        const QByteArray bank = store->export_Str(before);
        ((*store).*c.load)();
        EXPECT_EQ(told, QStringList{c.told});
        EXPECT_EQ(store->uCount, before);
        EXPECT_EQ(store->export_Str(before), bank);
    }
}

TEST_F(PhantomBanks, BankNamesAndTheFactoryView)
{
    store->selectBank(1);
    store->EXE_renamePhantomBank(1, QStringLiteral("Line\rbreak\nhere"));
    EXPECT_EQ(store->BANK_NAME[1], "Line break here");
    store->ACTIVE = false;
    store->EXE_renamePhantomBank(1, QStringLiteral("Ignored"));
    EXPECT_EQ(store->BANK_NAME[1], "Line break here");

    // A factory bank past the data's end shows initial programs; no stored
    // bank changes while a factory bank is shown.
    VAV_Program initial;
    initial.INITIALIZE();
    store->Change_FactoryList(5000);
    EXPECT_EQ(store->PHAN_P[0]->Data, initial.Data);
    EXPECT_EQ(store->PHAN_P[127]->Data, initial.Data);
    EXPECT_EQ(store->get_Selected(), (QList<qint64>{0}));
    EXPECT_EQ(store->export_Str(1), taggedBank(1));

    // Adding to a full store is refused with a reason; the banks stay.
    store->ACTIVE = true;
    // uCount + 1 is the number of banks, so the loop ends with MaxBanks banks and the last index
    // at MaxBanks - 1, which the refused add must leave alone.
    while (store->uCount + 1 < PhantomClass::MaxBanks)
        store->add_Bank(taggedBank(3), QStringLiteral("Filler"));
    told.clear();
    EXPECT_FALSE(store->add_Bank(taggedBank(3), QStringLiteral("One too many")));
    EXPECT_EQ(store->uCount, PhantomClass::MaxBanks - 1);
    EXPECT_EQ(told.size(), 1);
}
