#pragma once

#include <QStringList>

class Libraries;
class VoicesCont;

// Connects the program editor panels to the model: the model's events set
// the panels from the state, and the questions the model asks of the panels
// (is a section shown, which view is shown) are answered here.
namespace EditorWiring
{

void installEditor();
// Connects an editor area (both layer panels, the stack panel and the stack
// list) to the model's events, with the area and its panels as the
// connections' context: they end with the area.
void listen(VoicesCont &area);
// Scroll positions of the editor area back to the start.
void resetSliders();
// Puts the editor area with both layer panels into the main window, in the
// place of its empty editor area, and lays the window's views out with it.
// Runs once the parameter table and the panel faces exist. The stack list
// in it works on these libraries.
void hostPanels(Libraries &libraries);

// Shows on the panels what the model holds now: values, envelopes, names.
void refreshLayer(VoicesCont &area, int layer);
// One changed parameter to its control, mirror and envelope graph.
void showParameter(VoicesCont &area, qint64 index, qint64 value);
// The name display and programmer buttons of a layer panel.
void showName(VoicesCont &area, int layer);

} // namespace EditorWiring
