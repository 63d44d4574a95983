#pragma once

#include "tools/GeneratParClass.h"

#include <QByteArray>

#include <memory>

#include "base/Hook.h"

// The engines of the two sound-design tools, one each in the tools session
// (ToolsSession), shared
// by the tool's exclusion panel and the view switching that reads and writes
// the tool's settings file. Each is made on first use, with every block
// zero and Pref_Loaded False, and reads no file by itself.
namespace ToolEngines
{

GeneratParClass &generator();
GeneratParClass &morpher();
// The engine of the morpher (true) or the generator, held by its panel so
// that a panel never outlives the engine it shows.
std::shared_ptr<GeneratParClass> shared(bool morph);
// Where each tool's current X-Y pad set-up comes from before its settings
// are written: the pad of the tool's panel, which the wiring installs once it
// has made the panel. Without one the engine's pad block is written as it
// stands.
struct Hooks {
    Hook<QByteArray()> generatorPad{"ToolEngines::generatorPad"};
    Hook<QByteArray()> morpherPad{"ToolEngines::morpherPad"};
};
Hooks &hooks();
// Writes the tool's settings file as leaving its view or quitting does: only
// when its view was shown in this run (Pref_Loaded), with the pad's current
// set-up. True when the file holds the settings or there is nothing to
// write; false when the write failed and the previous file stays.
bool saveSettings(bool morph);

} // namespace ToolEngines
