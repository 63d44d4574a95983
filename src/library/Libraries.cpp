/*
 * Looks up category labels with a bounds check.
 */
#include "library/Libraries.h"

#include "model/VAV_Program.h"

QString Libraries::categoryLabel(qint64 n) const
{
    // PLIB is tested first because the size check dereferences it.
    if (!PLIB || n < 0 || n >= PLIB->Cat_Label.size())
        return QString();
    return PLIB->Cat_Label.at(int(n));
}
