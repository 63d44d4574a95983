/*
 * Maps a panel section to its parameter table entries and an entry back to a program byte. listFor
 * takes layer A's fixed list and shifts it by 512 for layer B; byteOf undoes that shift. Neither
 * keeps any state.
 */
#include "model/SectionLists.h"

#include "model/ParamAccess.h"

#include <initializer_list>

namespace SectionLists
{

namespace
{

QVector<qint64> layerA(qint64 kind)
{
    auto of = [](std::initializer_list<qint64> l) { return QVector<qint64>(l); };
    switch (kind) {
    case 1:
        return of({73, 2003, 2002, 2004, 2001, 2000});
    case 2:
        return of({26, 14, 68, 69, 70, 71, 74, 3});
    case 3:
        return of({29, 30, 31, 32, 33, 34, 35, 36, 37, 38});
    case 4:
        return of({1, 7, 2, 5, 6, 9, 12, 13});
    case 5:
        return of({19, 20, 21, 22, 23, 24, 25, 59});
    case 6:
        return of({60, 61, 62, 63, 64, 65, 66, 67});
    case 7:
        return of({2010, 2012});
    case 8:
        return of({2020, 2021, 2022, 2023, 2030, 2031, 2032, 2033, 2034, 2035, 2036, 2037, 2040, 2041});
    case 9: {
        QVector<qint64> l;
        for (qint64 i = 80; i <= 91; ++i)
            l << i;
        return l;
    }
    case 10:
        return of({15, 16, 17, 18, 131});
    case 11:
        return of({27, 28, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50,
                   51, 52, 53, 54, 55, 56, 57, 58, 72, 78, 79, 92, 128});
    case 12:
        return of({4, 5000, 8, 10, 11, 97, 98, 99, 96, 100, 101, 123, 93, 5001});
    case 13:
        return of({75, 76});
    case 14:
        return of({94, 95, 77, 122, 129, 130, 135, 132, 133, 134});
    default:
        return {};
    }
}

} // namespace

QVector<qint64> listFor(qint64 kind, qint64 layer)
{
    QVector<qint64> list = layerA(kind);
    // layer must be 0 or 1, as byteOf knows only two ranges of 512. For kind 4 on layer 1, entry 7
    // becomes 519, which byteOf turns back into 7.
    const qint64 base = layer * 512;
    for (qint64 &index : list) {
        if (index != 2010 && index != 2012)
            index += base;
    }
    return list;
}

qint64 byteOf(qint64 index)
{
    // Mirrors are resolved first: 5000 lies outside both ranges and would otherwise end as -1. A
    // negative answer leaves index as it was.
    if (const qint64 parameter = ParamAccess::mirroredParameter(index); parameter >= 0)
        index = parameter;
    if (index >= 0 && index < 512)
        return index;
    if (index >= 512 && index < 1024)
        return index - 512;
    // Entries such as 2003 that mirror no parameter end here.
    return -1;
}

} // namespace SectionLists
