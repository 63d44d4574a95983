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

// Reader of outside input: the X-Y pad's file.
std::optional<QByteArray> PadPresetClass::padRecordOf(const QByteArray &bytes)
{
    if (bytes.size() < RecordSize)
        return std::nullopt;
    QByteArray record(bytes.size(), '\0');
    record.replace(0, RecordSize, bytes.left(RecordSize));
    return record;
}

// Reader of outside input: the X-Y pad's file as its keeper reads it.
bool PadPresetClass::readPadFile(Keeper &file, const std::function<void(QByteArray record)> &take)
{
    const std::optional<QByteArray> read = file.read();
    if (!read)
        return false;
    const QByteArray &bytes = *read;
    std::optional<QByteArray> record = padRecordOf(bytes);
    if (!record) {
        file.refused(file.named() + QStringLiteral(" could not be read: it is cut short. The pad starts with "
                                                   "its factory presets."));
        return false;
    }
    // A record the pad would not give back as it is was not written by a
    // pad: taken, it would be written over at the quit.
    if (!recordKept(*record)) {
        file.refused(file.named() + QStringLiteral(" could not be read: it holds values the pad cannot take. "
                                                   "The pad starts with its factory presets."));
        return false;
    }
    take(std::move(*record));
    // The file holds one record as the pad writes it; bytes after it were
    // not read, and the pad's set-up written back would drop them.
    if (bytes.size() == RecordSize)
        file.readWhole(bytes);
    else
        file.refused(file.named() + QStringLiteral(" could not be read whole: it holds %1 bytes after its "
                                                   "set-up. The set-up was read.")
                                        .arg(bytes.size() - RecordSize));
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
