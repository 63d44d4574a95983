#include "tools/ToolEngines.h"

#include <memory>

namespace ToolEngines
{

namespace
{

std::shared_ptr<GeneratParClass> engines[2];

std::shared_ptr<GeneratParClass> &slot(bool morph)
{
    return engines[morph ? 1 : 0];
}

GeneratParClass &made(bool morph)
{
    auto &engine = slot(morph);
    if (!engine)
        engine = std::make_shared<GeneratParClass>();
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

std::shared_ptr<GeneratParClass> shared(bool morph)
{
    made(morph);
    return slot(morph);
}

void reset()
{
    slot(false).reset();
    slot(true).reset();
}

} // namespace ToolEngines
