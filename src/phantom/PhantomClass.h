#pragma once

#include <QByteArray>
#include <QString>

#include <QList>
#include <QVector>

#include <array>
#include <bitset>
#include <memory>
#include <optional>

#include "base/FormatResult.h"
#include "base/Keeper.h"
#include "phantom/PhantomFormat.h"

#include "base/Hook.h"

class VAV_Program;

// The phantom bank store: the banks that live only on the computer, loaded
// from "za8phantombanks.dat" and written back at quit. The lists and
// commands of the Phantom Banks window build on this. Making a store reads
// no file: start-up calls Open_Store, keeps the store for the run and hands
// it to the windows and commands that work on it.
//
// A full file is 65 MB. Opening it only finds the end tag and the names; the
// banks stay in the file (mapped, or the bytes given to load) and a bank is
// copied into the store's own buffer the first time it is used, through
// export_Mem. Saving writes the banks never used straight from where they
// are.
class PhantomClass
{
  public:
    static constexpr int BankSize = PhantomFormat::BankSize;
    static constexpr int MaxBanks = PhantomFormat::MaxBanks;
    static constexpr int Programs = 128;
    // A bank file the user loads holds one bank of program dumps (77 kB): a
    // larger file is no bank file, and is refused by its size.
    static constexpr qint64 LargestBankFile = qint64(1) * 1024 * 1024;

    PhantomClass();
    ~PhantomClass();

    // The store of a run: the banks of "za8phantombanks.dat", or the one
    // bank "INITIAL PROGRAMS" when that file is missing. Of a file that does
    // not read whole the whole banks before the damage are kept (the initial
    // bank when there are none), the user is told once, and the file is held:
    // the quit leaves it as it is until the banks change or the user agrees
    // to have it replaced.
    static std::shared_ptr<PhantomClass> Open_Store();

    qint64 uCount = -1;
    std::array<QString, MaxBanks> BANK_NAME;
    QString NEW_LINE;
    // The work programs: copies of the programs of bank phan_BANK, made by
    // Select_Bank. A change reaches the bank only through Update_Row.
    std::array<std::shared_ptr<VAV_Program>, Programs> PHAN_P;

    static QString Path_PhantomData();
    // The store file's keeper: the run's list of keepers holds it.
    Keeper &keeper() { return file_; }
    // False (store unchanged) when the file is missing or refused. The
    // store's own file read only by its first end tag (not laid out as the
    // store writes it) is held as one that did not read whole.
    bool PreLoad_PHANTOM(const QString &path);
    // False when the file could not be written; the previous one then stays.
    // Every bank is written, and the store keeps all of them either way. A
    // file that already holds the store as it stands (read from it or
    // written to it since, with nothing changed) is not written again, nor
    // is a held file while the store is as it was read. why, where given,
    // gets the reason of a failure.
    bool PreSave_PHANTOM(const QString &path, QString *why = nullptr);
    // The banks and names of a file's bytes replace the store's; on an error
    // the store is unchanged.
    FormatError load(const QByteArray &bytes);

    // The bytes of bank 0 to uCount. export_Mem is the bank's own buffer
    // (writing into it changes the store); the others are copies. Outside 0
    // to uCount: empty, and nothing is changed.
    QByteArray &export_Mem(qint64 bank);
    QByteArray export_Str(qint64 bank) const;
    // The length of a bank, without copying it out of the file.
    qsizetype bankSize(qint64 bank) const;
    // Program prog (0 to 127) of a bank: its 512 bytes.
    QByteArray get_prgData(qint64 bank, qint64 prog) const;
    // The first 512 bytes of image become program prog of the bank; nothing
    // when the image is shorter or the bank has no such place.
    void set_prgData(qint64 bank, qint64 prog, const QByteArray &image);

    // The bank and program selected in the window's lists, -1 for none, and
    // whether the window shows the phantom banks (not a factory bank). The
    // lists keep these up to date through selectBank and selectPrograms.
    qint64 phan_BANK = -1;
    qint64 phan_PROG = -1;
    bool ACTIVE = true;
    // The Write Program dialog's choice of the phantom page; kept between
    // its openings.
    bool WRITE_TYPE = false;
    // The factory bank the work programs hold while ACTIVE is false; -1 none.
    qint64 FAC_BANK = -1;

    // What the store asks of the floors above it.
    struct Hooks {
        // The editor's one program copy buffer, its entries in order.
        Hook<QVector<std::shared_ptr<VAV_Program>>()> copyBuffer{"PhantomClass::copyBuffer"};
        // The buffer becomes copies of these programs.
        Hook<void(const QVector<std::shared_ptr<VAV_Program>> &programs)> setCopyBuffer{
            "PhantomClass::setCopyBuffer"};
        // The category pop-up at the mouse: 0 to 25, -1 when dismissed.
        Hook<qint64()> pickCategory{"PhantomClass::pickCategory", -1};
        // The file dialogs' filters: bank collections, program bank files,
        // and the SysEx bank export.
        Hook<QString()> collectionFilter{"PhantomClass::collectionFilter"};
        Hook<QString()> bankFileFilter{"PhantomClass::bankFileFilter"};
        Hook<QString()> exportFilter{"PhantomClass::exportFilter"};
    };
    static Hooks &hooks();

    // True when a bank and a program are selected.
    bool assert_BP() const;
    // The bank list's choice: the bank's programs become the work programs
    // and the selected program row stays.
    void selectBank(qint64 bank);
    // The program list's choice: the rows selected, phan_PROG the first.
    void selectPrograms(const QList<qint64> &rows);
    bool isSelected(qint64 row) const;
    // The selected program rows in order; empty without a bank and program.
    QList<qint64> get_Selected() const;
    // A view attaches: a selection past the last bank is let go, and the
    // first bank is selected when none is; its programs are shown.
    void populate();
    // The work programs become copies of the selected bank's programs;
    // nothing when no bank is selected or it is not a whole bank.
    void Select_Bank();
    // Work program row (0 to 127) goes back into the selected bank, when a
    // bank and a program are selected; the views are told.
    void Update_Row(qint64 row);
    // Opens the rename dialog for the selected program (while the phantom
    // banks are shown and a bank and a program are selected), then writes it
    // back with Update_Row.
    void EXE_ChangeName();
    // The rename dialog for work program n of this store, installed by the
    // windows.
    static Hook<void(PhantomClass &store, qint64 program)> &renameProgram();

    // "G 1   P 1" for slot 0 to "G 16   P 8" for slot 127.
    static QString FormatPhan(qint64 slot);

    // --- program operations (PhantomPrograms.cpp) ---
    // The name typed into row's name cell; stored in the bank only while the
    // phantom banks are shown.
    void EXE_renamePhantomRow(qint64 row, const QString &text);
    void EXE_ChangeCategory();
    void EXE_InitializePhantom();
    // The selected programs, as copies of their bytes, replace the copy buffer.
    void EXE_CopyFromPhantom();
    QString String_PhantomRange(qint64 first, qint64 last) const;
    // The edit program of the current layer, under name and category, into
    // the selected slot; with confirm the user is told and asked. True when
    // it was stored.
    bool EXE_AddCurrentProg(const QString &name, qint64 category, bool confirm);
    // The selected program to the instrument's edit buffer and the editor;
    // true when it was sent.
    bool Send_and_edit();
    // The send icon of row: the program to the edit buffer, all notes off;
    // the status text for the panel, empty when nothing was sent.
    QString sendRow(qint64 row);

    // --- the program pop-up menu and paste ---
    struct MenuItem {
        QString text;
        int tag = 0; // 0: the separator
    };
    QList<MenuItem> PROG_MenuItems() const;
    void EXE_PROG_menu(int tag);
    void EXE_PasteToPhantom();
    void menu_EditPaste() { EXE_PasteToPhantom(); }

    // --- bank commands (PhantomBanks.cpp) ---
    // False when the data is not a whole bank or the store is full.
    bool add_Bank(const QByteArray &data, const QString &name);
    // Appends a copy of the editor's program bank (0 to 5), named the
    // synthesizer's name, " Bank " and the bank's name; nothing when a place
    // of that bank is empty or the phantom banks are not shown.
    void menu_LoadFromProgramBank(qint64 bank);
    void menu_LoadFromGeneticsTopOffSpring();
    // Dump to Bank: with an output open, asks whether the instrument's bank
    // (0 to 5) is to be replaced; on Yes the shown programs go to the bank
    // transmission, and the editor's bank takes each group as it leaves. On
    // No, or with no output, nothing changes. True when the transmission
    // window was opened.
    bool menu_MIDIDumpBanktoBank(qint64 bank);
    void EXE_AddInitializedBank();
    void menu_EditAddIntializedbank();
    void menu_EditClearBank();
    // Asks to save first; the banks are let go only after No or a save
    // that succeeded.
    void menu_EditNewCollection();
    void menu_FileLoadBankCollectionFile();
    // The save dialog, then the store to the chosen file; true when written.
    bool File_Save_Set();
    void EXE_renamePhantomBank(qint64 row, const QString &text);
    void Change_FactoryList(qint64 index);
    void menu_EditAddCurrentProgram();
    // A bank from a 65536-byte bank file or a file of 128 program dumps.
    void menu_LoadBankFromFromFile();
    // The shown bank as 128 program dumps addressed to bank (0 to 5).
    bool menu_ExportBank(qint64 bank);
    // The 128 dumps of the shown bank; empty when a program is incomplete.
    QByteArray Format_PhProgram_Bank(qint64 bank) const;
    // The bank of a bank file's bytes; empty when they are not one.
    static QByteArray bankOfFile(const QByteArray &bytes);

  private:
    struct Source;
    // The store as it stood when it last matched a file: the banks by their
    // place in that file's bytes, or as bytes shared with the store's own
    // buffers (a change to a buffer copies it first, so these stay).
    struct Kept {
        QString path;
        std::shared_ptr<const Source> source;
        qint64 count = -1;
        QList<QString> names;
        QList<qsizetype> offsets;
        QList<qsizetype> sizes;
        QList<QByteArray> bytes;
    };
    Kept snapshot(const QString &path) const;
    bool sameAs(const Kept &kept) const;
    // The bytes of bank i where they are now, copied from nowhere; none when
    // the file they were to be read from was cut short since.
    std::optional<QByteArrayView> viewOf(qint64 index) const;
    // What the user hears of the store's file read by its first end tag
    // (after "could not be read whole: "): bytes put in among the banks, or
    // taken out of them, shift every bank after them, wherever they were, so
    // none of those is called read whole; the banks of a file whose names
    // alone are not laid out as the editor writes them are, and a name that
    // may be another bank's is told as not taken.
    static QString notLaidOutText(const PhantomFormat::Layout &layout);
    // Start-up's read of a file PreLoad_PHANTOM refused: the whole banks
    // before the damage. The user's message; empty when nothing was wrong.
    QString salvage(const QString &path);

    // Where a bank not used yet stands in source_; offset -1 once the bank
    // is the store's own buffer in DATA.
    struct Unread {
        qsizetype offset = -1;
        qsizetype size = 0;
    };

    // Reading a bank the first time copies it out of the source; what the
    // store holds does not change, so const readers may do it.
    const QByteArray &bank(qint64 index) const;
    // The banks not used yet are read from source from now on, each at its
    // place in a file of the store's layout.
    void readUnusedFrom(std::shared_ptr<const Source> source);
    void take(std::shared_ptr<const Source> source, const PhantomFormat::Layout &layout);

    std::shared_ptr<const Source> source_;
    // What the store's file holds as far as this run knows (its keeper's
    // mark): the store as it was last read whole, written, or held.
    Kept saved_;
    Keeper file_;
    // The file at path becomes file_'s.
    void keepFile(const QString &path);
    // Every bank written to path through the atomic writer.
    bool writeTo(const QString &path, QString *why);
    // The same write on a worker, a few seconds after a change: the banks
    // as they stand now, shared with the store's buffers and the file they
    // are read from, never a copy of the whole store; the store goes on
    // changing meanwhile.
    Keeper::Snapshot toWrite(const QString &path);
    mutable std::array<QByteArray, MaxBanks> DATA;
    mutable std::array<Unread, MaxBanks> unread_;
    QByteArray none_;
    std::bitset<Programs> selected_;
};
