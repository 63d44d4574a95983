#pragma once

#include <QtGlobal>

#include <memory>

#include "base/FloorContext.h"
#include "lists/drag_Class_Prg.h"
#include "lists/drag_Class_Stk.h"

class VAV_Program;

// What the lists keep for a run: the program and the stack drag
// controllers, the two bank slots of a program exchange and the row height
// of the view mode. Start-up builds one for the run and installs it; a test
// installs a fresh one. A fresh one is the state before any drag, with the
// lists expanded.
class ListsSession : public FloorContext<ListsSession>
{
  public:
    ListsSession() = default;
    ListsSession(const ListsSession &) = delete;
    ListsSession &operator=(const ListsSession &) = delete;

    // The lists floor's context: the session start-up installed for the
    // run (a test installs its own). The floor's free functions work on it.
    static ListsSession &current() { return installed("lists session"); }

    // List_Module's controllers (DRAG_P(), DRAG_S()).
    drag_Class_Prg programController;
    drag_Class_Stk controller;

    // Bank_Module's exchange slots; a negative bank or program leaves a slot
    // unset.
    qint64 Exch_PBn_A = -1;
    qint64 Exch_PPr_A = 0;
    qint64 Exch_PBn_B = -1;
    qint64 Exch_PPr_B = 0;
    // Copies of what the two slots held when the last exchange began.
    std::shared_ptr<VAV_Program> EXCH_PRG_A;
    std::shared_ptr<VAV_Program> EXCH_PRG_B;
    // The stack lists' counterpart; only ever lowered.
    bool EXCH_Stack_ENA = false;

    // NewLibrary_Module's row height of the current view mode.
    qint64 RowsHeight = 48;
};
