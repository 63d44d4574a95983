#pragma once

#include <QVector>

#include "base/MenuRows.h"

namespace MenuTable
{

// The Program Bank Manager's bar: the current program bank beside the
// program library, its files, MIDI, tools, view and help.
const QVector<Item> &bankRows();

} // namespace MenuTable
