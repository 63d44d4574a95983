#include "tools/PadPresetClass.h"

#include "base/Keeper.h"
#include "tools/GeneratParClass.h"

namespace
{

void put16(QByteArray &record, int at, qint64 value)
{
    if (value < 0) {
        record[at] = char(0xFF);
        record[at + 1] = char(0xFF);
        return;
    }
    record[at] = char((value / 256) & 0xFF);
    record[at + 1] = char(value % 256);
}

qint64 get16(const QByteArray &record, int at)
{
    const qint64 value = qint64(quint8(record[at])) * 256 + quint8(record[at + 1]);
    return value > PadPresetClass::LargestStored ? -1 : value;
}

} // namespace

qint64 PadMath::slotValue(qint64 max, qint64 position)
{
    const float factor = max < 0 ? -1.0f : float(double(max) / double(FieldSize));
    return qint64(float(double(position) * double(factor)));
}

PadPresetClass::PadPresetClass() : GPC(std::make_unique<GeneratParClass>())
{
    FactoryPads();
}

PadPresetClass::~PadPresetClass() = default;

void PadPresetClass::AddPreset(const QString &name, qint64 xa, qint64 xb, qint64 ya, qint64 yb)
{
    PST_Name.append(name);
    PST_XA.append(xa);
    PST_XB.append(xb);
    PST_YA.append(ya);
    PST_YB.append(yb);
}

qint64 PadPresetClass::Size() const
{
    return qint64(PST_Name.size()) - 1;
}

void PadPresetClass::FactoryPads()
{
    AddPreset(QStringLiteral("LFO Depth"), 46, 71, 47, -1);
    AddPreset(QStringLiteral("Filter"), 24, 26, 25, 22);
    AddPreset(QStringLiteral("Mixer"), 10, 1, 3, -1);
    AddPreset(QStringLiteral("Arp"), 87, 92, 88, 91);
    AddPreset(QStringLiteral("Oscillators"), 1, 14, 3, 17);
    PST_Factory_Size = Size();
}

QByteArray PadPresetClass::Pad_Collect() const
{
    QByteArray record(RecordSize, '\0');
    // The record carries raw bytes; names are written and read back as Latin-1
    // so that every byte survives the round trip.
    const QByteArray name = get_Pad_Name().toLatin1().left(NameSize);
    record.replace(0, name.size(), name);
    put16(record, XaAt, get_Pad_XA());
    put16(record, YaAt, get_Pad_YA());
    put16(record, XbAt, get_Pad_XB());
    put16(record, YbAt, get_Pad_YB());
    return record;
}

void PadPresetClass::Pad_Add(const QByteArray &record)
{
    if (record.size() < RecordSize)
        return;
    int last = NameSize - 1;
    while (last >= 0 && record[last] == '\0')
        --last;
    const QString name = QString::fromLatin1(record.constData(), last + 1);
    AddPreset(name, get16(record, XaAt), get16(record, XbAt), get16(record, YaAt), get16(record, YbAt));
    Cur_Pad = Size();
}

void PadPresetClass::set_CurPad(qint64 n)
{
    if (n >= 0 && n <= Size())
        Cur_Pad = n;
}

// Reader of outside input: a pad record, or what is left of one.
std::optional<PadPresetClass::RecordRead> PadPresetClass::readRecord(QByteArrayView bytes)
{
    if (bytes.size() < NameSize)
        return std::nullopt;
    RecordRead out;
    out.record = QByteArray(RecordSize, '\0');
    out.record.replace(0, NameSize, bytes.first(NameSize).toByteArray());
    for (const int at : {XaAt, YaAt, XbAt, YbAt}) {
        const bool held = bytes.size() >= at + 2;
        const QByteArray field = held ? bytes.sliced(at, 2).toByteArray() : QByteArray(2, '\0');
        QByteArray back(2, '\0');
        put16(back, 0, get16(field, 0));
        if (held && back == field) {
            out.record.replace(at, 2, field);
        } else {
            put16(out.record, at, -1);
            ++out.assignmentsLeftOut;
        }
    }
    // A name alone is no set-up, and it is all that bytes of another kind
    // would give.
    if (out.assignmentsLeftOut == 4)
        return std::nullopt;
    // The bytes between the fields and after the last: zero where a pad
    // writes them.
    for (qsizetype i = NameSize; i < qMin<qsizetype>(bytes.size(), RecordSize); ++i) {
        const int place = int(i);
        const bool inField = (place - XaAt) % 10 < 2;
        out.strayBytes = out.strayBytes || (!inField && bytes[i] != '\0');
    }
    return out;
}

QString PadPresetClass::readInPartText(const RecordRead &read)
{
    if (read.whole())
        return QString();
    const int left = read.assignmentsLeftOut;
    QString out;
    if (left == 0)
        out = QStringLiteral("Its name and its four assignments were read.");
    else {
        const QString counts[] = {QString(), QStringLiteral("one"), QStringLiteral("two"),
                                  QStringLiteral("three")};
        out = QStringLiteral("Its name and %1 of its four assignments were read; the other %2 could not be "
                             "read and %3 nothing.")
                  .arg(counts[4 - left], counts[left],
                       left == 1 ? QStringLiteral("assigns") : QStringLiteral("assign"));
    }
    if (read.strayBytes)
        out += QStringLiteral(" Bytes between its settings that a pad does not write were left out.");
    return out;
}

// Reader of outside input: the X-Y pad's file as its keeper reads it.
bool PadPresetClass::readPadFile(Keeper &file, const std::function<void(QByteArray record)> &take)
{
    const std::optional<QByteArray> read = file.read();
    if (!read)
        return false;
    const QByteArray &bytes = *read;
    if (bytes.size() > RecordSize) {
        // A record the pad would not give back as it is, in a file longer
        // than one, may be shifted by a byte put in: none of it is taken.
        const QByteArray record = bytes.left(RecordSize);
        if (!recordKept(record)) {
            file.refused(file.named() + QStringLiteral(" could not be read: it holds values the pad cannot "
                                                       "take. The pad starts with its factory presets."));
            return false;
        }
        take(record);
        // The pad's set-up written back would drop the bytes after it.
        file.refused(file.named() + QStringLiteral(" could not be read whole: it holds %1 bytes after its "
                                                   "set-up. The set-up was read.")
                                        .arg(bytes.size() - RecordSize));
        return true;
    }
    const std::optional<RecordRead> record = readRecord(bytes);
    if (!record) {
        file.refused(file.named() + QStringLiteral(" could not be read: ") +
                     (bytes.size() < RecordSize ? QStringLiteral("it is cut short")
                                                : QStringLiteral("it holds values the pad cannot take")) +
                     QStringLiteral(". The pad starts with its factory presets."));
        return false;
    }
    take(record->record);
    const bool cut = bytes.size() < RecordSize;
    if (!cut && record->whole()) {
        file.readWhole(bytes);
        return true;
    }
    // The bytes a cut took were zero between the fields when every
    // assignment is still whole: the file is held all the same, as it is
    // not what the pad writes.
    file.refused(
        file.named() + QStringLiteral(" could not be read whole: ") +
        (cut ? QStringLiteral("it is cut short, %1 of its %2 bytes. ").arg(bytes.size()).arg(RecordSize)
             : QStringLiteral("its set-up holds what the pad does not write. ")) +
        (record->whole() ? QStringLiteral("The whole set-up was read.") : readInPartText(*record)));
    return true;
}

bool PadPresetClass::recordKept(const QByteArray &record)
{
    if (record.size() < RecordSize)
        return false;
    // As Pad_Add takes the record and Pad_Collect gives it: the name up to
    // its last byte that is not zero, each field through its value.
    QByteArray back(RecordSize, '\0');
    int last = NameSize - 1;
    while (last >= 0 && record[last] == '\0')
        --last;
    back.replace(0, last + 1, record.left(last + 1));
    for (const int at : {XaAt, YaAt, XbAt, YbAt})
        put16(back, at, get16(record, at));
    return back == record.left(RecordSize);
}

// Reader of outside input: a pad record.
qint64 PadPresetClass::Load_Saved(const QByteArray &record)
{
    if (record.size() < RecordSize)
        return -1;
    const qint64 saved = PST_Factory_Size + 1;
    if (Size() >= saved) {
        const qsizetype keep = qsizetype(saved);
        PST_Name.resize(keep);
        PST_XA.resize(keep);
        PST_XB.resize(keep);
        PST_YA.resize(keep);
        PST_YB.resize(keep);
    }
    Pad_Add(record);
    return saved;
}

qint64 PadPresetClass::parameterOf(qint64 row) const
{
    if (row < 0)
        return row;
    if (row >= GPC->GenPar_Inx.size())
        return -1;
    return GPC->GenPar_Inx.at(row);
}

void PadPresetClass::setAt(QVector<qint64> &slot, qint64 value)
{
    if (Cur_Pad >= 0 && Cur_Pad < slot.size())
        slot[Cur_Pad] = value;
}
