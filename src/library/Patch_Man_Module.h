#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

#include "library/Library_Class.h"
#include "library/Library_StackClass.h"

namespace Patch_Man_Module
{

// The one program library; made at start-up before any category is named.
extern std::shared_ptr<Library_Class> PLIB;
// The one stack library; made at start-up right after the program library.
extern std::shared_ptr<Library_StackClass> SLIB;

// Cat_Label(n) of PLIB; the empty text when there is no such label (or no library yet).
QString categoryLabel(qint64 n);

// Makes fresh libraries (start-up, and tests).
void reset();

} // namespace Patch_Man_Module
