#include "sysex/SysexClass.h"

#include "model/SysexMessage.h"

SysexClass::SysexClass() : SYX(Capacity) {}

void SysexClass::additem(const QByteArray &message)
{
    if (Count >= Capacity)
        return;
    SYX[Count] = message;
    ++Count;
}

qint64 SysexClass::syxType(qint64 index) const
{
    if (index < 0 || index >= Count)
        return 0;
    return SysexMessage::kind(SYX[index]);
}

namespace ZUR_FileL_Module
{

std::shared_ptr<SysexClass> SysexC = std::make_shared<SysexClass>();

void reset()
{
    SysexC = std::make_shared<SysexClass>();
}

} // namespace ZUR_FileL_Module
