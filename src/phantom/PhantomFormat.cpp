#include "phantom/PhantomFormat.h"

namespace PhantomFormat
{

namespace
{
constexpr QByteArrayView EndTag("endofbanks");
}

Parsed<Layout> parseLayout(QByteArrayView bytes)
{
    if (bytes.size() < BankSize)
        return Parsed<Layout>::fail(FormatError::Truncated);
    // The first occurrence counts, even inside a program image.
    const qsizetype tag = bytes.indexOf(EndTag);
    if (tag < 0)
        return Parsed<Layout>::fail(FormatError::WrongMarker);
    if (tag < BankSize - 1)
        return Parsed<Layout>::fail(FormatError::Truncated);
    Layout out;
    out.tag = tag;
    out.count = qMin<qsizetype>(tag == BankSize - 1 ? 1 : tag / BankSize, MaxBanks);
    // Each name ends at a CR; the byte after it (the LF) is skipped unseen.
    const qsizetype area = tag + EndTag.size();
    qsizetype start = area;
    for (qsizetype k = area; k < bytes.size() && out.names.size() < MaxBanks; ++k) {
        if (bytes[k] != '\r')
            continue;
        const QByteArray name = bytes.sliced(start, k - start).toByteArray();
        out.names << (name.isEmpty() ? QByteArray("BANK ") + QByteArray::number(out.names.size() + 1) : name);
        start = k + 2;
        k = start - 1;
    }
    return Parsed<Layout>::ok(std::move(out));
}

Parsed<Banks> parse(const QByteArray &bytes)
{
    Parsed<Layout> layout = parseLayout(bytes);
    if (!layout)
        return Parsed<Banks>::fail(layout.error);
    Banks out;
    out.banks.reserve(layout.value->count);
    for (qsizetype i = 0; i < layout.value->count; ++i)
        out.banks << bytes.mid(bankOffset(i), layout.value->bankSize(i));
    out.names = std::move(layout.value->names);
    return Parsed<Banks>::ok(std::move(out));
}

QByteArray serialiseViews(const QList<QByteArrayView> &banks, const QList<QByteArray> &names)
{
    // A bank short of 65536 bytes (read from a file whose tag stood at 65535)
    // reads back only as a file's one bank: beside others it would shift
    // every bank after it and lose the last, so it is filled up with zeros.
    const bool alone = banks.size() == 1;
    qsizetype size = EndTag.size();
    for (QByteArrayView bank : banks)
        size += alone ? bank.size() : qMax<qsizetype>(bank.size(), BankSize);
    for (const QByteArray &name : names)
        size += name.size() + 2;
    QByteArray out;
    out.reserve(size);
    for (QByteArrayView bank : banks) {
        out.append(bank);
        if (!alone && bank.size() < BankSize)
            out += QByteArray(BankSize - bank.size(), '\0');
    }
    out.append(EndTag);
    for (const QByteArray &name : names)
        out += name + "\r\n";
    return out;
}

QByteArray serialise(const Banks &banks)
{
    QList<QByteArrayView> views;
    views.reserve(banks.banks.size());
    for (const QByteArray &bank : banks.banks)
        views << QByteArrayView(bank);
    return serialiseViews(views, banks.names);
}

} // namespace PhantomFormat
