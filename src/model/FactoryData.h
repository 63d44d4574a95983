#pragma once

#include <QByteArray>
#include <QString>

// The factory data the editor carries beside its executable, made from the
// record layouts. The build runs tools/make_bundle_data to write these into
// the resources folder; the bundle accessors fall back to the same images when
// a file there is missing or of the wrong size, so a broken install still
// starts with sound data the instrument accepts.
namespace FactoryData
{

constexpr int ProgramSize = 512;
constexpr int StackSize = 150;
constexpr int ProgramBankSize = 128 * ProgramSize; // 65536
constexpr int StackBankSize = 128 * StackSize;     // 19200
constexpr int ProgramBankCount = 20;               // the stored program banks 0..19
constexpr int SplitBankCount = 4;
constexpr int DoubleBankCount = 6;
// Lengths an all-data block may have, newest form first.
constexpr int UserBlockSize = 751464;
constexpr int UserBlockSizeOld2 = 431668;
constexpr int UserBlockSizeOld1 = 366132;

// One initial program: every parameter at its initial value, named.
QByteArray initialProgram(const QString &name = QStringLiteral("Init Program"));
// kind 0 the initial split stack (type byte 2), 1 the initial double (3).
QByteArray initialStack(int kind, const QString &name = QString());

QByteArray programBanks();
QByteArray splitBanks();
QByteArray doubleBanks();
// The factory preset set, in the form of an all-data file.
QByteArray userPresets();

// Writes a 20-byte name padded with spaces at offset into image.
void putName(QByteArray &image, int offset, const QString &name);

} // namespace FactoryData
