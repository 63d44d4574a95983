#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The rows of the search box: one for every program of the six user banks
// or stack of the current mode's first stack bank that fits a search type,
// each with the key that locates it (bank * 1000 + place for a program, the
// stack number for a stack).
namespace SearchList
{

// Program types 0 name, 1 number, 2 category, 3 bank, 4 group; stack types
// 100 name, 101 number, 102 category.
constexpr qint64 ByName = 0;
constexpr qint64 ByNumber = 1;
constexpr qint64 ByCategory = 2;
constexpr qint64 ByBank = 3;
constexpr qint64 ByGroup = 4;
constexpr qint64 StackByName = 100;
constexpr qint64 StackByNumber = 101;
constexpr qint64 StackByCategory = 102;

bool isProgramType(qint64 type);
bool isStackType(qint64 type);

struct Rows {
    // The type the rows serve; -1 for a type the box does not know.
    qint64 mode = -1;
    QVector<qint64> keys;
    QStringList texts;
    // Each text, case folded, to its first row: a typed text is found by one
    // lookup, not by comparing it with every row.
    QHash<QString, qint64> firstRow;
};

// The rows of a type; value filters types 2, 3, 4 and 102. With location,
// each row ends in its bank (programs), group and place.
Rows build(qint64 type, qint64 value, bool location);

// The first row whose whole text equals text, letter case aside; -1 for
// none or an empty text.
qint64 find(const Rows &rows, const QString &text);

} // namespace SearchList
