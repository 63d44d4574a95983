#pragma once

#include <QString>
#include <QVector>

class GeneratParClass;

// What the parameter exclusion panel does to its engine, apart from showing
// it: the group boxes, their keys and names, excluding a whole group, the row
// toggles and "Reset All". The engine's flag blocks are the only store; a
// panel shows them and calls these.
namespace ExclusionFilter
{

// The group boxes: indexes 0 to 16 act on parameter groups 1 to 17, box 100
// ("PROGRAM NAME") keeps only its own state, since no parameter carries its
// key. Box states live at the box's index, not at its key.
constexpr int LastBox = 16;
constexpr int NameBox = 100;
constexpr int LastBoxIndex = 120;
bool boxExists(int box);
QVector<int> boxes();
// The group a box acts on: box + 1, 100 for the name box, 0 for no box.
int groupKey(int box);
// The name painted beside a box.
QString boxName(int box);

// The parameter group of a row: the Group of its parameter, 0 for the name
// characters and for a row outside the list.
qint64 rowGroup(const GeneratParClass &engine, qint64 row);
// The caption the panel lists for a row; empty outside the list.
QString rowCaption(const GeneratParClass &engine, qint64 row);
// The rows of a group, in list order.
QVector<qint64> groupRows(const GeneratParClass &engine, qint64 key);

// Stores the box's state first, then excludes (or opens) every row of the
// group; rows of other groups keep their flags. Returns the rows it set.
QVector<qint64> ExcludeParameters(GeneratParClass &engine, int box, qint64 key, bool exclude);
// A click on a row's number or name: flips its exclusion. Returns the new
// state; false for a row outside the list, which changes nothing.
bool toggleRow(GeneratParClass &engine, qint64 row);
// "Reset All": every row's flag and every box's state cleared; bytes past
// the last row and of indexes without a box stay as they are.
void resetAll(GeneratParClass &engine);
// The lit state of a box as stored in the engine (from a settings file).
bool boxOn(const GeneratParClass &engine, int box);

} // namespace ExclusionFilter
