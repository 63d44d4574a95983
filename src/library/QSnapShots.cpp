#include "library/QSnapShots.h"

#include "model/ModelEvents.h"
#include "model/VAV_Program.h"

namespace QSnapShots
{

std::vector<std::shared_ptr<VAV_Program>> SnapPrg;
qint64 SnapPrgCount = 0;

void AddSnapShot(const VAV_Program &program)
{
    auto copy = std::make_shared<VAV_Program>();
    copy->CopyFrom(program);
    SnapPrg.resize(size_t(SnapPrgCount));
    SnapPrg.push_back(copy);
    ++SnapPrgCount;
    emit ModelEvents::instance().snapshotsChanged();
}

std::shared_ptr<VAV_Program> at(qint64 n)
{
    if (n < 0 || n >= SnapPrgCount || size_t(n) >= SnapPrg.size())
        return nullptr;
    return SnapPrg[size_t(n)];
}

void reset()
{
    SnapPrg.clear();
    SnapPrgCount = 0;
}

} // namespace QSnapShots
