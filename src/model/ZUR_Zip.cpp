#include "model/ZUR_Zip.h"

#include <cstdint>
#include <cstring>

namespace ZUR_Zip
{

namespace
{

// Seven record bytes at r (little-endian in one word) become one packed group
// in one word: the top-bit byte first, then the seven bytes with bit 7 cleared.
// Working on whole words keeps a program image within a few times a plain copy.
inline std::uint64_t packGroup(std::uint64_t seven)
{
    const std::uint64_t tops = seven & 0x0080808080808080ULL;
    // Gathers bit 7 of byte k into bit 56 + k, that is bit k of the top byte.
    const std::uint64_t topByte = ((tops * 0x0002040810204080ULL) >> 56) & 0x7F;
    return ((seven & 0x007F7F7F7F7F7F7FULL) << 8) | topByte;
}

// The top-bit byte is read as a count tested from 64 down to 1; a byte that
// is itself 128 or more (never valid inside SysEx) therefore sets all seven.
inline std::uint64_t unpackGroup(std::uint64_t group)
{
    std::uint64_t t = group & 0xFF;
    if (t > 0x7F)
        t = 0x7F;
    // Spreads bit k of the top byte to bit 7 of byte k.
    const std::uint64_t spread = (t * 0x0002040810204081ULL) & 0x0080808080808080ULL;
    return ((group >> 8) ^ spread) & 0x00FFFFFFFFFFFFFFULL;
}

struct UnpackShape {
    int messageLength;
    int payloadStart;
    int payloadLength;
    int resultLength;
};

constexpr UnpackShape kShapes[] = {
    {157, 4, 152, 150}, {159, 6, 152, 150},    {597, 4, 592, 512},
    {599, 6, 592, 512}, {1341, 4, 1336, 1300}, {1349, 6, 1342, 1300},
};

} // namespace

int packedLength(int recordLength)
{
    switch (recordLength) {
    case 150:
        return 152;
    case 512:
        return 592;
    case 1174:
        return 1336;
    default:
        return 0;
    }
}

namespace
{
// Packs n record bytes at src into the packed length's bytes at dst.
void packInto(unsigned char *dst, const unsigned char *src, int n, int packed)
{
    const int groups = packed / 8;
    for (int g = 0; g < groups; ++g) {
        const int at = 7 * g;
        std::uint64_t seven = 0;
        if (at + 8 <= n) {
            std::memcpy(&seven, src + at, 8);
            seven &= 0x00FFFFFFFFFFFFFFULL;
        } else {
            // Record positions past the end count as zero bytes.
            for (int k = 0; k < 7 && at + k < n; ++k)
                seven |= std::uint64_t(src[at + k]) << (8 * k);
        }
        const std::uint64_t group = packGroup(seven);
        std::memcpy(dst + 8 * g, &group, 8);
    }
}
} // namespace

QByteArray PackData(const QByteArray &record)
{
    const int n = int(record.size());
    const int packed = packedLength(n);
    if (packed == 0)
        return QByteArray();
    QByteArray out(packed, Qt::Uninitialized);
    packInto(reinterpret_cast<unsigned char *>(out.data()),
             reinterpret_cast<const unsigned char *>(record.constData()), n, packed);
    return out;
}

void appendPacked(QByteArray &out, QByteArrayView record)
{
    const int n = int(record.size());
    const int packed = packedLength(n);
    if (packed == 0)
        return;
    const qsizetype at = out.size();
    out.resize(at + packed);
    packInto(reinterpret_cast<unsigned char *>(out.data()) + at,
             reinterpret_cast<const unsigned char *>(record.data()), n, packed);
}

// Reader of outside input: a dump's packed data.
QByteArray UnPackData(QByteArrayView message)
{
    const int length = int(message.size());
    const UnpackShape *shape = nullptr;
    for (const UnpackShape &s : kShapes)
        if (s.messageLength == length)
            shape = &s;
    if (!shape)
        return QByteArray();

    // Room for every group the payload starts plus one word of slack, so the
    // last group can be stored whole; only the tail past the decoded bytes
    // needs clearing.
    const int groups = (shape->payloadLength + 7) / 8;
    const int decoded = 7 * groups;
    const int room = decoded + 8 > shape->resultLength ? decoded + 8 : shape->resultLength;
    QByteArray out(room, Qt::Uninitialized);
    const auto *payload = reinterpret_cast<const unsigned char *>(message.constData()) + shape->payloadStart;
    auto *dst = reinterpret_cast<unsigned char *>(out.data());
    for (int g = 0; g < groups; ++g) {
        const int o = 8 * g;
        std::uint64_t group = 0;
        if (o + 8 <= shape->payloadLength) {
            std::memcpy(&group, payload + o, 8);
        } else {
            // A short last group reads zeros where the payload ends.
            for (int k = 0; o + k < shape->payloadLength; ++k)
                group |= std::uint64_t(payload[o + k]) << (8 * k);
        }
        const std::uint64_t seven = unpackGroup(group);
        std::memcpy(dst + 7 * g, &seven, 8);
    }
    std::memset(dst + decoded, 0, size_t(room - decoded));
    out.truncate(shape->resultLength);
    return out;
}

} // namespace ZUR_Zip
