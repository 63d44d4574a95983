#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

#include "app/FormatResult.h"
#include "phantom/PhantomFormat.h"

// The phantom bank store as far as start-up and quit need it: the banks
// that live only on the computer, loaded from "za8phantombanks.dat" and
// written back at quit. The lists and commands of the Phantom Banks window
// build on this. Making a store reads no file: start-up calls Open_Store.
class PhantomClass
{
  public:
    static constexpr int BankSize = PhantomFormat::BankSize;
    static constexpr int MaxBanks = PhantomFormat::MaxBanks;

    PhantomClass();

    // The store of a run: the banks of "za8phantombanks.dat", or the one
    // bank "INITIAL PROGRAMS" when that file is missing or refused (a refused
    // file is logged and left as it is).
    static std::shared_ptr<PhantomClass> Open_Store();

    qint64 uCount = -1;
    std::array<QByteArray, MaxBanks> DATA;
    std::array<QString, MaxBanks> BANK_NAME;
    QString NEW_LINE;

    static QString Path_PhantomData();
    // False (store unchanged) when the file is missing or refused.
    bool PreLoad_PHANTOM(const QString &path);
    // False when the file could not be written; the previous one then stays.
    bool PreSave_PHANTOM(const QString &path) const;
    // The banks and names of a file's bytes replace the store's; on an error
    // the store is unchanged.
    FormatError load(const QByteArray &bytes);
    // The store as the file holds it.
    PhantomFormat::Banks banks() const;
    // The bank selected in the window's bank list, -1 for none, and whether
    // the window shows the phantom banks (not a factory bank).
    qint64 phan_BANK = -1;
    bool ACTIVE = true;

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
    QByteArray export_Str(qint64 bank) const;
};

namespace FileH
{
// The one store, made at start-up.
extern std::shared_ptr<PhantomClass> PhC;
} // namespace FileH
