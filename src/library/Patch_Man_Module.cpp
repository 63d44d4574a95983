#include "library/Patch_Man_Module.h"

namespace Patch_Man_Module
{

std::shared_ptr<Library_Class> PLIB = std::make_shared<Library_Class>();
std::shared_ptr<Library_StackClass> SLIB = std::make_shared<Library_StackClass>();

QString categoryLabel(qint64 n)
{
    if (!PLIB || n < 0 || n >= PLIB->Cat_Label.size())
        return QString();
    return PLIB->Cat_Label.at(int(n));
}

void reset()
{
    PLIB = std::make_shared<Library_Class>();
    SLIB = std::make_shared<Library_StackClass>();
}

} // namespace Patch_Man_Module
