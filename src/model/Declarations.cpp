#include "model/Declarations.h"

namespace Declarations {

QByteArray QHEAD = QByteArray::fromHex("F01058");
bool GONOT = false;
bool MACX = false;

void reset()
{
    QHEAD = QByteArray::fromHex("F01058");
    GONOT = false;
    MACX = false;
}

} // namespace Declarations
