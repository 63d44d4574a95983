#pragma once

#include <QByteArray>
#include <QList>

#include <array>
#include <functional>

// A VA-Z8 as seen from its MIDI ports, written from the instrument's message
// set alone (none of the editor's builders or parsers): its own memory of
// program banks, split and double stack banks, the two program edit buffers,
// the stack edit buffers and the global parameters. It answers requests,
// takes dumps, group messages and store commands into memory, and applies
// NRPN parameter changes, bank select and program change, mode (CC 119) and
// layer (CC 95) to its edit buffers.
class SimInstrument
{
  public:
    static constexpr int ProgramBanks = 20; // user, factory and the plus-stack layer banks
    static constexpr int ProgramSize = 512;
    static constexpr int StackSize = 150;

    explicit SimInstrument(bool module = false);

    // Bytes as they arrive on the instrument's MIDI IN; several messages or
    // part of one per call, running status allowed.
    void receive(const QByteArray &bytes);
    // Where the instrument's MIDI OUT goes.
    std::function<void(const QByteArray &)> transmit;

    // Fills every record with a pattern of its own (bank, slot, position),
    // 8-bit values included, so that any misplaced byte shows.
    void fillWithPatterns();

    std::array<std::array<QByteArray, 128>, ProgramBanks> programs;
    std::array<std::array<QByteArray, 128>, 4> splits;
    std::array<std::array<QByteArray, 128>, 6> doubles;
    std::array<QByteArray, 2> editProgram; // layer A (lower), layer B (upper)
    std::array<QByteArray, 2> editStack;   // split, double
    QByteArray globals;                    // values of the global dump
    int mode = 0;                          // 0 normal, 2 split, 3 double (CC 119 values)
    int layer = 0;                         // CC 95 value: 0 lower, 1 upper, 2 both
    int stackBank = 0;                     // current stack bank of the current mode
    int osMajor = 1;
    int osMinor = 12;
    bool module = false;

    // Every complete SysEx message taken, and every NRPN applied (number, value).
    QList<QByteArray> sysexIn;
    QList<std::pair<int, int>> nrpnIn;

    // 7-bit packing as the instrument does it: every 7 record bytes become a
    // byte of their top bits (bit k-1 for the k-th byte) and the 7 bytes
    // without them; the record is cut or zero-filled to fill packedLength.
    static QByteArray pack(const QByteArray &record, int packedLength);
    static QByteArray unpack(const QByteArray &packed, int recordLength);

  private:
    void message(const QByteArray &m);
    void channelMessage(int status, int d1, int d2);
    void controller(int number, int value);
    void applyNrpn(int number, int value);
    void selectProgram(int bank, int program);
    void send(const QByteArray &m);
    bool splitMode() const { return mode != 3; }
    std::array<QByteArray, 128> &stackBankRef(bool split, int bank);
    static int plusProgramBank(bool split, int bank);
    QByteArray stackDump(bool split, int bank, int slot);

    QByteArray sysex_;
    bool inSysex_ = false;
    int running_ = 0;
    QByteArray data_;
    int nrpnMsb_ = 127, nrpnLsb_ = 127, valueMsb_ = 0;
    int bankSelect_ = 0;
    std::array<int, 2> layerBank_{};
    std::array<int, 2> layerProgram_{};
};
