#pragma once

#include <QByteArray>
#include <QString>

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
