#include "model/Declarations.h"

namespace Declarations
{

bool GONOT = false;
bool MACX = false;
std::array<QString, 101> ssA;
bool XP_ON = false;

void storeSettingsLines(const QStringList &lines)
{
    for (size_t n = 0; n < ssA.size(); ++n)
        ssA[n] = qsizetype(n) < lines.size() ? lines.at(qsizetype(n)) : QString();
}

void reset()
{
    GONOT = false;
    MACX = false;
    ssA.fill(QString());
    XP_ON = false;
}

} // namespace Declarations
