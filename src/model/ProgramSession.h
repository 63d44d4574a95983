#pragma once

#include <QtGlobal>

#include <array>

#include "model/BankNames.h"
#include "model/newStackModule.h"

// The programs the editor works on: the program and stack banks, the two
// program and two stack edit buffers, and the bank and program each layer
// has chosen; it tells the event hub when the choice changes.
//
// A fresh session is the state before start-up: banks and edit buffers
// empty, bank and place 0 chosen on both layers. main() builds the one
// session of the run and installs it; a test builds a fresh one and
// installs it over the run's while it lives.
class ProgramSession
{
  public:
    using ProgramRef = Declaration_Module::ProgramRef;
    using StackRef = Declaration_Module::StackRef;
    using ProgramBanks =
        std::array<std::array<ProgramRef, Declaration_Module::PlaceCount>, Declaration_Module::BankCount>;

    // The model floor's context: the session start-up installed for the run
    // (or a test installed for itself). Free functions of the model and the
    // floors above it that are handed no session reach it here; calling it
    // with none installed stops the program.
    static ProgramSession &current();

    // Makes session the current one while it lives, and the one before it
    // current again when it goes. Guards end in the reverse order of their
    // making.
    class Installed
    {
      public:
        explicit Installed(ProgramSession &session);
        ~Installed();
        Installed(const Installed &) = delete;
        Installed &operator=(const Installed &) = delete;

      private:
        ProgramSession *previous_;
    };

    ProgramSession();
    ProgramSession(const ProgramSession &) = delete;
    ProgramSession &operator=(const ProgramSession &) = delete;

    // --- programs and their choice ---
    // Program banks 0 to 24 by place 0 to 128 (place 128 is never filled).
    // 0-5 user banks, 6-11 factory banks, 12-19 layer programs of the plus
    // stacks (lower bank first in each pair), 23 the generator's offspring grid.
    ProgramBanks OB_PROG;
    // The program edit buffers: 0 layer A / lower, 1 layer B / upper.
    std::array<ProgramRef, 2> EVL_EDIT;
    // The stack edit buffers: 0 split, 1 double.
    std::array<StackRef, 2> STK_EDIT;
    // The bank of the program in EVL_EDIT 0 and 1, and its place 0 to 127.
    std::array<qint64, 2> Cur_SBn = {0, 0};
    std::array<qint64, 2> Cur_SPr = {0, 0};

    // The program at bank, place; null when either is outside the banks or
    // the place is empty.
    ProgramRef programAt(qint64 bank, qint64 place) const;
    // The start-up step that makes the two program edit buffers (layer 0 and
    // 1, each with the initial program) and the two stack edit buffers.
    void createEditBuffers();
    // Fills every place 0 to 127 of banks first..last with a new initial
    // program (what the stored-bank loader does with its file); for start-up
    // without a stored file, and for tests.
    void fillBanks(int first = 0, int last = 19);
    // The choice of a layer (ModelEvents::LayerA, LayerB, LayerStack)
    // changed: the lists that show it follow.
    void selectionChanged(int layer) const;

    // --- The stack banks, the stack chosen in them, the generator's offspring ---
    using StackBanks =
        std::array<std::array<StackRef, newStackModule::StackPlaces>, newStackModule::BankRows>;
    // Split banks 0-3 and double banks 0-5 by place 0 to 127.
    StackBanks OB_SPL{};
    StackBanks OB_DBL{};
    // OB_SPL for split, OB_DBL for double.
    StackBanks &stackBanks(bool split) { return split ? OB_SPL : OB_DBL; }
    const StackBanks &stackBanks(bool split) const { return split ? OB_SPL : OB_DBL; }
    // The stack bank and the stack chosen: element 0 in split mode, 1 otherwise.
    std::array<qint64, 2> mSTK_B{0, 0};
    std::array<qint64, 2> mSTK_P{0, 0};
    // The sound generator's last offspring, places 0 to 99 used.
    std::array<ProgramRef, 129> MW_Kid{};
    // Kept offspring, places 0 to TopKidsCount - 1.
    static constexpr int TopKidsSize = 20001;
    std::array<ProgramRef, TopKidsSize> TopKids{};
    qint64 TopKidsCount = 0;
    // Appends a new copy of program to the kept offspring when it holds a full
    // image and there is room; false (and nothing changed) otherwise.
    bool AddTopKid(const VAV_Program &program);
    // Empties the kept offspring; the places keep their programs until overwritten.
    void ClearTopKids();

    // --- the instrument ---
    // The instrument answered: it is shown ON-LINE. A request that waits for
    // an answer clears it, and the on-line check reports what came back.
    bool LINE_ON = false;
    // A program sent to the instrument's edit buffer is loaded into the
    // editor's edit buffer of the current layer as well; start-up turns it on.
    bool LIVEEDIT = false;
};
