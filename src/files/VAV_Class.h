#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

#include "library/LibraryFormat.h"
#include "model/STK_Program.h"
#include "model/VAV_Program.h"

class PhantomClass;
class SysexClass;

// A memory set: the instrument's memory as a file gave it, staged for the
// Bank Loader. Program banks 0 to 24 and split and double stack banks 0 to 5
// (numbered as the editor's banks), each place with a flag that it was
// loaded. The set owns its records; every store makes a new record with a
// copy of the bytes, so nothing is shared with the editor's banks or with
// another set. A flag is only ever set: a new load starts from a new set.
class VAV_Class
{
  public:
    static constexpr int ProgramBanks = 25;
    static constexpr int StackBanks = 6;
    static constexpr int Places = 129;
    static constexpr int Slots = 128;
    static constexpr int ProgBankLen = 128 * 512;
    static constexpr int StackBankLen = 128 * 150;

    VAV_Class();

    std::array<std::array<std::shared_ptr<STK_Program>, Places>, StackBanks> DBL;
    std::array<std::array<std::shared_ptr<STK_Program>, Places>, StackBanks> SPL;
    std::array<std::array<bool, Places>, StackBanks> OK_SPL{};
    std::array<std::array<bool, Places>, StackBanks> OK_DBL{};
    std::array<qint64, 301> marked{};
    qint64 BankTrn = 0;
    std::array<std::array<bool, Places>, ProgramBanks> OK_PRG{};
    std::array<std::array<std::shared_ptr<VAV_Program>, Places>, ProgramBanks> PRG;

    // --- loading whole banks from raw bank images ---
    // The first 65536 (19200) bytes of data as 128 records; shorter data or
    // a bank outside the set changes nothing.
    void Prog_Load_PROG_Data(qint64 bank, QByteArrayView data);
    void Stack_Load_SPLIT_Data(qint64 bank, QByteArrayView data);
    void Stack_Load_DOUBLE_Data(qint64 bank, QByteArrayView data);
    // The sections an all-user-data block was read into: program banks from
    // 0 on, split and double bank 0, the plus banks (split 1 with programs
    // 12 and 13, double 1 with 14 and 15) and Binaural (double 2). A section
    // that was not read loads nothing.
    void Load_UserData(const LibraryFormat::UserDataView &data);

    // --- what was loaded ---
    bool OK_PROG_COMPLETE(qint64 bank) const;
    bool OK_SPL_COMPLETE(qint64 bank) const;
    bool OK_DBL_COMPLETE(qint64 bank) const;
    qint64 COUNT_PRG(qint64 bank) const;
    qint64 COUNT_SPL(qint64 bank) const;
    qint64 COUNT_DBL(qint64 bank) const;
    // "G 1 P 1" for slot 0 to "G 16 P 8" for slot 127.
    static QString Stack_get_Format(qint64 slot);

    // --- stores of single places (the distribution and the copies) ---
    // False for a place outside the set. The record is a copy of its own.
    bool storeProgram(qint64 bank, qint64 slot, QByteArrayView image);
    bool storeStack(bool isSplit, qint64 bank, qint64 slot, QByteArrayView record);
    // The same, taking over bytes made for the record (a decoded message).
    bool storeProgram(qint64 bank, qint64 slot, QByteArray &&image);
    bool storeStack(bool isSplit, qint64 bank, qint64 slot, QByteArray &&record);

    // --- copies into the set (nothing of the source changes) ---
    // Each copies the places of the source that hold a record and leaves the
    // others as they were; the answer is the number of places left out
    // (0 when the whole bank came over, 128 for a bank outside the set).
    int Prog_Copy_Bank(qint64 bank);
    int Stack_Copy_Bank_SPLIT(qint64 bank);
    int Stack_Copy_Bank_DOUBLE(qint64 bank);
    // The split or the double bank, by the editor's stack mode; nothing in
    // normal mode.
    int Stack_Copy_Bank(qint64 bank);
    int Prog_Copy_Phantom(const PhantomClass &store, qint64 bank);
    // A bare 65536-byte program bank image; false for any other length.
    bool Prog_Copy_Data(qint64 bank, const QByteArray &data);
    int Prog_Copy_PstLoaderBank(const VAV_Class *loader, qint64 sourceBank, qint64 destinationBank);
    // A stack bank of the loader's set; the plus banks bring the programs of
    // their two layers (split 1: 12/13, split 3: 16/17, double 1: 14/15,
    // double 4: 18/19).
    int Stack_Copy_PstLoader_SPLIT(const VAV_Class *loader, qint64 bank);
    int Stack_Copy_PstLoader_DOUBLE(const VAV_Class *loader, qint64 bank);

    // --- stack bank files from the set ---
    // The 128 store messages of a complete stack bank of the set, slot 0
    // first: 159-byte stack dumps, or for a plus bank 1349-byte stack-plus
    // dumps whose two programs are the set's own plus programs. Empty when
    // the bank (or, for a plus bank, one of its programs) is not complete.
    QByteArray stackBankFile(bool isSplit, qint64 bank);
    // Save dialogs of those files by the editor's mode; nothing in normal
    // mode or for an incomplete bank. True only when a file was written.
    bool Stack_Save_Bank(qint64 bank);
    bool Stack_Save_Bank_Plus(qint64 bank);

    // --- the editor's stack mode ---
    // Switch the editor to whole-stack split, double or normal editing
    // unless it is there already. Nothing waits afterwards.
    void change_to_SPLIT();
    void change_to_DOUBLE();
    void change_to_NORMAL();
};

// What a distribution of a SysEx collection into a set did.
struct Distribution {
    int stored = 0;
    // Program, stack or stack-plus messages naming a bank or slot the set
    // has no place for; they are left out, the others are stored.
    int skipped = 0;
};

// Every program, stack and stack-plus message of the collection goes to the
// bank and slot it names; a stack-plus message of a plus bank also brings its
// two programs to that bank's plus program banks. Other kinds pass.
Distribution LoadSysexCollection(const SysexClass &collection, VAV_Class &set);
