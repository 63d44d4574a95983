#include "library/Patch_Man_Module.h"

#include "app/Preferences_Module.h"

Library_Class::Library_Class()
{
    // 31 categories; 26 to 30 start without a name.
    for (int i = 0; i < 31; ++i)
        Cat_Label << Preferences_Module::Default_Category(i);
}

namespace Patch_Man_Module {

std::shared_ptr<Library_Class> PLIB = std::make_shared<Library_Class>();

QString categoryLabel(qint64 n)
{
    if (!PLIB || n < 0 || n >= PLIB->Cat_Label.size())
        return QString();
    return PLIB->Cat_Label.at(int(n));
}

void reset()
{
    PLIB = std::make_shared<Library_Class>();
}

} // namespace Patch_Man_Module
