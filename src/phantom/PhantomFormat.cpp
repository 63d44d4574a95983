#include "phantom/PhantomFormat.h"

namespace PhantomFormat
{

namespace
{
constexpr QByteArrayView EndTag("endofbanks");
}

namespace
{
QByteArray nameOrNumber(QByteArrayView name, qsizetype number)
{
    return name.isEmpty() ? QByteArray("BANK ") + QByteArray::number(number) : name.toByteArray();
}

// The names area as this editor writes it: exactly count names, each ended
// by CR LF, with no other CR or LF. Then the tag before it is the real end
// of the banks, whatever bytes the programs hold.
bool namesByCount(QByteArrayView area, qsizetype count, QList<QByteArray> &names)
{
    QList<QByteArray> out;
    qsizetype start = 0;
    while (start < area.size()) {
        const qsizetype cr = area.indexOf('\r', start);
        if (cr < 0 || cr + 1 >= area.size() || area[cr + 1] != '\n' || out.size() == count)
            return false;
        const QByteArrayView name = area.sliced(start, cr - start);
        if (name.contains('\n'))
            return false;
        out << nameOrNumber(name, out.size() + 1);
        start = cr + 2;
    }
    if (out.size() != count)
        return false;
    names = std::move(out);
    return true;
}
} // namespace

Parsed<Layout> parseLayout(QByteArrayView bytes)
{
    // A store without banks: the tag alone.
    if (bytes == EndTag)
        return Parsed<Layout>::ok(Layout{});
    if (bytes.size() < BankSize)
        return Parsed<Layout>::fail(FormatError::Truncated);
    // Read by counts first: the tag right after whole banks, followed by one
    // name for each of them. A program image that happens to hold the tag's
    // ten bytes then cuts nothing short. The last such place is the real one:
    // a tag inside the names cannot be followed by as many names as banks.
    for (qsizetype count = qMin<qsizetype>(bytes.size() / BankSize, MaxBanks); count >= 1; --count) {
        const qsizetype tag = bankOffset(count);
        if (bytes.size() < tag + EndTag.size() || bytes.sliced(tag, EndTag.size()) != EndTag)
            continue;
        Layout out;
        if (namesByCount(bytes.sliced(tag + EndTag.size()), count, out.names)) {
            out.tag = tag;
            out.count = count;
            return Parsed<Layout>::ok(std::move(out));
        }
    }
    // Files of another shape (fewer names than banks, a first bank cut short
    // by one byte, bytes after the last name): the first tag counts.
    const qsizetype tag = bytes.indexOf(EndTag);
    if (tag < 0)
        return Parsed<Layout>::fail(FormatError::WrongMarker);
    if (tag < BankSize - 1)
        return Parsed<Layout>::fail(FormatError::Truncated);
    Layout out;
    out.tag = tag;
    out.count = qMin<qsizetype>(tag == BankSize - 1 ? 1 : tag / BankSize, MaxBanks);
    // The one bank one byte short is how the editor writes a lone bank of
    // 65535 bytes; any other shape is not.
    if (tag == BankSize - 1 && namesByCount(bytes.sliced(tag + EndTag.size()), 1, out.names))
        return Parsed<Layout>::ok(std::move(out));
    out.whole = false;
    // Each name ends at a CR; the byte after it (the LF) is skipped unseen.
    // No more names are looked at than a store of twice the banks has: the
    // count tells a name put in or left out.
    const qsizetype area = tag + EndTag.size();
    QList<QByteArray> names;
    qsizetype start = area;
    for (qsizetype k = area; k < bytes.size() && names.size() <= 2 * MaxBanks; ++k) {
        if (bytes[k] != '\r')
            continue;
        names << bytes.sliced(start, k - start).toByteArray();
        start = k + 2;
        k = start - 1;
    }
    out.named = names.size();
    // Bytes between the last whole bank and the tag, where the names count
    // one bank more, were taken out among the banks: those bytes are the
    // rest of the last bank, and each name is its bank's.
    out.bytesTakenOut = tag > bankOffset(out.count) && names.size() == out.count + 1;
    // More names than banks (and not the last bank's), a name was put in
    // at a place the file does not tell: bank i's name is names[i] if the
    // place is after it, names[i + d] if before. Only where the two agree
    // is it the bank's without doubt. Fewer names go to the first banks,
    // and a bank the file does not name keeps the name it had.
    // The name of the bank whose rest was left out goes with it: kept, it
    // would be written as one name more than the banks, which reads back as
    // a name put in and takes the others' names away.
    const qsizetype d = out.bytesTakenOut ? 0 : qMax<qsizetype>(0, names.size() - out.count);
    const qsizetype taken = out.bytesTakenOut ? out.count : names.size();
    for (qsizetype i = 0; i < taken && i < MaxBanks; ++i) {
        if (d == 0 || (i < out.count && names[i] == names[i + d])) {
            out.names << nameOrNumber(names[i], i + 1);
        } else if (i < out.count) {
            out.names << nameOrNumber(QByteArrayView(), i + 1);
            ++out.namedByNumber;
        }
    }
    return Parsed<Layout>::ok(std::move(out));
}

// Reader of outside input: a damaged phantom store.
Layout salvage(QByteArrayView bytes)
{
    Layout out;
    out.count = qMin<qsizetype>(bytes.size() / BankSize, MaxBanks);
    out.tag = bankOffset(out.count);
    for (qsizetype i = 0; i < out.count; ++i)
        out.names << nameOrNumber(QByteArrayView(), i + 1);
    return out;
}

QByteArray cleanName(QByteArrayView name)
{
    QByteArray out = name.toByteArray();
    out.replace('\r', ' ').replace('\n', ' ');
    return out;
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

bool writeViews(const QList<QByteArrayView> &banks, const QList<QByteArray> &names,
                const std::function<bool(QByteArrayView bytes)> &sink)
{
    // A bank short of 65536 bytes (read from a file whose tag stood at 65535)
    // reads back only as a file's one bank: beside others it would shift
    // every bank after it and lose the last, so it is filled up with zeros.
    const bool alone = banks.size() == 1;
    for (QByteArrayView bank : banks) {
        if (!sink(bank))
            return false;
        if (!alone && bank.size() < BankSize && !sink(QByteArray(BankSize - bank.size(), '\0')))
            return false;
    }
    QByteArray tail(EndTag.data(), EndTag.size());
    for (const QByteArray &name : names)
        tail += cleanName(name) + "\r\n";
    return sink(tail);
}

QByteArray serialiseViews(const QList<QByteArrayView> &banks, const QList<QByteArray> &names)
{
    const bool alone = banks.size() == 1;
    qsizetype size = EndTag.size();
    for (QByteArrayView bank : banks)
        size += alone ? bank.size() : qMax<qsizetype>(bank.size(), BankSize);
    for (const QByteArray &name : names)
        size += name.size() + 2;
    QByteArray out;
    out.reserve(size);
    writeViews(banks, names, [&out](QByteArrayView bytes) {
        out.append(bytes);
        return true;
    });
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
