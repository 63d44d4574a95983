#pragma once

#include <QtGlobal>

class GeneratParClass;
class QImage;

// Draws the engine's morph curve graph: three outlined boxes per column, at
// the heights of the value in the two ends and in the shown step, coloured
// by the parameter's panel section, over the graph's background picture.
namespace MorphGraph
{

// Rebuilds the columns for step position and draws them into target.
void mh_SetGraph(GeneratParClass &engine, QImage &target, qint64 position);
// Draws the current columns; with fewer than two, target keeps its picture.
void mh_PaintGraph(const GeneratParClass &engine, QImage &target);

} // namespace MorphGraph
