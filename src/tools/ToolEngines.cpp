#include "tools/ToolEngines.h"

#include <memory>

namespace ToolEngines
{

namespace
{

std::unique_ptr<GeneratParClass> engines[2];

std::unique_ptr<GeneratParClass> &slot(bool morph)
{
    return engines[morph ? 1 : 0];
}

GeneratParClass &made(bool morph)
{
    auto &engine = slot(morph);
    if (!engine)
        engine = std::make_unique<GeneratParClass>();
    return *engine;
}

} // namespace

GeneratParClass &generator()
{
    return made(false);
}

GeneratParClass &morpher()
{
    return made(true);
}

void reset()
{
    slot(false).reset();
    slot(true).reset();
}

} // namespace ToolEngines
