#pragma once

#include "library/Libraries.h"
#include "library/Library_Class.h"
#include "phantom/PhantomClass.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>

// bytes takes values 0 to 127, eight bytes to a draw of a splitmix64
// stream that gen seeds: drawn from gen itself, four bytes to a draw, the
// 65 MB of a full phantom store were a third of a sanitized run of the
// benchmarks. The store's costs do not hang on the bytes' values.
inline void fillSevenBitBytes(QByteArray &bytes, std::mt19937 &gen)
{
    std::uint64_t state = (std::uint64_t(gen()) << 32) | std::uint64_t(gen());
    auto draw = [&state] {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return (z ^ (z >> 31)) & 0x7F7F7F7F7F7F7F7Full;
    };
    char *at = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        const std::uint64_t eight = draw();
        std::memcpy(at + i, &eight, 8);
    }
    if (i < size) {
        const std::uint64_t rest = draw();
        std::memcpy(at + i, &rest, size_t(size - i));
    }
}

// Fills the phantom store to its 1001 banks of random bytes drawn from gen.
inline void fillFullPhantoms(PhantomClass &phantoms, std::mt19937 &gen)
{
    QByteArray bank(PhantomClass::BankSize, '\0');
    while (phantoms.uCount + 1 < PhantomClass::MaxBanks) {
        fillSevenBitBytes(bank, gen);
        phantoms.add_Bank(bank, QStringLiteral("Bank %1").arg(phantoms.uCount + 2));
    }
}

// A phantom store of 1001 banks, the same bytes on every run, saved to path.
inline std::unique_ptr<PhantomClass> fullPhantomsSavedTo(const QString &path)
{
    auto made = std::make_unique<PhantomClass>();
    made->ACTIVE = false;
    std::mt19937 gen(7);
    fillFullPhantoms(*made, gen);
    made->PreSave_PHANTOM(path);
    return made;
}

// Full stores, the same bytes on every run: every category of the program
// library full (31 x 128 = 3968 programs) and, when a store is given, 1001
// phantom banks in it.
inline void fillFullStores(Libraries &libraries, PhantomClass *phantoms)
{
    std::mt19937 gen(11);
    for (int c = 0; c < Library_Class::Categories; ++c)
        for (int i = 0; i < 128; ++i) {
            QByteArray image(512, '\0');
            fillSevenBitBytes(image, gen);
            libraries.PLIB->AddItem(image, c);
        }
    if (phantoms)
        fillFullPhantoms(*phantoms, gen);
}
