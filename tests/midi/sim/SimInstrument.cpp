/*
 * Plays the instrument's side of the MIDI link in memory, so that an editor can be tested against
 * something that stores and answers. Bytes enter through receive(), which sorts them into channel
 * messages and whole SysEx messages. Controllers and program changes set the mode, the layer and
 * the edit buffers; SysEx either requests a dump, answered through send(), or writes to the banks
 * or the edit buffers. Selecting copies a stored record into an edit buffer, so later edits stay
 * there until a store command copies them back. Records travel packed to seven bits, and pack()
 * and unpack() must stay mirror images.
 */
#include "SimInstrument.h"

namespace
{
// The fields begin at index 4, after F0 10 58 and the command, which is where message() counts its
// offsets from. They must be seven-bit by now: nothing is checked or packed here.
QByteArray frame(int command, const QByteArray &fields)
{
    QByteArray m;
    m.append(char(0xF0)).append(char(0x10)).append(char(0x58)).append(char(command));
    m.append(fields);
    m.append(char(0xF7));
    return m;
}
// Reads past the end as 0, which lets pack() fill its last group and message() look at short
// messages. The index must not be negative.
quint8 u(const QByteArray &b, int i)
{
    return i < b.size() ? quint8(b[i]) : 0;
}
// Cuts a longer record and fills a shorter one with zeros, so a stored record keeps its size
// whatever came in.
QByteArray fit(QByteArray record, int size)
{
    record.resize(size, '\0');
    return record;
}
} // namespace

// Byte 1 of a stack tells its kind, 2 for a split and 3 for a double; message() files incoming
// stacks by it.
SimInstrument::SimInstrument(bool isModule) : module(isModule)
{
    for (auto &bank : programs)
        for (auto &p : bank)
            p = QByteArray(ProgramSize, '\0');
    for (auto &bank : splits)
        for (auto &s : bank) {
            s = QByteArray(StackSize, '\0');
            s[1] = 2;
        }
    for (auto &bank : doubles)
        for (auto &s : bank) {
            s = QByteArray(StackSize, '\0');
            s[1] = 3;
        }
    editProgram = {QByteArray(ProgramSize, '\0'), QByteArray(ProgramSize, '\0')};
    // Copies, so filling the banks later leaves both edit stacks blank until a program change
    // loads them.
    editStack = {splits[0][0], doubles[0][0]};
    globals = QByteArray(34, '\0'); // the 34 values of the global dump
    globals[2] = 1;                 // MIDI channel setting: channel 1
}

// A program as the instrument holds it: any byte values, a printable name
// at 102..121 and a category 0..25 at 124.
static void programPattern(QByteArray &p, int seed)
{
    // The factor 7 is odd, so the values run through all 256 before they repeat and bit 7 is
    // exercised as well.
    for (int i = 0; i < SimInstrument::ProgramSize; ++i)
        p[i] = char((i * 7 + seed * 13) & 0xFF);
    // Seed 27 gives a name that begins "BCD" and category 1. Programs two banks apart share the
    // byte pattern above, as 256 * 13 is a multiple of 256, but their names still differ.
    for (int i = 0; i < 20; ++i)
        p[102 + i] = char('A' + (seed + i) % 26);
    p[124] = char(seed % 26);
}

void SimInstrument::fillWithPatterns()
{
    for (int b = 0; b < ProgramBanks; ++b)
        for (int s = 0; s < 128; ++s)
            programPattern(programs[b][s], b * 128 + s);
    // Byte 1 keeps the kind the constructor gave it; a pattern value there would turn a split into
    // something else.
    for (int b = 0; b < 4; ++b)
        for (int s = 0; s < 128; ++s)
            for (int i = 0; i < 133; ++i)
                splits[b][s][i] = char(i == 1 ? 2 : (i * 5 + s * 3 + b * 17) & 0xFF);
    for (int b = 0; b < 6; ++b)
        for (int s = 0; s < 128; ++s)
            for (int i = 0; i < 133; ++i)
                doubles[b][s][i] = char(i == 1 ? 3 : (i * 11 + s + b * 23) & 0xFF);
    programPattern(editProgram[0], 5000);
    programPattern(editProgram[1], 6001);
}

// Each seven bytes become eight: first a byte that collects their top bits, bit k for byte k, then
// their low seven bits. 81 02 FF 00 00 00 00 goes out as 05 01 02 7F 00 00 00 00. A length of 152
// thus carries 133 bytes, and 592 carries 518, zeros standing in past the record's end.
QByteArray SimInstrument::pack(const QByteArray &record, int packedLength)
{
    QByteArray out;
    for (int g = 0; out.size() < packedLength; ++g) {
        quint8 top = 0;
        QByteArray seven;
        for (int k = 0; k < 7; ++k) {
            const quint8 b = u(record, g * 7 + k);
            if (b & 0x80)
                top |= quint8(1 << k);
            seven.append(char(b & 0x7F));
        }
        out.append(char(top)).append(seven);
    }
    return out.left(packedLength);
}

QByteArray SimInstrument::unpack(const QByteArray &packed, int recordLength)
{
    QByteArray out;
    for (int o = 0; o < packed.size(); o += 8) {
        const quint8 top = u(packed, o);
        for (int k = 0; k < 7; ++k)
            out.append(char(u(packed, o + 1 + k) | ((top >> k) & 1 ? 0x80 : 0)));
    }
    // The groups may yield more or fewer bytes than the record has.
    return fit(out, recordLength);
}

void SimInstrument::send(const QByteArray &m)
{
    if (transmit)
        transmit(m);
}

void SimInstrument::receive(const QByteArray &bytes)
{
    for (const char c : bytes) {
        const quint8 b = quint8(c);
        // Real-time bytes may fall inside any message, so they leave the SysEx and the running
        // status as they were.
        if (b >= 0xF8)
            continue;
        if (b == 0xF0) {
            sysex_ = QByteArray(1, c);
            inSysex_ = true;
            // Data bytes that follow a SysEx message without a new status are then dropped.
            running_ = 0;
            continue;
        }
        if (b == 0xF7) {
            if (inSysex_) {
                sysex_.append(c);
                inSysex_ = false;
                message(sysex_);
            }
            continue;
        }
        if (b & 0x80) {
            // Any other status byte breaks off an unfinished SysEx message, which is never handed
            // on. F1 to F6 also end running status.
            inSysex_ = false;
            running_ = b < 0xF0 ? b : 0;
            data_.clear();
            continue;
        }
        if (inSysex_) {
            sysex_.append(c);
            continue;
        }
        if (!running_)
            continue;
        // Program change and channel pressure take one data byte, the others two. The status stays
        // after a complete message, so B0 63 0A 62 00 is two controllers. Kinds that
        // channelMessage() ignores must still be counted here.
        data_.append(c);
        const int kind = running_ & 0xF0;
        const int need = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (data_.size() == need) {
            channelMessage(running_, u(data_, 0), u(data_, 1));
            data_.clear();
        }
    }
}

void SimInstrument::channelMessage(int status, int d1, int d2)
{
    switch (status & 0xF0) {
    case 0xB0:
        controller(d1, d2);
        break;
    case 0xC0:
        // Outside the stack modes the number picks a program, otherwise a stack. The bank is
        // remembered because the edit stack's dump depends on it.
        if (mode == 0)
            selectProgram(bankSelect_, d1);
        else {
            stackBank = bankSelect_;
            editStack[splitMode() ? 0 : 1] = stackBankRef(splitMode(), bankSelect_)[d1 & 0x7F];
        }
        break;
    default:
        break;
    }
}

void SimInstrument::controller(int number, int value)
{
    switch (number) {
    case 99:
        nrpnMsb_ = value;
        break;
    case 98:
        nrpnLsb_ = value;
        break;
    case 6:
        valueMsb_ = value;
        break;
    // The low value byte completes an NRPN, so it has to come last: 99=10, 98=0, 6=1, 38=72 sets
    // number 1280 to 200. The other three parts are kept, and a further 38 applies to the same
    // number.
    case 38:
        applyNrpn(nrpnMsb_ * 128 + nrpnLsb_, valueMsb_ * 128 + value);
        break;
    case 32:
        bankSelect_ = value;
        break;
    case 119:
        mode = value >= 2 ? value : 0;
        break;
    case 95:
        layer = value;
        break;
    default:
        break;
    }
}

void SimInstrument::selectProgram(int bank, int program)
{
    if (bank < 0 || bank >= ProgramBanks || program < 0 || program > 127)
        return;
    editProgram[layer == 1 ? 1 : 0] = programs[bank][program];
}

// Where a global NRPN's value lives among the global dump's values; the
// numbers are not the positions plus 1280, and 1292, 1307 and 1308 are none.
static int globalPosition(int nrpn)
{
    // 1287 lands on position 8 and 1309 on 33; -1 is turned away by setByte.
    static const int positions[30] = {0,  1,  2,  3,  4,  5,  6,  8,  9,  10, 11, 12, -1, 14, 16,
                                      17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, -1, -1, 33};
    return nrpn >= 1280 && nrpn <= 1309 ? positions[nrpn - 1280] : -1;
}

void SimInstrument::applyNrpn(int n, int v)
{
    nrpnIn.append({n, v});
    auto setByte = [](QByteArray &record, int i, int value) {
        if (i >= 0 && i < record.size())
            record[i] = char(value & 0xFF);
    };
    QByteArray &stack = editStack[splitMode() ? 0 : 1];
    // The order of the tests matters: 1088, 1089, 1120 and 1121 would otherwise reach the last
    // branch and write stack bytes 64, 65, 96 and 97.
    if (n < 512)
        setByte(editProgram[0], n, v);
    else if (n < 1024)
        setByte(editProgram[1], n - 512, v);
    else if (n == 1088 || n == 1089 || n == 1120 || n == 1121) {
        // Layer program selection in a stack mode.
        const size_t l = n >= 1120 ? 1 : 0;
        (n == 1088 || n == 1120 ? layerBank_[l] : layerProgram_[l]) = v;
        // Bank and program come as separate NRPNs, so the first of a pair already loads a program,
        // using the other's previous value.
        if (layerBank_[l] < ProgramBanks && layerProgram_[l] < 128)
            editProgram[l] = programs[size_t(layerBank_[l])][size_t(layerProgram_[l])];
    } else if (n >= 1166 && n <= 1177)
        setByte(stack, n - 1141, v); // arpeggiator
    else if (n >= 1189 && n <= 1191)
        setByte(stack, n - 1138, v); // pan
    else if (n >= 1280 && n <= 1309)
        setByte(globals, globalPosition(n), v);
    else if (n >= 1024 && n < 1024 + StackSize)
        setByte(stack, n - 1024, v);
}

std::array<QByteArray, 128> &SimInstrument::stackBankRef(bool split, int bank)
{
    // Banks out of range are clamped, not refused. The reference lets callers store through it.
    if (split)
        return splits[size_t(qBound(0, bank, 3))];
    return doubles[size_t(qBound(0, bank, 5))];
}

int SimInstrument::plusProgramBank(bool split, int bank)
{
    // The first of two neighbouring program banks that belong to a plus bank, one for each layer:
    // slot 5 of split bank 1 goes with programs 5 of banks 12 and 13. -1 means the bank carries no
    // programs.
    if (split)
        return bank == 1 ? 12 : bank == 3 ? 16 : -1;
    return bank == 1 ? 14 : bank == 4 ? 18 : -1;
}

QByteArray SimInstrument::stackDump(bool split, int bank, int slot)
{
    QByteArray record = stackBankRef(split, bank)[size_t(slot)];
    const int p = plusProgramBank(split, bank);
    QByteArray fields;
    fields.append(char(bank)).append(char(slot));
    if (p < 0)
        return frame(0x07, fields + pack(record, 152));
    // The record is a copy, so pointing its layers at the programs sent along leaves the stored
    // stack unchanged.
    record[64] = char(p);
    record[65] = char(slot);
    record[96] = char(p + 1);
    record[97] = char(slot);
    fields.append(pack(record, 152));
    fields.append(char(0x02))
        .append(char(p))
        .append(char(slot))
        .append(pack(programs[size_t(p)][size_t(slot)], 592));
    fields.append(char(0x02)).append(char(p + 1)).append(char(slot));
    fields.append(pack(programs[size_t(p + 1)][size_t(slot)], 592));
    return frame(0x0C, fields);
}

void SimInstrument::message(const QByteArray &m)
{
    // Kept before any check, so tests also find the messages that are ignored below.
    sysexIn.append(m);
    const int n = int(m.size());
    if (n == 6 && u(m, 1) == 0x7E && u(m, 3) == 0x06 && u(m, 4) == 0x01) {
        QByteArray reply = QByteArray::fromHex("F07E7F0602105800000000000000F7");
        reply[6] = char(module ? 0x59 : 0x58);
        reply[10] = char(osMajor);
        reply[11] = char(osMinor);
        send(reply);
        return;
    }
    if (n < 5 || u(m, 1) != 0x10 || u(m, 2) != 0x58)
        return;
    // In a five-byte message `bank` is the closing F7 and `slot` reads 0. Each command therefore
    // checks the exact length before using them.
    const int cmd = u(m, 3);
    const int bank = u(m, 4);
    const int slot = u(m, 5);
    QByteArray fields;
    switch (cmd) {
    case 0x05: // program request
        if (n == 7 && bank < ProgramBanks && slot < 128)
            send(frame(0x02, QByteArray().append(char(bank)).append(char(slot)) +
                                 pack(programs[size_t(bank)][size_t(slot)], 592)));
        break;
    case 0x06:
        if (n == 5)
            send(frame(0x03, pack(editProgram[layer == 1 ? 1 : 0], 592)));
        break;
    case 0x09:
        if (n == 7 && slot < 128)
            send(stackDump(splitMode(), bank, slot));
        break;
    case 0x0A:
        if (n == 5) {
            const QByteArray &stack = editStack[splitMode() ? 0 : 1];
            if (plusProgramBank(splitMode(), stackBank) >= 0) {
                // 133 stack bytes, then the two programs at 133 and 651, with 6 bytes between
                // them. 1336 packed bytes hold 1169 of these 1174; the five left out are trailing
                // zeros.
                QByteArray plus = fit(stack.left(133), 133) + fit(editProgram[0], 512) + QByteArray(6, '\0') +
                                  fit(editProgram[1], 512) + QByteArray(11, '\0');
                send(frame(0x18, pack(plus, 1336)));
            } else {
                send(frame(0x08, pack(stack, 152)));
            }
        }
        break;
    case 0x0E:
        if (n == 5)
            send(frame(0x0F, QByteArray(1, '\0') + globals));
        break;
    case 0x02:
        if (n == 599 && bank < ProgramBanks && slot < 128)
            programs[size_t(bank)][size_t(slot)] = unpack(m.mid(6, 592), ProgramSize);
        break;
    case 0x03:
        if (n == 597)
            editProgram[layer == 1 ? 1 : 0] = unpack(m.mid(4, 592), ProgramSize);
        break;
    case 0x07:
    case 0x0C:
        if ((n == 159 || n == 1349) && slot < 128) {
            const QByteArray record = unpack(m.mid(6, 152), StackSize);
            // The kind comes from the record itself, not from the current mode.
            stackBankRef(u(record, 1) != 3, bank)[size_t(slot)] = record;
            if (n == 1349) {
                // Each offset lies three bytes before its program's 02 mark, at 158 and 753, so at
                // + 4 is the bank and at + 6 the packed data. The slot is the stack's own.
                for (int at : {155, 750}) {
                    const int pb = u(m, at + 4);
                    if (pb < ProgramBanks)
                        programs[size_t(pb)][size_t(slot)] = unpack(m.mid(at + 6, 592), ProgramSize);
                }
            }
        }
        break;
    case 0x08:
        if (n == 157) {
            const QByteArray record = unpack(m.mid(4, 152), StackSize);
            editStack[u(record, 1) == 3 ? 1 : 0] = record;
        }
        break;
    case 0x18:
        if (n == 1341) {
            const QByteArray plus = unpack(m.mid(4, 1336), 1174);
            const QByteArray record = fit(plus.left(133), StackSize);
            editStack[u(record, 1) == 3 ? 1 : 0] = record;
            editProgram[0] = plus.mid(133, 512);
            editProgram[1] = plus.mid(651, 512);
        }
        break;
    case 0x0B: // store the stack edit buffer
        if (n == 7 && slot < 128)
            stackBankRef(splitMode(), bank)[size_t(slot)] = editStack[splitMode() ? 0 : 1];
        break;
    case 0x50: // store the program edit buffer
        if (n == 8 && bank < ProgramBanks && slot < 128)
            programs[size_t(bank)][size_t(slot)] = editProgram[layer == 1 ? 1 : 0];
        break;
    case 0x15: // eight programs
        if (n == 4765)
            for (int k = 0; k < 8; ++k) {
                // 595 is the mark, bank and slot plus 592 packed bytes; with the header and F7,
                // eight make 4765.
                const int at = 4 + 595 * k;
                const int b = u(m, at + 1), s = u(m, at + 2);
                if (u(m, at) == 0x02 && b < ProgramBanks && s < 128)
                    programs[size_t(b)][size_t(s)] = unpack(m.mid(at + 3, 592), ProgramSize);
            }
        break;
    case 0x16: // eight stacks
        if (n == 1237)
            for (int k = 0; k < 8; ++k) {
                const int at = 4 + 154 * k;
                const int b = u(m, at), s = u(m, at + 1);
                const QByteArray record = unpack(m.mid(at + 2, 152), StackSize);
                if (s < 128)
                    stackBankRef(u(record, 1) != 3, b)[size_t(s)] = record;
            }
        break;
    case 0x17: // eight stacks with their programs, into the plus bank of their kind
        if (n == 10757)
            for (int k = 0; k < 8; ++k) {
                // 1344 is bank and slot, 152 packed stack bytes and two programs of 595. The
                // stack's bank byte is not read, while the programs go to the banks they name.
                const int at = 4 + 1344 * k;
                const int s = u(m, at + 1);
                const QByteArray record = unpack(m.mid(at + 2, 152), StackSize);
                if (s >= 128)
                    continue;
                stackBankRef(u(record, 1) != 3, 1)[size_t(s)] = record;
                for (int p : {at + 154, at + 749}) {
                    const int b = u(m, p + 1);
                    if (u(m, p) == 0x02 && b < ProgramBanks)
                        programs[size_t(b)][size_t(s)] = unpack(m.mid(p + 3, 592), ProgramSize);
                }
            }
        break;
    default:
        break;
    }
}
