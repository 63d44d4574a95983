#pragma once

#include <QString>
#include <QtGlobal>

namespace Patch_Man_Module
{

// Cat_Label(n) of the current program library; the empty text when there is
// no such label (or no library).
QString categoryLabel(qint64 n);

} // namespace Patch_Man_Module
