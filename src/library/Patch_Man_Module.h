#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

// The program library, as far as the program model names categories with it.
class Library_Class
{
public:
    Library_Class();
    // Category label texts by category number; 0 to 25 start as the default names.
    QStringList Cat_Label;
};

namespace Patch_Man_Module {

// The one program library; made at start-up before any category is named.
extern std::shared_ptr<Library_Class> PLIB;

// Cat_Label(n) of PLIB; the empty text when there is no such label (or no library yet).
QString categoryLabel(qint64 n);

// Makes a fresh library (start-up, and tests).
void reset();

} // namespace Patch_Man_Module
