#include "tools/ToolEngines.h"

#include <memory>
#include <utility>

namespace ToolEngines
{

namespace
{

std::shared_ptr<GeneratParClass> engines[2];
std::function<QByteArray()> padSources[2];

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

void setPadSource(bool morph, std::function<QByteArray()> source)
{
    padSources[morph ? 1 : 0] = std::move(source);
}

bool saveSettings(bool morph)
{
    GeneratParClass &engine = made(morph);
    if (!engine.Pref_Loaded)
        return true;
    if (const auto &source = padSources[morph ? 1 : 0])
        engine.GF_PADSET = source().leftJustified(EngineSettingsFormat::PadsetSize, '\0', true);
    return engine.File_Save_Instance(morph ? GeneratParClass::Morpher : GeneratParClass::Generator);
}

void reset()
{
    slot(false).reset();
    slot(true).reset();
}

} // namespace ToolEngines
