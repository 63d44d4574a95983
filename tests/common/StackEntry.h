#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "library/Library_StackClass.h"
#include "model/STK_Program.h"
#include "stacks/PATCH_Class.h"

// A split stack library entry with a name and a category, its stack bytes
// all 0x05.
inline QByteArray splitStackEntry(const QByteArray &name, int category)
{
    QByteArray stack(STK_Program::ImageSize, '\x05');
    stack[STK_Program::TypeOffset] = char(2);
    PATCH_Class p;
    p.set_STACK(stack, 1);
    p.set_Patch_Name(QString::fromLatin1(name));
    p.set_Patch_Categ(category);
    return p.get_PATCH();
}

// Adds a split entry of each name to the category, in order.
inline void fillStackCategory(Library_StackClass &library, qint64 category, const QStringList &names)
{
    for (const QString &n : names)
        library.AddItem(splitStackEntry(n.toLatin1(), int(category)), category);
}

// The names of a category's entries, in order, trimmed.
inline QStringList stackNames(Library_StackClass &library, qint64 category)
{
    QStringList out;
    for (qint64 i = 0; i < library.getCatSize(category); ++i)
        out << library.get_Name(category, i).trimmed();
    return out;
}
