#pragma once

#include <QByteArray>

// A part of a byte array that shares the array's storage instead of copying
// it: loading a 2 MB library or the stored banks then costs little more than
// reading the file. The part behaves as any QByteArray: the first change
// copies it out (copy on write), and the storage lives while any part refers
// to it. Unlike a copy its bytes need not be followed by a terminating '\0',
// so it must not be handed on as a C string (no image of the library is).
namespace SharedBytes
{

inline QByteArray slice(const QByteArray &bytes, qsizetype pos, qsizetype length)
{
    if (pos < 0 || length <= 0 || pos + length > bytes.size())
        return bytes.mid(pos, length);
    QByteArray part = bytes;
    QByteArray::DataPointer &d = part.data_ptr();
    // Raw data (QByteArray::fromRawData) has no storage to share: copy.
    if (!d.isMutable())
        return bytes.mid(pos, length);
    // The shared storage may start anywhere inside its allocation; Qt's own
    // removal from the front works the same way.
    d.setBegin(d.begin() + pos);
    d.size = length;
    return part;
}

} // namespace SharedBytes
