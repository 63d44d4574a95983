#pragma once

#include <QStringList>
#include <QtGlobal>

#include "base/FloorContext.h"

// What the Search window and the program menu's finders keep for a run
// (never stored), so that the window reopens with the last search type and
// location setting. Start-up builds one for the run and installs it; a test
// installs a fresh one.
class SearchSession : public FloorContext<SearchSession>
{
  public:
    SearchSession() = default;
    SearchSession(const SearchSession &) = delete;
    SearchSession &operator=(const SearchSession &) = delete;

    // The search floor's context: the session start-up installed for the
    // run (a test installs its own). The floor's free functions work on it.
    static SearchSession &current() { return installed("search session"); }

    // Search_Module's settings.
    // The last program search type, 0 to 4.
    qint64 SearchTypePRG = 0;
    // The last stack search type, 100 to 102; 0 until the first stack search.
    qint64 SearchTypeSPL = 0;
    // The last filter chosen from a pop-up: a category, a bank or a group.
    qint64 SearchCat = 0;
    // Rows of the search box carry the bank, group and place.
    bool SearchLocat = false;
    // The Search window is open: the panels then leave the edited layer alone.
    bool SearchWin = false;

    // ModPop's lines of the last stack-assignment search; replaced by every
    // search.
    QStringList AssignedText;
};
