/*
 * Fetches a category's caption from the library set current at call time.
 */
#include "library/Patch_Man_Module.h"

#include "library/Libraries.h"

namespace Patch_Man_Module
{

QString categoryLabel(qint64 n)
{
    return Libraries::current().categoryLabel(n);
}

} // namespace Patch_Man_Module
