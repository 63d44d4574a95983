#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Seven-bit packing of the records that travel inside SysEx dumps. Every seven
// record bytes become eight: a byte with their seven top bits, then the seven
// bytes with bit 7 cleared. The packed length is fixed per record kind.
namespace ZUR_Zip
{

// Packs a 150-, 512- or 1174-byte record into 152, 592 or 1336 bytes; any other
// length gives an empty result.
QByteArray PackData(const QByteArray &record);
// The same packed bytes appended to out (nothing for another length), for a
// message built in one block; the record does not lie in out.
void appendPacked(QByteArray &out, QByteArrayView record);

// Decodes a whole message (F0 .. F7), recognised by its length alone:
// 157/159 give a 150-byte stack record, 597/599 a 512-byte program image,
// 1341/1349 1300 bytes. Any other length gives an empty result.
QByteArray UnPackData(QByteArrayView message);

// The packed length for a record length (0 when the length is not packed).
int packedLength(int recordLength);

} // namespace ZUR_Zip
