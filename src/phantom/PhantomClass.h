#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <memory>

// The phantom bank store as far as start-up and quit need it: the banks
// that live only on the computer, loaded from "za8phantombanks.dat" and
// written back at quit. The lists and commands of the Phantom Banks window
// build on this.
class PhantomClass
{
  public:
    static constexpr int BankSize = 65536;
    static constexpr int MaxBanks = 1001;

    PhantomClass();

    qint64 uCount = -1;
    std::array<QByteArray, MaxBanks> DATA;
    std::array<QString, MaxBanks> BANK_NAME;
    QString NEW_LINE;

    static QString Path_PhantomData();
    // False (store unchanged) when the file is refused.
    bool PreLoad_PHANTOM(const QString &path);
    // False when the file could not be written; the previous one then stays.
    bool PreSave_PHANTOM(const QString &path) const;
    void add_Bank(const QByteArray &data, const QString &name);
    void EXE_AddInitializedBank();
    QByteArray export_Str(qint64 bank) const;
};

namespace FileH
{
// The one store, made at start-up.
extern std::shared_ptr<PhantomClass> PhC;
} // namespace FileH
