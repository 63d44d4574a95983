#pragma once

#include <QByteArray>
#include <QList>

#include "app/FormatResult.h"

// The layout of "za8phantombanks.dat" and of the bank collection files: the
// banks' 65536-byte images one after the other, the ten bytes "endofbanks",
// then every bank's name followed by CR LF. No header, count or version.
namespace PhantomFormat
{

constexpr int BankSize = 65536;
constexpr int MaxBanks = 1001;

struct Banks {
    // Whole banks, except that a file whose tag stands at 65535 holds one
    // bank of 65535 bytes.
    QList<QByteArray> banks;
    // The names in bank order, as bytes. A file may name fewer banks than it
    // holds (those keep the names they had) or more (the rest are kept).
    QList<QByteArray> names;
};

// Truncated: shorter than one bank, or the tag cuts the first bank short.
// WrongMarker: no "endofbanks". An empty name reads as "BANK " and the
// bank's number from 1; bytes between the last whole bank and the tag are
// dropped; banks and names past the store's 1001 are not taken.
Parsed<Banks> parse(const QByteArray &bytes);
// A bank shorter than 65536 bytes is written as it is only when it is the
// one bank; beside others it is filled up with zero bytes.
QByteArray serialise(const Banks &banks);

} // namespace PhantomFormat
