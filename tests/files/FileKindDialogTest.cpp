/*
 * Drives loading, saving and dropping of files from end to end, with test hooks standing in for
 * the dialogs. A test puts a path in openPath or savePath, calls F_LOAD, F_SAVE or Drop_Prg_File,
 * then looks at the bytes held in FilesSession, the messages in told and the set staged for the
 * banks. The order matters: the path must be set before the call, and takeStaged must run after
 * it, since staged holds nothing new until then. told keeps growing through a test, so tests that
 * make several calls clear it in between where they compare it afresh.
 */
#include "FilesFixture.h"

#include "common/DamagedInput.h"

#include "files/FilesSession.h"
#include "files/Files_Module.h"
#include "files/K7_FileTypes.h"
#include "files/PROG_Lib_Module.h"
#include "files/Seq_Module.h"
#include "library/Pre_Load_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"

#include <QDir>

namespace
{

// Tests compare this with the whole list of messages, so a change in wording, or a second message
// after it, makes them fail.
const QString NoData = QStringLiteral("No VA-Z8 Data found in this file!");

// The file-kind dialogs with every dialog's title, filter and suggested
// name recorded.
struct FileKindDialog : FilesFixture {
    // The open hook has no suggested name to record, so suggested grows with saves only and does
    // not line up with titles once a test also loads.
    QStringList titles, filters, suggested;
    int dialogs = 0;

    void SetUp() override
    {
        // The base must run first: it installs its own saveFile and openFile hooks, and run
        // afterwards it would replace the recording ones set below.
        FilesFixture::SetUp();
        Dialogs::Hooks &h = Dialogs::hooks();
        // Returns whatever savePath holds at the moment of the call, so a test can change the
        // answer between two saves without touching the hook.
        h.saveFile = [this](const QString &title, const QString &filter, const QString &name) {
            ++dialogs;
            titles << title;
            filters << filter;
            suggested << name;
            return savePath;
        };
        h.openFile = [this](const QString &title, const QString &filter) {
            ++dialogs;
            titles << title;
            filters << filter;
            return openPath;
        };
    }

    // The file is closed when f goes out of scope, so its bytes are on disk before the caller uses
    // the path. Writing the same name again replaces the old contents, which several tests use to
    // keep one path for many cases.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // A file that cannot be opened reads as empty, so a comparison with expected bytes fails
    // instead of stopping the test.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(FileKindDialog, ASysexFileOpenedForTheBanksIsStagedUnderItsPath)
{
    openPath = write("bank.syx", programBankFile(2));
    EXPECT_TRUE(Files_Module::F_LOAD(15, QString(), Files_Module::LoadSysexToBanks, 0));
    // Comparing the whole list also proves that exactly one dialog was shown.
    EXPECT_EQ(titles, QStringList{"Load Raw Sysex Data"});
    EXPECT_EQ(filters, QStringList{K7_FileTypes::RawSysex().filter()});
    EXPECT_EQ(FilesSession::current().FILEMANFileName, openPath);
    EXPECT_EQ(*FilesSession::current().FILEMANData, programBankFile(2));
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_EQ(stagedTitle, openPath);
    // Bank 2, slot 5 is enough to show that programs land by their own bank and slot:
    // taggedProgram writes both numbers into the image, so a shifted program would differ.
    ASSERT_TRUE(staged->PRG[2][5]);
    EXPECT_EQ(staged->PRG[2][5]->Data, taggedProgram(2, 5));
    EXPECT_TRUE(told.isEmpty());
}

// Only action 98 loads; a file too short for any loader says so when it was
// meant for the banks, and is only read otherwise.
TEST_F(FileKindDialog, WhatALoadDoesDependsOnTheActionAndTheFileSize)
{
    struct Case {
        const char *what;
        int size;
        qint64 action;
        bool staged;
        bool told;
    } cases[] = {
        {"a nine-byte file for the banks", 9, 98, false, true},
        {"a bank file only read", 128 * 599, 99, false, false},
        {"a bank file read for the updater", 128 * 599, 0, false, false},
        {"a bank file for the banks", 128 * 599, 98, true, false},
    };
    // Sizes are cut from one bank file: 128 dumps of 599 bytes make 76672, and the first case
    // keeps only 9 of them.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        openPath = write("f.syx", programBankFile(1).left(c.size));
        // True in all four cases, the nine-byte file included: the result says that a file was
        // chosen, not that anything was loaded from it.
        EXPECT_TRUE(Files_Module::F_LOAD(15, QString(), c.action, 0));
        ASSERT_TRUE(FilesSession::current().FILEMANData);
        EXPECT_EQ(FilesSession::current().FILEMANData->size(), c.size);
        // takeStaged also empties the session's staged slot, so a set staged in one case cannot be
        // mistaken for the result of the next.
        takeStaged();
        EXPECT_EQ(bool(staged), c.staged);
        EXPECT_EQ(told, c.told ? QStringList{NoData} : QStringList());
    }
}

TEST_F(FileKindDialog, ACancelledLoadLeavesAnEmptyBlockNotThePreviousFile)
{
    openPath = write("f.syx", programBankFile(1));
    // Action 99 only reads, which leaves a filled block in the session for the cancelled load to
    // clear.
    ASSERT_TRUE(Files_Module::F_LOAD(15, QString(), 99, 0));
    // An empty path from the open hook is how a cancelled dialog looks to F_LOAD.
    openPath.clear();
    EXPECT_FALSE(Files_Module::F_LOAD(15, QString(), 98, 0));
    // After a cancel the block exists and is empty; after a failed read there is no block at all.
    // Code using FILEMANData has to handle both.
    ASSERT_TRUE(FilesSession::current().FILEMANData);
    EXPECT_TRUE(FilesSession::current().FILEMANData->isEmpty());
    takeStaged();
    EXPECT_FALSE(staged);
    EXPECT_TRUE(told.isEmpty());
}

TEST_F(FileKindDialog, AnUnreadableFileHoldsNoBlockAndIsNamed)
{
    // A folder gives a path that exists but cannot be read as a file, whatever rights the test
    // runs with.
    QDir(dir.path()).mkdir("folder.syx");
    openPath = dir.filePath("folder.syx");
    EXPECT_TRUE(Files_Module::F_LOAD(15, QString(), 98, 0));
    EXPECT_FALSE(FilesSession::current().FILEMANData);
    EXPECT_EQ(told, QStringList{"The file could not be read: it is a folder, not a file."});
}

// A file larger than any the editor reads is not taken into memory: it is
// refused with its size named.
TEST_F(FileKindDialog, AFileLargerThanAnyOfTheEditorsIsRefusedWithItsSize)
{
    openPath = write("huge.syx", QByteArray());
    // Without a file that is really over the limit the checks below would mean nothing, so the
    // test stops here if it cannot be made.
    ASSERT_TRUE(makeTooLargeFile(openPath));
    EXPECT_TRUE(Files_Module::F_LOAD(15, QString(), Files_Module::LoadSysexToBanks, 0));
    EXPECT_FALSE(FilesSession::current().FILEMANData);
    EXPECT_EQ(told, QStringList{tooLargeFileText(K7_FileTypes::LargestSysexFile)});
    takeStaged();
    EXPECT_FALSE(staged);
}

TEST_F(FileKindDialog, CodesAndKindsOutsideTheTableShowNoDialog)
{
    // Both paths are valid, so a false result below must come from the code or kind being refused
    // and not from a dialog that looks cancelled.
    savePath = dir.filePath("x.syx");
    openPath = write("x.syx", programBankFile(0));
    // Spelling out the first pair gives the list its element type, which lets the others be bare
    // braces. Code 15 is a known one, so {15, 0} and {15, 3} test the kind alone.
    for (const auto &[code, kind] : {std::pair{14, 1}, {78, 2}, {15, 0}, {15, 3}, {0, 1}})
        EXPECT_FALSE(Files_Module::SetFileDial(code, kind, QString())) << code << " " << kind;
    EXPECT_FALSE(Files_Module::F_LOAD(5, QString(), 98, 0));
    EXPECT_FALSE(Files_Module::F_SAVE(5, QString(), 0, QString()));
    EXPECT_EQ(dialogs, 0);
}

// A template list with no entries gives no dialog; a full one is written
// under the kind's title, the name cleaned and the extension given once.
TEST_F(FileKindDialog, FilterTemplatesAreSavedOnlyWhenThereAreAny)
{
    EXPECT_FALSE(Files_Module::F_SAVE(17, QStringLiteral("My: set"), 0, QString()));
    EXPECT_EQ(dialogs, 0);

    Seq_Module::FltTemp_Add(taggedProgram(0, 1));
    Seq_Module::FltTemp_Add(taggedProgram(0, 2));
    // The bare name must gain the extension, the other two must not gain a second one.
    // "filters.vaz8_filter.vaz8_filter" would pass the endsWith check below, but it contains
    // ".vaz8_filter." and so fails the one after it.
    for (const char *chosen : {"filters", "filters.vaz8_filter", "FILTERS.VAZ8_FILTER"}) {
        SCOPED_TRACE(chosen);
        savePath = dir.filePath(chosen);
        suggested.clear();
        titles.clear();
        ASSERT_TRUE(Files_Module::F_SAVE(17, QStringLiteral("My: set."), 0, QString()));
        EXPECT_EQ(titles, QStringList{"Save VA-Z8 Filter Templates As"});
        // From "My: set." the colon becomes a space, which next to the existing one makes two, and
        // the final dot is dropped.
        EXPECT_EQ(suggested, QStringList{"My  set"});
        const QString written = FilesSession::current().FILEMANFileName;
        EXPECT_TRUE(written.endsWith(".vaz8_filter", Qt::CaseInsensitive));
        EXPECT_FALSE(written.contains(".vaz8_filter.", Qt::CaseInsensitive));
        EXPECT_EQ(read(written), ZUR_FileL_Module::Save_Flt_Templates());
    }
    // And they come back through the load of the same kind.
    Seq_Module::FltTemp_Reset();
    // FILEMANFileName still names the file of the last pass through the loop, so the load reads
    // what the save really wrote, under the name it really chose.
    openPath = FilesSession::current().FILEMANFileName;
    ASSERT_TRUE(Files_Module::F_LOAD(17, QString(), 0, 0));
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 2);
    // Index 1 is the second template added, so the order survives the round trip as well as the
    // bytes.
    EXPECT_EQ(FilesSession::current().FLT_COL[1]->Data, taggedProgram(0, 2));
}

TEST_F(FileKindDialog, AFilterTemplateLoadWithoutTemplatesSaysSo)
{
    // The 600 bytes are one whole program dump of 599 and the first byte of the next. The
    // extension is right and there is valid SysEx inside, yet no template comes of it.
    openPath = write("other.vaz8_filter", programBankFile(0).left(600));
    ASSERT_TRUE(Files_Module::F_LOAD(17, QString(), 0, 0));
    EXPECT_EQ(FilesSession::current().FLT_COL_count, 0);
    EXPECT_EQ(told, QStringList{NoData});
}

// The all-banks SysEx save replaces a file without asking; a failed write
// keeps what was there and says so.
TEST_F(FileKindDialog, TheAllBanksSysexSaveReplacesOrKeepsThePreviousFile)
{
    savePath = write("all.syx", "previous");
    ASSERT_TRUE(Files_Module::F_SAVE(15, QString(), 0, QString()));
    EXPECT_EQ(titles, QStringList{"Save Raw Sysex Data As"});
    EXPECT_EQ(read(savePath), File_Manager::SaveAllBanksasSysexFile());

    // A plain file used as a folder makes the write fail, and its own contents show afterwards
    // that the failed save did not touch it.
    const QString kept = write("kept.syx", "previous");
    // A file where the folder should be: nothing can be written there.
    savePath = kept + "/all.syx";
    EXPECT_FALSE(Files_Module::F_SAVE(15, QString(), 0, QString()));
    EXPECT_EQ(told, QStringList{"The file could not be saved. \"" + savePath +
                                "\" could not be written: "
                                "Not a directory."})
        << told.join('|').toStdString();
    EXPECT_EQ(read(kept), QByteArray("previous"));
}

TEST_F(FileKindDialog, TheKnownExtensionsAreTheEditorsOwnInAnyCase)
{
    // The tail is matched whole, with its dot: "syx" and ".syx " fail in the list below, and
    // ".vaz8_lib" fails although ".vaz8_libl" passes.
    for (const char *tail : {".vaz8_prog", ".M_M", ".syx", ".vaz8_libl", ".m_s", ".VAZ8", ".vaz8_bank"})
        EXPECT_TRUE(Files_Module::CheckExtensions(tail)) << tail;
    for (const char *tail : {".vaz8_lib", ".vaz8_filter", "syx", ".syx ", ""})
        EXPECT_FALSE(Files_Module::CheckExtensions(tail)) << tail;
}

// Dropped files: the place decides what the file must be.
TEST_F(FileKindDialog, ADroppedFileIsLoadedOnlyWhereItsKindBelongs)
{
    // The editor takes a program in two forms: the bare 512-byte image and the 599-byte dump that
    // wraps it. Both must end up as the same image.
    const QByteArray image = taggedProgram(3, 7);
    const QByteArray dump = SysexMessage::programDump(3, 7, image);
    ASSERT_EQ(dump.size(), 599);
    struct Case {
        const char *what;
        QByteArray bytes;
        const char *target;
        PROG_Lib_Module::DropResult result;
    } cases[] = {
        {"a stored-program dump on the editor", dump, "ProgEdit", PROG_Lib_Module::DropResult::Loaded},
        {"a bare image on the editor", image, "ProgEdit", PROG_Lib_Module::DropResult::Loaded},
        {"one byte short on the editor", image.left(511), "ProgEdit", PROG_Lib_Module::DropResult::NoData},
        {"one byte long past the dumps", dump + QByteArray(2, 0), "ProgEdit",
         PROG_Lib_Module::DropResult::NoData},
        {"600 bytes with no message", QByteArray(600, 'a'), "ProgEdit", PROG_Lib_Module::DropResult::NoData},
        {"nine bytes", dump.left(9), "ProgEdit", PROG_Lib_Module::DropResult::NoData},
        {"a program on the bank lists", dump, "AllData", PROG_Lib_Module::DropResult::NoData},
        {"a program elsewhere", dump, "Library", PROG_Lib_Module::DropResult::Ignored},
    };
    // The file name stays the same throughout, so only the bytes and the target can change the
    // result. The 601-byte case starts with a whole valid dump and is still refused, so the size
    // counts too. NoData comes with a message, while Ignored is silent.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        // Puts a known program back first; otherwise the image loaded by an earlier case could
        // pass for this one's result, or hide a refused drop that changed something.
        ProgramSession::current().changeEdit(0, taggedProgram(0, 1));
        const QString path = write("dropped.vaz8_prog", c.bytes);
        EXPECT_EQ(PROG_Lib_Module::Drop_Prg_File(path, 1, c.target, 0), c.result);
        const bool loaded = c.result == PROG_Lib_Module::DropResult::Loaded;
        EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, loaded ? image : taggedProgram(0, 1));
        EXPECT_EQ(told,
                  c.result == PROG_Lib_Module::DropResult::NoData ? QStringList{NoData} : QStringList());
        // A single program goes straight into the edit program, so even a successful drop stages
        // nothing for the banks.
        takeStaged();
        EXPECT_FALSE(staged);
    }
    EXPECT_EQ(PROG_Lib_Module::Drop_Prg_File(QString(), 1, "ProgEdit", 0),
              PROG_Lib_Module::DropResult::Ignored);
}

// A dropped file that opens but cannot be read, or is larger than any file
// of the editor's, is told as such on either place and changes nothing.
TEST_F(FileKindDialog, ADroppedFileThatCannotBeReadWholeSaysWhyAndChangesNothing)
{
    const QString huge = write("huge.vaz8", QByteArray());
    ASSERT_TRUE(makeTooLargeFile(huge));
    // A single program or a file of all user data.
    const QString tooLarge = tooLargeFileText(K7_FileTypes::LargestBankFile);
    // Unreadable is checked on both targets because neither the place nor the file's kind may
    // matter once reading fails. The memory file under /proc exists on Linux only.
    struct Case {
        QString path;
        const char *target;
        QString told;
    } cases[] = {
        // Opens, and every read of it fails.
        {"/proc/self/mem", "ProgEdit", "The file could not be read."},
        {"/proc/self/mem", "AllData", "The file could not be read."},
        {huge, "ProgEdit", tooLarge},
        {huge, "AllData", tooLarge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " on " + c.target);
        told.clear();
        ProgramSession::current().changeEdit(0, taggedProgram(0, 1));
        EXPECT_EQ(PROG_Lib_Module::Drop_Prg_File(c.path, 1, c.target, 0),
                  PROG_Lib_Module::DropResult::Unreadable);
        EXPECT_EQ(told, QStringList{c.told});
        EXPECT_EQ(ProgramSession::current().programEdit(0)->Data, taggedProgram(0, 1));
        takeStaged();
        EXPECT_FALSE(staged);
    }
}

TEST_F(FileKindDialog, AnAllDataFileDroppedOnTheBankListsIsStagedUnderItsPath)
{
    const QByteArray all = Pre_Load_Module::Collect_Synth_User_Banks();
    const QString path = write("all.vaz8", all);
    EXPECT_EQ(PROG_Lib_Module::Drop_Prg_File(path, 1, "AllData", 0), PROG_Lib_Module::DropResult::Loaded);
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_EQ(stagedTitle, path);
    // One byte short: every whole section loads, the cut one is named.
    write("all.vaz8", all.left(all.size() - 1));
    EXPECT_EQ(PROG_Lib_Module::Drop_Prg_File(path, 1, "AllData", 0), PROG_Lib_Module::DropResult::Loaded);
    takeStaged();
    ASSERT_TRUE(staged);
    EXPECT_TRUE(staged->OK_PROG_COMPLETE(5));
    EXPECT_FALSE(staged->OK_DBL_COMPLETE(2));
    // told has not been cleared since the test began, so this also proves that the undamaged drop
    // above gave no message.
    EXPECT_EQ(told, QStringList{"Some banks of this file are damaged and were not loaded: Binaural."});
    // Cut below the oldest form: named cut short, nothing staged.
    told.clear();
    write("all.vaz8", all.left(366131));
    EXPECT_EQ(PROG_Lib_Module::Drop_Prg_File(path, 1, "AllData", 0), PROG_Lib_Module::DropResult::NoData);
    takeStaged();
    EXPECT_FALSE(staged);
    EXPECT_EQ(told, QStringList{"The file \"all.vaz8\" is cut short: nothing was loaded."});
    // The same all-data file on the editor is refused.
    write("all.vaz8", all);
    told.clear();
    EXPECT_EQ(PROG_Lib_Module::Drop_Prg_File(path, 1, "ProgEdit", 0), PROG_Lib_Module::DropResult::NoData);
    EXPECT_EQ(told, QStringList{NoData});
}

} // namespace
