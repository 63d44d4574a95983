#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

#include "library/Library_Class.h"

namespace Patch_Man_Module
{

// The one program library; made at start-up before any category is named.
extern std::shared_ptr<Library_Class> PLIB;

// Cat_Label(n) of PLIB; the empty text when there is no such label (or no library yet).
QString categoryLabel(qint64 n);

// Makes a fresh library (start-up, and tests).
void reset();

} // namespace Patch_Man_Module
