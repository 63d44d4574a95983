#pragma once

#include <QtGlobal>

// The Search window's settings, kept for the whole run (never stored), so
// that it reopens with the last search type and location setting.
namespace Search_Module
{

// The last program search type, 0 to 4.
extern qint64 SearchTypePRG;
// The last stack search type, 100 to 102; 0 until the first stack search.
extern qint64 SearchTypeSPL;
// The last filter chosen from a pop-up: a category, a bank or a group.
extern qint64 SearchCat;
// Rows of the search box carry the bank, group and place.
extern bool SearchLocat;
// The Search window is open: the panels then leave the edited layer alone.
extern bool SearchWin;

void reset();

} // namespace Search_Module
