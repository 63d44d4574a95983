#include "library/Libraries.h"

#include "model/VAV_Program.h"

namespace
{
std::shared_ptr<Libraries> theLibraries = std::make_shared<Libraries>();
}

QString Libraries::categoryLabel(qint64 n) const
{
    if (!PLIB || n < 0 || n >= PLIB->Cat_Label.size())
        return QString();
    return PLIB->Cat_Label.at(int(n));
}

Libraries &Libraries::current()
{
    return *theLibraries;
}

void Libraries::setCurrent(std::shared_ptr<Libraries> libraries)
{
    theLibraries = libraries ? std::move(libraries) : std::make_shared<Libraries>();
}
