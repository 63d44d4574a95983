#include "phantom/PhantomFormat.h"

namespace PhantomFormat
{

namespace
{
const QByteArray EndTag("endofbanks");
}

Parsed<Banks> parse(const QByteArray &bytes)
{
    if (bytes.size() < BankSize)
        return Parsed<Banks>::fail(FormatError::Truncated);
    const qsizetype tag = bytes.indexOf(EndTag);
    if (tag < 0)
        return Parsed<Banks>::fail(FormatError::WrongMarker);
    if (tag < BankSize - 1)
        return Parsed<Banks>::fail(FormatError::Truncated);
    const qsizetype count = qMin<qsizetype>(tag == BankSize - 1 ? 1 : tag / BankSize, MaxBanks);
    Banks out;
    out.banks.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        out.banks << bytes.mid(i * BankSize, qMin<qsizetype>(BankSize, tag - i * BankSize));
    // Each name ends at a CR; the byte after it (the LF) is skipped unseen.
    const qsizetype area = tag + EndTag.size();
    qsizetype start = area;
    for (qsizetype k = area; k < bytes.size() && out.names.size() < MaxBanks; ++k) {
        if (bytes[k] != '\r')
            continue;
        const QByteArray name = bytes.mid(start, k - start);
        out.names << (name.isEmpty() ? QByteArray("BANK ") + QByteArray::number(out.names.size() + 1) : name);
        start = k + 2;
        k = start - 1;
    }
    return Parsed<Banks>::ok(out);
}

QByteArray serialise(const Banks &banks)
{
    QByteArray out;
    // A bank short of 65536 bytes (read from a file whose tag stood at 65535)
    // reads back only as a file's one bank: beside others it would shift
    // every bank after it and lose the last, so it is filled up with zeros.
    const bool alone = banks.banks.size() == 1;
    for (const QByteArray &bank : banks.banks)
        out += alone || bank.size() >= BankSize ? bank : bank.leftJustified(BankSize, '\0');
    out += EndTag;
    for (const QByteArray &name : banks.names)
        out += name + "\r\n";
    return out;
}

} // namespace PhantomFormat
