// Feeds arbitrary bytes to the library's file readers. What a reader accepts
// must come back byte for byte through its writer where the format allows.
#include "library/LibraryFormat.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace LibraryFormat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    // A first byte from 0xC0 up picks the stack library; below, the three
    // older readers keep the choice their seed files were made for.
    switch (data[0] >= 0xC0 ? 3 : data[0] % 3) {
    case 0: {
        const auto parsed = parseLibrary(bytes);
        if (!parsed)
            break;
        std::array<QByteArray, CategorySlots> blocks;
        for (const QByteArray &r : parsed.value->records()) {
            if (r.size() != ProgramSize)
                std::abort();
            blocks[0] += r;
        }
        QStringList names;
        for (const QString &n : parsed.value->names)
            names << n;
        const auto again = parseLibrary(serialiseLibrary(blocks, names));
        if (!again || again.value->records() != parsed.value->records())
            std::abort();
        break;
    }
    case 1: {
        const auto parsed = parseBanks(bytes, data[0] & 4 ? StackSize : ProgramSize, 25);
        if (parsed && !bytes.startsWith(serialiseBanks(*parsed.value)))
            std::abort();
        break;
    }
    case 3: {
        // What the stack library reads is whole entries, and reads back the same.
        const auto parsed = parseStackLibrary(bytes);
        if (!parsed)
            break;
        std::array<QByteArray, CategorySlots> blocks;
        for (int c = 0; c < CategorySlots; ++c) {
            if (parsed.value->blocks[size_t(c)].size() % StackEntrySize != 0)
                std::abort();
            blocks[size_t(c)] = parsed.value->blocks[size_t(c)];
        }
        const auto again = parseStackLibrary(serialiseStackLibrary(blocks));
        if (!again || again.value->blocks != parsed.value->blocks)
            std::abort();
        break;
    }
    default: {
        // Small inputs are padded up to the full block so that its markers are reached.
        QByteArray block = bytes;
        if (block.size() < UserDataSize && (data[0] & 8))
            block = serialiseUserData({}).left(13) + block;
        const auto parsed = parseUserData(block);
        if (parsed && parsed.value->plusStacks && serialiseUserData(*parsed.value) != block)
            std::abort();
        break;
    }
    }
    return 0;
}
