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
    void add_Bank(const QByteArray &data, const QString &name);
    void EXE_AddInitializedBank();
    QByteArray export_Str(qint64 bank) const;
};

namespace FileH
{
// The one store, made at start-up.
extern std::shared_ptr<PhantomClass> PhC;
} // namespace FileH
