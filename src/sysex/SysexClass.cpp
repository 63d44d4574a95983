#include "sysex/SysexClass.h"

#include "model/SysexMessage.h"
#include "model/ZUR_Zip.h"

SysexClass::SysexClass() : SYX(Capacity) {}

bool SysexClass::additem(const QByteArray &message)
{
    if (Count >= Capacity)
        return false;
    SYX[Count] = message;
    ++Count;
    return true;
}

bool SysexClass::Extract(const QByteArray &data)
{
    qsizetype at = 0;
    for (;;) {
        const qsizetype start = data.indexOf('\xF0', at);
        if (start < 0)
            return true;
        const qsizetype end = data.indexOf('\xF7', start + 1);
        if (end < 0)
            return true;
        if (!additem(data.mid(start, end - start + 1)))
            return false;
        at = end + 1;
    }
}

qint64 SysexClass::syxType(qint64 index) const
{
    if (index < 0 || index >= Count)
        return 0;
    return SysexMessage::kind(SYX[index]);
}

QByteArray SysexClass::getProgram(qint64 index) const
{
    if (syxType(index) != 5)
        return QByteArray();
    return ZUR_Zip::UnPackData(SYX[index]);
}

QByteArray SysexClass::getStack(qint64 index) const
{
    if (index < 0 || index >= Count)
        return QByteArray();
    return ZUR_Zip::UnPackData(SYX[index]);
}

namespace ZUR_FileL_Module
{

std::shared_ptr<SysexClass> SysexC = std::make_shared<SysexClass>();

void reset()
{
    SysexC = std::make_shared<SysexClass>();
}

} // namespace ZUR_FileL_Module
