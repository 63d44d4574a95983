#pragma once

#include <QByteArray>
#include <QHash>

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstring>

// A compact form of the large inputs a fuzz target reads: a run of bytes
// repeated from earlier in the input costs a few bytes instead of its length.
// The seeds that reach the large readers (a user-data block of 750 kB, a bank
// file) are made in this form, so every input libFuzzer keeps and mutates
// stays a few kilobytes while the readers still see whole blocks; under the
// address checker a large input was fresh memory for every copy libFuzzer
// and the target made of it. A mutated length or distance gives a block of
// another size, which is what the size checks of the readers are about.
//
// The form: the two marker bytes, then steps. A step byte below 0x80 is a
// literal: that many bytes plus one follow and are taken as they are. A step
// byte from 0x80 up is a repeat: with the two bytes after it, its low seven
// bits give the length less one (up to 8 MB); the next three bytes give the
// distance back less one, from where the output stands. A distance past the
// start of the output starts at its first byte; a repeat with nothing before
// it gives nothing. The output stops at the limit the target gives, and a
// step cut short by the end of the input takes what is there. Any bytes are
// a valid input, and every input can be written in this form.
namespace Compact
{

inline constexpr char Marker[2] = {'\xC7', '\x5A'};

inline bool isCompact(const char *data, qsizetype size)
{
    return size >= 2 && data[0] == Marker[0] && data[1] == Marker[1];
}

namespace detail
{
inline qsizetype bigEndian(const unsigned char *p, int bytes)
{
    qsizetype v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Runs the steps over out from at, writing only when write is set: the
// first pass finds the size, so that the output is sized once.
inline qsizetype run(const char *data, qsizetype size, qsizetype limit, char *out, qsizetype at, bool write)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data) + 2;
    const auto *end = reinterpret_cast<const unsigned char *>(data) + size;
    qsizetype now = at;
    while (p < end && now < limit) {
        const unsigned step = *p++;
        if (step < 0x80) {
            const qsizetype n = std::min({qsizetype(step) + 1, qsizetype(end - p), limit - now});
            if (write)
                std::memcpy(out + now, p, size_t(n));
            p += std::min(qsizetype(step) + 1, qsizetype(end - p));
            now += n;
            continue;
        }
        if (end - p < 5)
            break;
        qsizetype length = ((qsizetype(step & 0x7F) << 16) | bigEndian(p, 2)) + 1;
        const qsizetype distance = std::min(bigEndian(p + 2, 3) + 1, now);
        p += 5;
        if (distance == 0)
            continue;
        length = std::min(length, limit - now);
        if (!write) {
            now += length;
            continue;
        }
        // The repeated bytes are periodic from their source on: each copy
        // doubles the run it may copy from.
        const qsizetype from = now - distance;
        while (length > 0) {
            const qsizetype n = std::min(length, now - from);
            std::memcpy(out + now, out + from, size_t(n));
            now += n;
            length -= n;
        }
    }
    return now;
}
} // namespace detail

// Puts the input's bytes into out from at on: expanded when they are in the
// compact form (at most limit bytes of them), else as they are. The bytes
// before at stay, and a repeat may reach back into them. out is resized in
// place: a buffer kept from input to input is not fresh memory each time.
// Its room past the input's end is marked unaddressable for the address
// checker, so a read past the end is still found, as in libFuzzer's own copy.
inline void take(QByteArray &out, qsizetype at, const char *data, qsizetype size, qsizetype limit);

// Makes all of a kept buffer's room addressable again, before it is written
// (take does it itself). Whoever still shares the storage may write into all
// of it, too.
inline void reuse(QByteArray &out)
{
    if (out.capacity() > 0)
        ASAN_UNPOISON_MEMORY_REGION(out.constData(), size_t(out.capacity()));
}

namespace detail
{
// The byte after the end is the array's terminating zero, which Qt
// promises; the room after it is not the input's.
inline void guardRoom(const QByteArray &out)
{
    if (out.capacity() > out.size() + 1)
        ASAN_POISON_MEMORY_REGION(out.constData() + out.size() + 1, size_t(out.capacity() - out.size() - 1));
}

inline void copyInto(QByteArray &out, qsizetype at, const char *data, qsizetype size)
{
    out.resize(at + size);
    if (size > 0)
        std::memcpy(out.data() + at, data, size_t(size));
}
} // namespace detail

inline void take(QByteArray &out, qsizetype at, const char *data, qsizetype size, qsizetype limit)
{
    reuse(out);
    if (!isCompact(data, size)) {
        detail::copyInto(out, at, data, size);
    } else {
        out.resize(at);
        const qsizetype total = detail::run(data, size, at + limit, nullptr, at, false);
        out.resize(total);
        detail::run(data, size, total, out.data(), at, true);
    }
    detail::guardRoom(out);
}

// The bytes as they are, in a kept buffer guarded as take() guards it, for a
// target whose inputs are never in the compact form.
inline void takeAsIs(QByteArray &out, const char *data, qsizetype size)
{
    reuse(out);
    detail::copyInto(out, 0, data, size);
    detail::guardRoom(out);
}

// The compact form of bytes (for the seeds): repeats of eight bytes or more
// found by their last earlier place, the rest as literals.
inline QByteArray pack(const QByteArray &bytes)
{
    QByteArray packed(Marker, 2);
    QByteArray literal;
    const auto flush = [&] {
        for (qsizetype i = 0; i < literal.size(); i += 128) {
            const qsizetype n = std::min<qsizetype>(128, literal.size() - i);
            packed += char(n - 1);
            packed += literal.mid(i, n);
        }
        literal.clear();
    };
    QHash<quint32, qsizetype> last;
    const auto key = [&](qsizetype i) {
        quint32 k;
        std::memcpy(&k, bytes.constData() + i, 4);
        return k;
    };
    qsizetype i = 0;
    while (i < bytes.size()) {
        qsizetype length = 0;
        qsizetype distance = 0;
        if (i + 4 <= bytes.size()) {
            const auto seen = last.constFind(key(i));
            if (seen != last.cend() && i - *seen <= (1 << 24)) {
                const qsizetype from = *seen;
                while (i + length < bytes.size() && length < (1 << 23) &&
                       bytes[from + length] == bytes[i + length])
                    ++length;
                distance = i - from;
            }
            last.insert(key(i), i);
        }
        if (length < 8) {
            literal += bytes[i++];
            continue;
        }
        flush();
        const qsizetype l = length - 1;
        const qsizetype d = distance - 1;
        packed += char(0x80 | (l >> 16));
        packed += char((l >> 8) & 0xFF);
        packed += char(l & 0xFF);
        packed += char((d >> 16) & 0xFF);
        packed += char((d >> 8) & 0xFF);
        packed += char(d & 0xFF);
        i += length;
    }
    flush();
    return packed;
}

} // namespace Compact
