#include "tools/ToolEngines.h"

#include "tools/ToolsSession.h"

#include <memory>

namespace ToolEngines
{

namespace
{

Hooks theHooks;

std::shared_ptr<GeneratParClass> &slot(bool morph)
{
    return ToolsSession::current().engines[morph ? 1 : 0];
}

// The pad of the tool's panel, where the wiring has installed one that
// answers; empty otherwise.
QByteArray panelPad(bool morph)
{
    const Hook<QByteArray()> &pad = morph ? theHooks.morpherPad : theHooks.generatorPad;
    return pad.installed() ? pad() : QByteArray();
}

GeneratParClass &made(bool morph)
{
    auto &engine = slot(morph);
    if (!engine) {
        engine = std::make_shared<GeneratParClass>();
        engine->padNow = [morph] { return panelPad(morph); };
    }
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

Hooks &hooks()
{
    return theHooks;
}

namespace
{
void takePad(GeneratParClass &engine, bool morph)
{
    // Without a panel there is no pad to ask: the block goes as it stands.
    if (const QByteArray pad = panelPad(morph); !pad.isEmpty())
        engine.GF_PADSET = pad.leftJustified(EngineSettingsFormat::PadsetSize, '\0', true);
}
} // namespace

bool saveSettings(bool morph)
{
    GeneratParClass &engine = made(morph);
    if (!engine.Pref_Loaded)
        return true;
    takePad(engine, morph);
    return engine.File_Save_Instance(morph ? GeneratParClass::Morpher : GeneratParClass::Generator);
}

} // namespace ToolEngines
