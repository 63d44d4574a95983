#pragma once

#include <QtGlobal>

#include <array>

#include "model/Declaration_Module.h"

// The programs the editor works on: the program and stack banks, the two
// program and two stack edit buffers, and the bank and program each layer
// has chosen; it tells the event hub when the choice changes.
//
// For now it is a view over the declaration and program modules' variables,
// one per run (current()). Callers move to it one folder at a time; once no
// folder names those variables they move into it, start-up builds the one
// session and hands it down, and a test makes a fresh one.
class ProgramSession
{
  public:
    using ProgramRef = Declaration_Module::ProgramRef;
    using StackRef = Declaration_Module::StackRef;
    using ProgramBanks =
        std::array<std::array<ProgramRef, Declaration_Module::PlaceCount>, Declaration_Module::BankCount>;

    static ProgramSession &current();

    ProgramSession(const ProgramSession &) = delete;
    ProgramSession &operator=(const ProgramSession &) = delete;

    // Program banks 0 to 24 by place (Declaration_Module::OB_PROG).
    ProgramBanks &OB_PROG;
    // The program edit buffers: 0 layer A / lower, 1 layer B / upper.
    std::array<ProgramRef, 2> &EVL_EDIT;
    // The stack edit buffers: 0 split, 1 double.
    std::array<StackRef, 2> &STK_EDIT;
    // The bank of the program in EVL_EDIT 0 and 1, and its place 0 to 127.
    std::array<qint64, 2> &Cur_SBn;
    std::array<qint64, 2> &Cur_SPr;

    // The program at bank, place; null when either is outside the banks or
    // the place is empty.
    ProgramRef programAt(qint64 bank, qint64 place) const;
    // The choice of a layer (ModelEvents::LayerA, LayerB, LayerStack)
    // changed: the lists that show it follow.
    void selectionChanged(int layer) const;

  private:
    ProgramSession();
};
