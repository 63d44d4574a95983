#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>

#include "base/FormatResult.h"

// The layout of "za8phantombanks.dat" and of the bank collection files: the
// banks' 65536-byte images one after the other, the ten bytes "endofbanks",
// then every bank's name followed by CR LF. No header, count or version.
namespace PhantomFormat
{

constexpr int BankSize = 65536;
constexpr int MaxBanks = 1001;

// Bank i always starts here, in a file as in its bytes in memory.
constexpr qsizetype bankOffset(qsizetype bank)
{
    return bank * BankSize;
}

struct Banks {
    // Whole banks, except that a file whose tag stands at 65535 holds one
    // bank of 65535 bytes.
    QList<QByteArray> banks;
    // The names in bank order, as bytes, never more than the banks. A file
    // may name fewer banks than it holds (those keep the names they had).
    QList<QByteArray> names;
};

// Where a file's banks stand, found without copying any of them: a store
// can keep the file's bytes and take a bank out only when it is used.
struct Layout {
    // Offset of the end tag.
    qsizetype tag = 0;
    // Banks held, at most MaxBanks.
    qsizetype count = 0;
    QList<QByteArray> names;
    // Laid out exactly as the editor writes a store: banks, tag and names
    // account for every byte. False for a file read by its first tag.
    bool whole = true;
    // Of a file read by its first tag: how many names it holds (a name put
    // in or left out makes it another count than its banks'), and whether
    // bytes were taken out among its banks: part of a bank stands before
    // the tag, and the names count it.
    qsizetype named = 0;
    bool bytesTakenOut = false;
    // The names taken from it: a bank whose name may be another's (the
    // names counted from the first and from the last give it others) is
    // named by its number.
    qsizetype namedByNumber = 0;
    // Bank i is bankSize(i) bytes from bankOffset(i).
    qsizetype bankSize(qsizetype bank) const { return qMin<qsizetype>(BankSize, tag - bankOffset(bank)); }
};

// The file is read by counts: the tag right after N whole banks and exactly
// N names after it (as serialise writes them). Only a file of another shape
// is read by the first tag. The tag alone is a store without banks.
// Truncated: shorter than one bank, or the tag cuts the first bank short.
// WrongMarker: no "endofbanks". An empty name reads as "BANK " and the
// bank's number from 1; bytes between the last whole bank and the tag are
// dropped (where the names count them as a bank, they are the rest of a
// bank bytes were taken out of). Banks and names past the store's 1001 are
// not taken. A file that names more banks than it holds gives a bank a
// name only where the names counted from the first and from the last agree.
Parsed<Layout> parseLayout(QByteArrayView bytes);
// What can still be taken from bytes parseLayout refused (a file cut short
// before its tag, or damaged): the whole banks from the start, up to 1001,
// named "BANK " and their number. None when not even one bank is whole.
Layout salvage(QByteArrayView bytes);
// The layout with a copy of every bank.
Parsed<Banks> parse(const QByteArray &bytes);
// A name as it is written: a CR or LF would end it early on reading, so each
// becomes a blank.
QByteArray cleanName(QByteArrayView name);
// A bank shorter than 65536 bytes is written as it is only when it is the
// one bank; beside others it is filled up with zero bytes.
QByteArray serialise(const Banks &banks);
// The same from views of the banks, which need to stay valid only for the
// call: a store writes banks it never copied straight from where they are.
QByteArray serialiseViews(const QList<QByteArrayView> &banks, const QList<QByteArray> &names);
// The same bytes handed to sink a part at a time, so that a store is written
// without a whole copy of it in memory. False as soon as sink answers false.
bool writeViews(const QList<QByteArrayView> &banks, const QList<QByteArray> &names,
                const std::function<bool(QByteArrayView bytes)> &sink);

} // namespace PhantomFormat
