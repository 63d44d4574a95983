#include "model/SysexMessage.h"

#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/ZUR_Zip.h"

#include <QStringList>

#include <algorithm>
#include <cstring>

namespace SysexMessage
{

namespace
{

QByteArray head(quint8 command, int reserve)
{
    QByteArray m;
    m.reserve(reserve);
    m.append(Declarations::QHEAD);
    m.append(char(command));
    return m;
}

QByteArray padded(const QByteArray &image)
{
    if (image.size() >= ProgramImageLength)
        return image.left(ProgramImageLength);
    return image + QByteArray(ProgramImageLength - image.size(), '\0');
}

// Every dump is its head, the bank and slot where it carries them, the packed
// record and F7.
QByteArray packedDump(QByteArray m, const QByteArray &record, int bank = -1, int slot = -1)
{
    if (bank >= 0) {
        m.append(char(bank));
        m.append(char(slot));
    }
    ZUR_Zip::appendPacked(m, record);
    m.append(char(0xF7));
    return m;
}

} // namespace

QByteArray programDump(int bank, int slot, const QByteArray &image)
{
    return packedDump(head(ProgramDump, ProgramDumpLength), image, bank, slot);
}

QByteArray programEditDump(const QByteArray &image)
{
    return packedDump(head(ProgramEditDump, ProgramEditDumpLength), image);
}

QByteArray stackDump(int bank, int slot, const QByteArray &record)
{
    return packedDump(head(StackDump, StackDumpLength), record, bank, slot);
}

QByteArray stackEditDump(const QByteArray &record)
{
    return packedDump(head(StackEditDump, StackEditDumpLength), record);
}

QByteArray stackPlusRecord(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper)
{
    QByteArray r = stack.left(133);
    r.append(QByteArray(133 - r.size(), '\0'));
    r.append(padded(lower));
    r.append(QByteArray(6, '\0'));
    r.append(padded(upper));
    r.append(QByteArray(StackPlusRecordLength - r.size(), '\0'));
    return r;
}

QByteArray stackPlusEditDump(const QByteArray &stack, const QByteArray &lower, const QByteArray &upper)
{
    QByteArray m = head(StackPlusEditDump, StackPlusEditDumpLength);
    ZUR_Zip::appendPacked(m, stackPlusRecord(stack, lower, upper));
    m.append(char(0xF7));
    return m;
}

QByteArray stackPlusDump(int stackBank, int slot, int programBank, const QByteArray &stack,
                         const QByteArray &lower, const QByteArray &upper)
{
    // The copy, not the caller's record, takes the plus program references.
    QByteArray record = stack;
    if (record.size() == StackRecordLength) {
        record[64] = char(programBank);
        record[65] = char(slot);
        record[96] = char(programBank + 1);
        record[97] = char(slot);
    }
    QByteArray m = head(StackPlusDump, StackPlusDumpLength);
    m.append(char(stackBank));
    m.append(char(slot));
    ZUR_Zip::appendPacked(m, record);
    appendProgramEntry(m, programBank, slot, padded(lower));
    appendProgramEntry(m, programBank + 1, slot, padded(upper));
    m.append(char(0xF7));
    return m;
}

namespace
{

QByteArray slotRequest(Command command, int bank, int slot)
{
    QByteArray m = head(command, 7);
    m.append(char(bank));
    m.append(char(slot));
    m.append(char(0xF7));
    return m;
}

QByteArray bare(Command command)
{
    QByteArray m = head(command, 5);
    m.append(char(0xF7));
    return m;
}

} // namespace

QByteArray programRequest(int bank, int slot)
{
    return slotRequest(ProgramRequest, bank, slot);
}

QByteArray programEditRequest()
{
    return bare(ProgramEditRequest);
}

QByteArray stackRequest(int bank, int slot)
{
    return slotRequest(StackRequest, bank, slot);
}

QByteArray stackEditRequest()
{
    return bare(StackEditRequest);
}

QByteArray globalRequest()
{
    return bare(GlobalRequest);
}

QByteArray bareRequest()
{
    return bare(BareRequest);
}

QByteArray editBufferRequest(bool stack)
{
    return stack ? stackEditRequest() : programEditRequest();
}

QByteArray programStore(int bank, int slot, int extra)
{
    QByteArray m = head(ProgramStore, 8);
    m.append(char(bank));
    m.append(char(slot));
    m.append(char(extra));
    m.append(char(0xF7));
    return m;
}

QByteArray stackStore(int bank, int slot)
{
    QByteArray m = head(StackStore, 7);
    m.append(char(bank));
    m.append(char(slot));
    m.append(char(0xF7));
    return m;
}

QByteArray identityRequest()
{
    return QByteArray::fromHex("F07E7F0601F7");
}

QByteArray programEntry(int bank, int slot, const QByteArray &image)
{
    QByteArray e;
    e.reserve(ProgramEntryLength);
    appendProgramEntry(e, bank, slot, image);
    return e;
}

void appendProgramEntry(QByteArray &message, int bank, int slot, const QByteArray &image)
{
    message.append(char(0x02));
    message.append(char(bank));
    message.append(char(slot));
    ZUR_Zip::appendPacked(message, image);
}

QByteArray stackEntry(int bank, int slot, const QByteArray &record)
{
    QByteArray e;
    e.reserve(StackEntryLength);
    e.append(char(bank));
    e.append(char(slot));
    e.append(ZUR_Zip::PackData(record));
    return e;
}

QByteArray group(quint8 command, const QList<QByteArray> &entries)
{
    int size = 5;
    for (const QByteArray &e : entries)
        size += int(e.size());
    QByteArray m = head(command, size);
    for (const QByteArray &e : entries)
        m.append(e);
    m.append(char(0xF7));
    return m;
}

int plusProgramBank(bool isSplit, int stackBank)
{
    if (isSplit) {
        if (stackBank == 1)
            return 12;
        if (stackBank == 3)
            return 16;
    } else {
        if (stackBank == 1)
            return 14;
        if (stackBank == 4)
            return 18;
    }
    return -1;
}

quint8 byteAt(const QByteArray &message, int index)
{
    if (index < 0 || index >= message.size())
        return 0;
    return quint8(message.at(index));
}

bool isInstrumentMessage(const QByteArray &message)
{
    // The desktop module frames its dumps with its own family byte, 59,
    // where the keyboard says 58 (the same numbers its identity reply gives).
    const quint8 family = byteAt(message, 2);
    return message.size() >= 5 && byteAt(message, 0) == 0xF0 && byteAt(message, 1) == 0x10 &&
           (family == 0x58 || family == 0x59) && quint8(message.back()) == 0xF7;
}

bool isIdentityReply(const QByteArray &message)
{
    return message.size() >= 6 && byteAt(message, 0) == 0xF0 && byteAt(message, 1) == 0x7E &&
           byteAt(message, 3) == 0x06 && byteAt(message, 4) == 0x02 && quint8(message.back()) == 0xF7;
}

namespace
{
// The slot byte is the last a cut message is named by.
constexpr int HeadLength = 6;

// The first bytes of a message that runs from begin to end, without the
// real-time bytes that may stand inside it.
QByteArray headOf(const char *begin, const char *end)
{
    QByteArray head;
    for (const char *p = begin; p < end && head.size() < HeadLength; ++p)
        if (quint8(*p) < 0xF8)
            head.append(*p);
    return head;
}

// The bank and slot a cut stored dump was for, as the lists name them;
// empty where its head does not tell them.
QString placeOf(const QByteArray &head)
{
    if (head.size() < HeadLength || quint8(head.at(1)) != 0x10 ||
        (quint8(head.at(2)) != 0x58 && quint8(head.at(2)) != 0x59))
        return QString();
    const int bank = quint8(head.at(4)) + 1;
    const QString slot = Declaration_Module::FormatGroupProg_2(quint8(head.at(5)));
    switch (quint8(head.at(3))) {
    case ProgramDump:
        return QStringLiteral("bank %1 %2").arg(bank).arg(slot);
    case StackDump:
    case StackPlusDump:
        return QStringLiteral("stack bank %1 %2").arg(bank).arg(slot);
    default:
        return QString();
    }
}
} // namespace

QString ordinal(qint64 n)
{
    const qint64 lastTwo = n % 100;
    const char *suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
        case 1:
            suffix = "st";
            break;
        case 2:
            suffix = "nd";
            break;
        case 3:
            suffix = "rd";
            break;
        default:
            break;
        }
    }
    return QString::number(n) + QLatin1String(suffix);
}

QString cutMessagesText(const QList<CutMessage> &cuts)
{
    if (cuts.isEmpty())
        return QString();
    if (cuts.size() == 1) {
        const QString where = placeOf(cuts.first().head);
        return QStringLiteral("The ") + ordinal(cuts.first().place + 1) +
               QStringLiteral(" message of this file") +
               (where.isEmpty() ? QString() : QStringLiteral(", ") + where + QStringLiteral(",")) +
               QStringLiteral(" is cut short");
    }
    // A file cut all through would fill the box with places: the first few
    // show where the damage is.
    constexpr qsizetype Named = 5;
    QStringList named;
    for (qsizetype n = 0; n < cuts.size() && n < Named; ++n) {
        const QString where = placeOf(cuts.at(n).head);
        named << QStringLiteral("the ") + ordinal(cuts.at(n).place + 1) +
                     (where.isEmpty() ? QString() : QStringLiteral(" (") + where + QStringLiteral(")"));
    }
    QString list;
    if (cuts.size() > Named)
        list = named.join(QStringLiteral(", ")) + QStringLiteral(" and %1 more").arg(cuts.size() - Named);
    else
        list = named.mid(0, named.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
               named.last();
    return QString::number(cuts.size()) + QStringLiteral(" messages of this file are cut short, ") + list;
}

namespace
{
// The first status byte (high bit set) from i on, or size. Data bytes change
// nothing in a message: 32 or 8 of them are passed over at once, so that a
// file of a thousand dumps reads about as fast as a search for its F7 bytes
// would. Out of line, so that the fuzzing build can leave its comparisons,
// one for every few bytes of a file, unrecorded
// (cmake/fuzz-coverage-ignore.txt): they guide nothing.
__attribute__((noinline)) qsizetype nextStatusByte(const char *data, qsizetype i, qsizetype size)
{
    constexpr quint64 highBits = 0x8080808080808080ULL;
    while (size - i >= 32) {
        quint64 words[4];
        std::memcpy(words, data + i, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & highBits) != 0)
            break;
        i += 32;
    }
    while (size - i >= 8) {
        quint64 word;
        std::memcpy(&word, data + i, sizeof word);
        if ((word & highBits) != 0)
            break;
        i += 8;
    }
    while (i < size && !(quint8(data[i]) & 0x80))
        ++i;
    return i;
}

} // namespace

Split splitMessages(const QByteArray &bytes, const std::function<void(QByteArrayView)> &take)
{
    Split split;
    const char *const data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = -1;
    // Messages met so far, whole and cut.
    qint64 place = 0;
    // A real-time byte stood inside the open message: it is taken without them.
    bool interleaved = false;
    qsizetype i = 0;
    while (i < size) {
        if (start < 0) {
            const void *next = std::memchr(data + i, 0xF0, size_t(size - i));
            if (!next)
                break;
            start = static_cast<const char *>(next) - data;
            interleaved = false;
            i = start + 1;
            continue;
        }
        i = nextStatusByte(data, i, size);
        if (i >= size)
            break;
        const quint8 b = quint8(data[i]);
        if (b >= 0xF8) {
            interleaved = true;
            ++i;
            continue;
        }
        if (b == 0xF7) {
            ++place;
            if (!interleaved) {
                take(QByteArrayView(data + start, i - start + 1));
            } else {
                QByteArray message;
                message.reserve(i - start + 1);
                for (qsizetype k = start; k <= i; ++k)
                    if (quint8(data[k]) < 0xF8)
                        message.append(data[k]);
                take(message);
            }
            start = -1;
            ++i;
            continue;
        }
        ++split.cut;
        split.cuts.append({place++, headOf(data + start, data + i)});
        start = b == 0xF0 ? i : -1;
        interleaved = false;
        ++i;
    }
    split.endsInside = start >= 0;
    if (split.endsInside)
        split.cuts.append({place, headOf(data + start, data + size)});
    return split;
}

QList<QByteArray> completeMessages(const QByteArray &bytes)
{
    QList<QByteArray> messages;
    splitMessages(bytes, [&messages](QByteArrayView message) { messages.append(message.toByteArray()); });
    return messages;
}

namespace
{
// The length of this instrument's whole message for its command: 0 for a
// command it does not have, and for the global dump, whose length its
// values make.
int wholeLength(quint8 command)
{
    switch (command) {
    case ProgramDump:
        return ProgramDumpLength;
    case ProgramEditDump:
        return ProgramEditDumpLength;
    case StackDump:
        return StackDumpLength;
    case StackEditDump:
        return StackEditDumpLength;
    case StackPlusDump:
        return StackPlusDumpLength;
    case StackPlusEditDump:
        return StackPlusEditDumpLength;
    case ProgramGroup:
        return ProgramGroupLength;
    case StackGroup:
        return StackGroupLength;
    case StackPlusGroup:
        return StackPlusGroupLength;
    case StackQuadGroup:
        return StackQuadGroupLength;
    case ProgramRequest:
    case StackRequest:
    case StackStore:
        return 7;
    case ProgramEditRequest:
    case StackEditRequest:
    case GlobalRequest:
    case BareRequest:
        return 5;
    case ProgramStore:
        return 8;
    default:
        return 0;
    }
}

// The global dump: its head, then from byte 5 one value a byte, the F7
// included, for at most GlobalValueCount values.
constexpr int GlobalDumpShortest = 6;
constexpr int GlobalDumpLongest = 5 + GlobalValueCount;

// A run that shows a command of the instrument's and ended before that
// command's message would have.
bool endsEarly(QByteArrayView message, int command)
{
    const int length = command == GlobalDump ? GlobalDumpShortest : wholeLength(quint8(command));
    return message.size() < length;
}
} // namespace

int instrumentCommand(QByteArrayView head)
{
    constexpr int CommandAt = 3;
    if (head.size() <= CommandAt || quint8(head[0]) != 0xF0 || quint8(head[1]) != 0x10)
        return -1;
    const quint8 family = quint8(head[2]);
    const quint8 command = quint8(head[CommandAt]);
    if (family != 0x58 && family != 0x59)
        return -1;
    return command == GlobalDump || wholeLength(command) > 0 ? command : -1;
}

bool isWholeInstrumentMessage(QByteArrayView message)
{
    const int command = instrumentCommand(message);
    if (command < 0 || quint8(message.back()) != 0xF7)
        return false;
    if (command == GlobalDump)
        return message.size() >= GlobalDumpShortest && message.size() <= GlobalDumpLongest;
    return message.size() == wholeLength(quint8(command));
}

// Reader of outside input: what a file's bytes show of the instrument's messages.
Shown shownMessages(const QByteArray &bytes)
{
    Shown shown;
    // Runs that show the instrument's first bytes and ended before their
    // length: their turn among the F0 ... F7 runs, and their first bytes.
    struct EarlyEnd {
        qint64 run;
        QByteArray head;
    };
    QList<EarlyEnd> early;
    qint64 runs = 0;
    const Split split = splitMessages(bytes, [&](QByteArrayView message) {
        const int command = instrumentCommand(message);
        if (isWholeInstrumentMessage(message))
            shown.whole.append(message.toByteArray());
        else if (command >= 0 && endsEarly(message, command))
            early.append({runs, message.first(qMin<qsizetype>(message.size(), HeadLength)).toByteArray()});
        else
            ++shown.others;
        ++runs;
    });
    // Both lists are in the order of the bytes: a run's place among all the
    // messages counts the cut ones before it.
    qsizetype nextCut = 0, nextEarly = 0;
    auto placeOfRun = [&split, &nextCut](qint64 run) {
        while (nextCut < split.cuts.size() && split.cuts.at(nextCut).place <= run + nextCut)
            ++nextCut;
        return run + nextCut;
    };
    QList<CutMessage> earlyCuts;
    earlyCuts.reserve(early.size());
    for (const EarlyEnd &e : early)
        earlyCuts.append({placeOfRun(e.run), e.head});
    for (const CutMessage &cut : split.cuts) {
        if (instrumentCommand(cut.head) < 0) {
            ++shown.otherCuts;
            continue;
        }
        while (nextEarly < earlyCuts.size() && earlyCuts.at(nextEarly).place < cut.place)
            shown.cuts.append(earlyCuts.at(nextEarly++));
        shown.cuts.append(cut);
    }
    while (nextEarly < earlyCuts.size())
        shown.cuts.append(earlyCuts.at(nextEarly++));
    shown.endsInside =
        split.endsInside && !shown.cuts.isEmpty() && shown.cuts.last().place == split.cuts.last().place;
    return shown;
}

// Reader of outside input: a single-message file.
Parsed<QByteArray> framedFileMessage(const QByteArray &file)
{
    // The end is looked for from the 15th byte on.
    constexpr qsizetype EndFrom = 14;
    const qsizetype open = file.indexOf(char(0xF0));
    const qsizetype close = file.indexOf(char(0xF7), EndFrom);
    if (open < 0 || close < 0 || open >= close)
        return Parsed<QByteArray>::fail(FormatError::WrongMarker);
    const QByteArray frame = QByteArray::fromRawData(file.constData() + open, close - open + 1);
    QByteArray message;
    int messages = 0;
    const Split split = splitMessages(frame, [&](QByteArrayView m) {
        if (++messages == 1)
            message = m.toByteArray();
    });
    // Only a message of the instrument's that broke off makes the file one
    // cut short: random bytes break off many a would-be message.
    if (split.cut > 0) {
        const bool instruments =
            std::any_of(split.cuts.cbegin(), split.cuts.cend(),
                        [](const CutMessage &cut) { return instrumentCommand(cut.head) >= 0; });
        return Parsed<QByteArray>::fail(instruments ? FormatError::Truncated : FormatError::WrongMarker);
    }
    if (messages != 1 || frame.indexOf(char(0xF7)) != frame.size() - 1)
        return Parsed<QByteArray>::fail(FormatError::WrongMarker);
    return Parsed<QByteArray>::ok(message);
}

namespace
{
int stackKind(quint8 type)
{
    return type == 2 || type == 3 ? type : 0;
}
} // namespace

int kind(const QByteArray &message)
{
    const quint8 command = byteAt(message, 3);
    switch (message.size()) {
    case ProgramDumpLength:
        return command == ProgramDump ? 5 : 0;
    // The stack kinds come from the record's type byte; only split (2) and
    // double (3) are stacks, so a damaged type byte can never pass a stack
    // off as a program (kind 5) or another stack.
    case StackDumpLength:
        return command == StackDump ? stackKind(byteAt(message, 8)) : 0;
    case StackPlusDumpLength:
        return command == StackPlusDump && stackKind(byteAt(message, 8)) ? 1000 + byteAt(message, 8) : 0;
    case ProgramGroupLength:
        return command == ProgramGroup ? 21 : 0;
    case StackGroupLength:
        return command == StackGroup ? 22 : 0;
    case StackPlusGroupLength:
        return command == StackPlusGroup ? 23 : 0;
    case StackQuadGroupLength:
        return command == StackQuadGroup ? 25 : 0;
    default:
        return 0;
    }
}

QByteArray stackWindow(const QByteArray &message, int start)
{
    if (start < 0 || start + StackDumpLength > message.size())
        return QByteArray();
    return message.mid(start, StackDumpLength);
}

QByteArray programWindow(const QByteArray &message, int start)
{
    return programWindowView(message, start).toByteArray();
}

QByteArrayView programWindowView(const QByteArray &message, int start)
{
    if (start < 0 || start + ProgramDumpLength > message.size())
        return QByteArrayView();
    return QByteArrayView(message).sliced(start, ProgramDumpLength);
}

} // namespace SysexMessage
