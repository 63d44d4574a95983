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

// bytes takes values 0 to 127 drawn from gen, four bytes to a draw: a draw
// a byte made the 65 MB of a full phantom store the larger part of a
// sanitized run of the benchmarks.
inline void fillSevenBitBytes(QByteArray &bytes, std::mt19937 &gen)
{
    char *at = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (; i + 4 <= size; i += 4) {
        const std::uint32_t four = std::uint32_t(gen()) & 0x7F7F7F7Fu;
        std::memcpy(at + i, &four, 4);
    }
    for (; i < size; ++i)
        at[i] = char(gen() & 0x7F);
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
