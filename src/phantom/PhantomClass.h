#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>
#include <optional>

#include "base/FormatResult.h"
#include "phantom/PhantomFormat.h"

#include "base/Hook.h"

class VAV_Program;

// The phantom bank store: the banks that live only on the computer, loaded
// from "za8phantombanks.dat" and written back at quit. The lists and
// commands of the Phantom Banks window build on this. Making a store reads
// no file: start-up calls Open_Store.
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

    PhantomClass();
    ~PhantomClass();

    // The store of a run: the banks of "za8phantombanks.dat", or the one
    // bank "INITIAL PROGRAMS" when that file is missing or refused (a refused
    // file is logged and left as it is).
    static std::shared_ptr<PhantomClass> Open_Store();

    qint64 uCount = -1;
    std::array<QString, MaxBanks> BANK_NAME;
    QString NEW_LINE;
    // The work programs: copies of the programs of bank phan_BANK, made by
    // Select_Bank. A change reaches the bank only through Update_Row.
    std::array<std::shared_ptr<VAV_Program>, Programs> PHAN_P;

    static QString Path_PhantomData();
    // False (store unchanged) when the file is missing or refused.
    bool PreLoad_PHANTOM(const QString &path);
    // False when the file could not be written; the previous one then stays.
    // Every bank is written, and the store keeps all of them either way.
    bool PreSave_PHANTOM(const QString &path);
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
    // lists keep these up to date.
    qint64 phan_BANK = -1;
    qint64 phan_PROG = -1;
    bool ACTIVE = true;

    // True when a bank and a program are selected.
    bool assert_BP() const;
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
    // The rename dialog for work program n, installed by the windows.
    static Hook<void(qint64 program)> &renameProgram();

    void add_Bank(const QByteArray &data, const QString &name);
    // Appends a copy of the editor's program bank (0 to 5), named the
    // synthesizer's name, " Bank " and the bank's name; nothing when a place
    // of that bank is empty or the phantom banks are not shown.
    void menu_LoadFromProgramBank(qint64 bank);
    // Dump to Bank: asks whether the instrument's bank is to be replaced
    // first; only on Yes the selected phantom bank becomes the editor's
    // program bank (0 to 5) and goes to the bank transmission. On No, or with
    // no bank selected, nothing changes. True when the bank was replaced.
    bool menu_MIDIDumpBanktoBank(qint64 bank);
    void EXE_AddInitializedBank();

  private:
    struct Source;
    // Where a bank not used yet stands in source_; offset -1 once the bank
    // is the store's own buffer in DATA.
    struct Unread {
        qsizetype offset = -1;
        qsizetype size = 0;
    };

    // Reading a bank the first time copies it out of the source; what the
    // store holds does not change, so const readers may do it.
    const QByteArray &bank(qint64 index) const;
    // The file's bytes of the whole store; none when banks not used yet are
    // no longer in the file they were to be read from.
    std::optional<QByteArray> fileBytes() const;
    // The banks not used yet are read from source from now on, each at its
    // place in a file of the store's layout.
    void readUnusedFrom(std::shared_ptr<const Source> source);
    void take(std::shared_ptr<const Source> source, const PhantomFormat::Layout &layout);

    std::shared_ptr<const Source> source_;
    mutable std::array<QByteArray, MaxBanks> DATA;
    mutable std::array<Unread, MaxBanks> unread_;
    QByteArray none_;
};

namespace FileH
{
// The one store, made at start-up.
extern std::shared_ptr<PhantomClass> PhC;
} // namespace FileH
