#pragma once

#include <QtGlobal>

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "base/FloorContext.h"
#include "model/BankNames.h"
#include "model/Extra_FunctionsModule.h"
#include "model/Global_Module.h"
#include "model/Stack_Module.h"
#include "model/Zov_2_Module.h"
#include "model/newStackModule.h"

class UndoClass;

// The programs the editor works on: the program and stack banks, the two
// program and two stack edit buffers, and the bank and program each layer
// has chosen; it tells the event hub when the choice changes.
//
// A fresh session is the state before start-up: banks and edit buffers
// empty, bank and place 0 chosen on both layers. main() builds the one
// session of the run and installs it; a test builds a fresh one and
// installs it over the run's while it lives.
// A look at a set of banks that reads and cannot write: banks[b][p] is the
// record at bank b, place p (null where the place is empty). Indexing is as
// cheap as the arrays' own, for the panels and the search that read every
// place; the caller keeps b and p inside the banks.
template <typename Record, typename Banks> class BanksView
{
    // Steps through the banks, or the places of one, handing out what the
    // owner's [index] gives.
    template <typename Owner, typename Item> class Steps
    {
      public:
        Steps(const Owner *owner, size_t index) : owner_(owner), index_(index) {}
        Item operator*() const { return (*owner_)[index_]; }
        Steps &operator++()
        {
            ++index_;
            return *this;
        }
        bool operator==(const Steps &) const = default;

      private:
        const Owner *owner_;
        size_t index_;
    };

  public:
    class Row
    {
      public:
        explicit Row(const typename Banks::value_type &row) : row_(&row) {}
        const Record *operator[](size_t place) const { return (*row_)[place].get(); }
        static constexpr size_t size() { return std::tuple_size_v<typename Banks::value_type>; }
        Steps<Row, const Record *> begin() const { return {this, 0}; }
        Steps<Row, const Record *> end() const { return {this, size()}; }

      private:
        const typename Banks::value_type *row_;
    };
    explicit BanksView(const Banks &banks) : banks_(&banks) {}
    Row operator[](size_t bank) const { return Row((*banks_)[bank]); }
    static constexpr size_t size() { return std::tuple_size_v<Banks>; }
    Steps<BanksView, Row> begin() const { return {this, 0}; }
    Steps<BanksView, Row> end() const { return {this, size()}; }

  private:
    const Banks *banks_;
};

// The two edit buffers of one kind (0 and 1: the layers' programs, or the
// split and double stacks) and the only way to change them. A buffer
// changed as a whole is shown and announced by the session's show step
// before the change returns, and a parameter changes through the kind's
// parameter step, which shows it: the session's operations reach the
// buffers only through here, so none of them can change one unannounced.
template <typename Record> class EditBuffers
{
  public:
    using Refs = std::array<std::shared_ptr<Record>, 2>;
    struct Steps {
        // A new buffer for which, where it has none yet.
        std::function<std::shared_ptr<Record>(int which)> make;
        // Shows which as a whole and announces it once.
        std::function<void(int which)> show;
        // Parameter index of the buffer takes value, and the panel shows it.
        std::function<void(Record &buffer, qint64 index, qint64 value)> parameter;
    };
    explicit EditBuffers(Steps steps) : steps_(std::move(steps)) {}
    EditBuffers(const EditBuffers &) = delete;
    EditBuffers &operator=(const EditBuffers &) = delete;

    // Null before the buffer was made.
    const Record *at(int which) const { return refs_[slot(which)].get(); }
    // The buffer takes what fill makes of it as a whole (a buffer made
    // first where there is none), and is then shown and announced.
    void change(int which, const std::function<void(Record &buffer)> &fill)
    {
        std::shared_ptr<Record> &buffer = refs_[slot(which)];
        if (!buffer)
            buffer = steps_.make(int(slot(which)));
        fill(*buffer);
        steps_.show(int(slot(which)));
    }
    // False, and nothing changed, where the buffer was not made yet.
    bool setParameter(int which, qint64 index, qint64 value)
    {
        const std::shared_ptr<Record> &buffer = refs_[slot(which)];
        if (!buffer)
            return false;
        steps_.parameter(*buffer, index, value);
        return true;
    }
    // For a test's session going on with another's records (swapRecords).
    void swap(Refs &other) { refs_.swap(other); }

  private:
    static size_t slot(int which) { return which != 0 ? 1 : 0; }
    Steps steps_;
    Refs refs_{};
};

class ProgramSession : public FloorContext<ProgramSession>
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
    static ProgramSession &current() { return installed("program session"); }

    ProgramSession();
    ~ProgramSession();
    ProgramSession(const ProgramSession &) = delete;
    ProgramSession &operator=(const ProgramSession &) = delete;

    // --- programs and their choice ---
    // Program banks 0 to 24 by place 0 to 128 (place 128 is never filled).
    // 0-5 user banks, 6-11 factory banks, 12-19 layer programs of the plus
    // stacks (lower bank first in each pair), 23 the generator's offspring grid.
    // Read here; written only through the operations below.
    BanksView<VAV_Program, ProgramBanks> programBanks() const
    {
        return BanksView<VAV_Program, ProgramBanks>(OB_PROG);
    }
    // The layer's program edit buffer (0 layer A / lower, 1 layer B /
    // upper), read only; null before start-up made it. Changed only through
    // the operations below.
    const VAV_Program *programEdit(int layer) const { return EVL_EDIT.at(layer); }
    // The stack edit buffer of the mode (0 split, 1 double), read only.
    const STK_Program *stackEdit(int mode) const { return STK_EDIT.at(mode); }
    // The stack edit buffer as it stands now, for a holder that keeps it:
    // a record of its own, which no later change of the buffer reaches
    // (null for a mode without a buffer).
    std::shared_ptr<const STK_Program> stackEditRef(int mode) const;
    // The user or the instrument changed parameter index (0 to 1023) of the
    // program edit buffers: below 512 it belongs to layer 0, from 512 to
    // layer 1, whatever layer is shown. False, and nothing changed, for an
    // index outside them or a layer without an edit buffer.
    bool editParameter(qint64 index, qint64 value);
    // The stack edit buffer of mode (0 split, 1 double) takes image: a stack
    // received, chosen or made anew. A mode without a buffer is given one.
    // The stack panel shows it when it is the mode's the panel shows, and
    // the change is announced once (editBufferChanged, LayerStack): no
    // caller shows or announces it. Its layer programs are the caller's
    // (StackActs::takeStackLayers). False, and nothing changed, for a mode
    // other than 0 or 1.
    bool takeStackIntoEdit(int mode, const QByteArray &image);
    // The user or the instrument changed byte index of the stack edit
    // buffer of mode (0 split, 1 double) to value. False, and nothing
    // changed, for another mode or a mode without an edit buffer.
    bool editStackParameter(int mode, qint64 index, qint64 value);
    // The bank of the program in EVL_EDIT 0 and 1, and its place 0 to 127.
    std::array<qint64, 2> Cur_SBn = {0, 0};
    std::array<qint64, 2> Cur_SPr = {0, 0};

    // The program at bank, place; null when either is outside the banks or
    // the place is empty. It may be kept: no store changes a record handed
    // out here (programAt, stackAt, stackEditRef), every store puts a new
    // record in the slot.
    std::shared_ptr<const VAV_Program> programAt(qint64 bank, qint64 place) const;
    // The editor's copy alone takes a program at bank, place, and nothing
    // goes out: what the instrument sent, or what the editor keeps of its
    // own. False, and nothing changed, outside the banks.
    bool storeInEditorOnly(qint64 bank, qint64 place, const QByteArray &image);
    // The editor's copy alone takes a whole bank, nothing goes out: a new
    // bank, a bank file loaded into the editor, a stored bank read at
    // start-up. record(place) gives each place 0 to 127; each slot takes a
    // new record. False, and nothing changed, outside the banks.
    bool storeBankInEditorOnly(qint64 bank, const std::function<VAV_Program(int place)> &record);
    // Every record of the banks and the edit buffers, as a whole.
    struct Records {
        ProgramBanks programs;
        std::array<ProgramRef, 2> edits;
        std::array<StackRef, 2> stackEdits;
        std::array<std::array<StackRef, newStackModule::StackPlaces>, newStackModule::BankRows> splits;
        std::array<std::array<StackRef, newStackModule::StackPlaces>, newStackModule::BankRows> doubles;
    };

    // The start-up step that makes the two program edit buffers (layer 0 and
    // 1, each with the initial program) and the two stack edit buffers.
    void createEditBuffers();
    // Fills every place 0 to 127 of banks first..last with a new initial
    // program (what the stored-bank loader does with its file); for start-up
    // without a stored file, and for tests.
    void fillBanks(int first = 0, int last = 19);
    // --- writes to the instrument ---
    // A slot of the editor's banks that a message written to the instrument
    // fills, and what the slot takes once the message has left.
    struct Written {
        enum Kind { Program, SplitStack, DoubleStack };
        Kind kind = Program;
        qint64 bank = -1;
        qint64 place = -1;
        QByteArray image;
    };
    // The instrument keeps the programs the user writes in its six user
    // banks, 0-5, alone: 6-11 are its factory banks, and the banks past
    // them hold the plus stacks' layer programs and the editor's own. Code
    // that goes over the user banks counts them here.
    static constexpr int UserProgramBanks = 6;
    static bool isUserProgramBank(qint64 bank) { return bank >= 0 && bank < UserProgramBanks; }
    // A program slot the instrument keeps for the user: a place 0-127 of a user bank.
    static bool isUserProgramSlot(qint64 bank, qint64 place)
    {
        return isUserProgramBank(bank) && place >= 0 && place <= 127;
    }
    // The one refusal of every write to the instrument: what the user is
    // told when a write fills a slot the instrument does not keep, empty
    // when every slot may be written. A program slot must be a user slot
    // (isUserProgramSlot), or be a layer program of a plus stack of a user
    // stack bank that the same write carries (those go only with their
    // stack); a stack slot must lie in a user stack bank (stackWriteRefusal).
    static QString writeRefusal(const QList<Written> &writes);
    // The one telling of that refusal: true, and the user told writeRefusal's
    // text, when the writes are refused. A caller that must refuse before it
    // asks or opens anything (a question, a window, a queue) refuses here,
    // so that every write says the same text whatever command it came from.
    static bool refuses(const QList<Written> &writes);
    // The same for a write of programs into bank, before its places are known.
    static bool refusesProgramsIn(qint64 bank) { return refuses({{Written::Program, bank, 0, {}}}); }
    // The whole act of one write to the instrument. Refused (the user told
    // why, nothing asked or sent) when writeRefusal names a reason; then the
    // output is looked at afresh and the message sent; the slots take what
    // it carried only once it left, each announced. One that did not leave
    // says "Check connection." once and changes nothing. True when it left.
    bool sendAndStore(const QByteArray &message, const QList<Written> &writes);
    // One message of a paced stream, which looked at the output when it
    // started and tells by itself where it stopped: refused or not left,
    // nothing is stored and nothing is said here.
    enum class Sent { Left, Refused, NotLeft };
    Sent sendNextAndStore(const QByteArray &message, const QList<Written> &writes);
    // Messages that change the instrument together (a swap): refused and
    // looked at as sendAndStore does, then sent in order; the slots take
    // what they carried only once every one has left. Answers how many
    // left: none says why here (SendRefusal::reason()), one stopped half way is the
    // caller's to tell (the instrument then holds part of the act).
    int sendAllAndStore(const QList<QByteArray> &messages, const QList<Written> &writes);
    // What changes the instrument changes the editor's copy only once its
    // message has left: the output is looked at afresh (a port whose program
    // has gone still takes messages), send goes next, and apply runs only
    // when send answers that the message left. One that did not leave says
    // why once (SendRefusal::reason()) and changes nothing. Answers whether
    // it left.
    static bool sendThenApply(const std::function<bool()> &send, const std::function<void()> &apply);
    // A store command: the instrument stores what its edit buffer holds
    // into slot (whose image is not used), and the slot takes what the
    // instrument sends back when asked. Refused as writeRefusal refuses (the
    // user told why, nothing sent), then as sendThenApply: the output looked
    // at afresh, send (the command and what goes before it), and apply only
    // once send answers that it left; one that did not leave says why once
    // and changes nothing. Answers whether it left. While the output refused
    // an edit since the whole edit buffer last went, whole (the edit buffer
    // the command stores, as the editor shows it) goes first
    // (ModelSend::catchUp): the instrument's own lacks that edit. complete
    // as catchUp takes it.
    static bool sendStoreCommand(const Written &slot, const std::function<bool()> &whole, bool complete,
                                 const std::function<bool()> &send, const std::function<void()> &apply);
    // The choice of a layer (ModelEvents::LayerA, LayerB, LayerStack)
    // changed: the lists that show it follow.
    void selectionChanged(int layer) const;

    // --- where the program edit buffers came from ---
    // A program slot: bank 0 to 24, place 0 to 127.
    struct Slot {
        qint64 bank = -1;
        qint64 place = -1;
        bool operator==(const Slot &) const = default;
    };
    // The slot the layer's edit buffer came from: taken from it, received as
    // its stored program, or written to it. None before any of that in this
    // run, and after a file or anything else that names no slot; the bank
    // and place the layer shows (Cur_SBn, Cur_SPr) are only what is browsed.
    // What a Write proposes and the program display names come from here
    // alone, and only the operations below set it, as they fill the buffer.
    std::optional<Slot> editOrigin(int layer) const;
    // Every operation below that fills or changes a program edit buffer as a
    // whole shows it in the panel's table and announces it
    // (editBufferChanged) itself, once: no caller shows or announces it.
    //
    // The layer's edit buffer takes image, the program of bank, place
    // (chosen there, here or on the instrument, received as that slot's
    // program, or written there): it names that slot, which the layer
    // selects as well. False, and nothing changed, for a layer other than 0
    // or 1. A layer without an edit buffer is given one.
    bool takeSlotIntoEdit(int layer, qint64 bank, qint64 place, const QByteArray &image);
    // The same, loaded again from the slot the layer shows without the user
    // choosing it (the edit mode set anew): it names that slot only when it
    // came from that slot before.
    bool reloadSlotIntoEdit(int layer, qint64 bank, qint64 place, const QByteArray &image);
    // The layer's edit buffer takes what the instrument's edit buffer holds:
    // it came from where it came from.
    bool takeReceivedEdit(int layer, const QByteArray &image);
    // The layer's edit buffer takes a sound from no slot (a file, a library
    // entry, the initial program).
    bool takeUnplacedEdit(int layer, const QByteArray &image);
    // The user changed the layer's edit buffer as a whole (a new name, a
    // group pasted, parts of other sounds put in): it takes image, still
    // came from where it came from, and holds edits nothing else keeps.
    // What goes out to the instrument has left before. False, and nothing
    // changed, for a layer other than 0 or 1 or one without an edit buffer.
    bool changeEdit(int layer, const QByteArray &image);
    // The same change made by sending it: image goes out to the
    // instrument's edit buffer, and the layer's edit buffer takes it once it
    // has left, shows it and tells the lists. One that did not leave says
    // "Check connection." once and changes nothing. Answers whether it left.
    bool sendChangedEdit(int layer, const QByteArray &image);
    // A program goes to the instrument's edit buffer and, once it has left,
    // the layer's edit buffer takes it: the edit buffer itself sent again
    // stays as it is, edits and all (sendChangedEdit); any other sound (a
    // file, a library entry, a step of a tool) came from no slot. left runs
    // once it has left, before the buffer takes it. One that did not leave
    // says "Check connection." once and changes nothing. Answers whether it
    // left.
    bool sendIntoEdit(int layer, const VAV_Program &program, const std::function<void()> &left = {});
    // The layer's edit buffer, as it is now, was kept elsewhere: nothing of
    // it is lost when it changes. Where it came from stays.
    void settleEditKeepingOrigin(int layer);
    // The layer's edit buffer takes image, which is kept elsewhere as it is
    // (a new name it was kept under): changed as a whole and settled, it
    // still came from where it came from. False, and nothing changed, for a
    // layer other than 0 or 1 or one without an edit buffer.
    bool changeEditKept(int layer, const QByteArray &image);
    // The layer's edit buffer differs from what it held when last settled:
    // it holds edits that nothing else keeps.
    bool editChanged(int layer) const;

    // --- The stack banks, the stack chosen in them, the generator's offspring ---
    using StackBanks =
        std::array<std::array<StackRef, newStackModule::StackPlaces>, newStackModule::BankRows>;
    // Split banks 0-3 and double banks 0-5 by place 0 to 127.
    // The split banks (split true) or the double banks, read here and
    // written only through the stack stores below.
    BanksView<STK_Program, StackBanks> stackBanks(bool split) const
    {
        return BanksView<STK_Program, StackBanks>(split ? OB_SPL : OB_DBL);
    }
    // The stack at split or double bank, place; null outside the banks or
    // where the place is empty. It may be kept, as programAt's may.
    std::shared_ptr<const STK_Program> stackAt(bool split, qint64 bank, qint64 place) const;
    // The editor's copy alone takes a stack at bank, place (received, read
    // from a file, or the editor's own): the slot's record holds image as it
    // stands. False, and nothing changed, outside the stack banks.
    bool storeStackInEditorOnly(bool split, qint64 bank, qint64 place, const QByteArray &image);
    // The editor's copy alone takes a whole stack bank, as
    // storeBankInEditorOnly takes a program bank; any row 0 to 5 of either
    // kind, as a stored file may fill the rows past the split banks.
    bool storeStackBankInEditorOnly(bool split, qint64 bank,
                                    const std::function<STK_Program(int place)> &record);
    // Fills every place of every stack bank with a new empty stack of the
    // bank's kind; for start-up without a stored file, and for tests.
    void fillStackBanks();
    // The instrument keeps only the stacks of its user stack banks (split
    // 0-1, double 0-2): what the user is told when a write to the instrument
    // aims at another bank, empty when it may go. Every write of a stack
    // slot asks here, before it asks for the connection, so a factory slot
    // never holds in the editor what the instrument never took.
    static QString stackWriteRefusal(bool split, qint64 bank);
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
    // A program sent to the instrument's edit buffer is loaded into the
    // editor's edit buffer of the current layer as well; start-up turns it on.
    bool LIVEEDIT = false;

    // --- editing ---
    // True while code fills controls from received or loaded data; change
    // handlers then return at once so nothing is echoed to the instrument.
    bool filling() const { return fill_; }
    // Sets the fill flag for its life and puts back the value it found, so
    // that a filler running inside another does not switch the outer one's
    // protection off when it ends, also when the filler leaves early.
    class FillGuard
    {
      public:
        FillGuard();
        ~FillGuard();
        FillGuard(const FillGuard &) = delete;
        FillGuard &operator=(const FillGuard &) = delete;

      private:
        ProgramSession &session_;
        bool saved_;
    };
    // Selects the macOS or the Windows MIDI routine; one port layer serves both here.
    bool MACX = false;
    // The edit mode as set (0 normal, 1 split, 2 double), also a value
    // outside 0-2 received from the instrument (the queries read that as the
    // nearest of 0-2).
    qint64 STACK_SD = 0;
    // The layer last set by the layer switch.
    qint64 STACK_LU = 0;

    // --- the panels' controls, built at start-up ---
    // The program panels' parameter table by parameter number: 0..511
    // layer A (the byte offset in the program image), 512..1023 layer B,
    // from 2000 the panel functions, from 5000 the mirrors. Empty where
    // nothing is defined above 1023.
    std::array<std::unique_ptr<CwkVirCont>, Zov_2_Module::ParVLast + 1> ParV;
    // NRPN number to parameter number, -1 where no entry carries the number.
    std::array<qint64, Zov_2_Module::PampLast + 1> PAMP;
    // The stack panel's controls by byte of the stack image and panel function.
    std::array<std::unique_ptr<Cwk_STK_Cont>, Stack_Module::ParKLast + 1> ParK;
    // The global settings' elements by position in the instrument's global
    // dump, 0 to 100, and the last known value of every position (never saved).
    std::array<std::unique_ptr<VirMainCont>, Global_Module::Positions> MprV;
    std::array<qint64, Global_Module::Positions> MAIN_PAR{};
    // Stands in for a mode control the parameter table does not hold (before
    // it is built): the edit mode's and the edit layer's.
    struct SpareControl {
        qint64 xValue = 0;
        qint64 chValue = 0;
    };
    SpareControl spareMode;
    SpareControl spareLayer;
    // The parameter-group clipboard: by group number, the program that was
    // current when the group was copied, and whether the slot holds a copy.
    std::array<std::shared_ptr<VAV_Program>, Extra_FunctionsModule::GroupSlots> Copy_Group{};
    std::array<bool, Extra_FunctionsModule::GroupSlots> Copy_OK_GRP{};
    // The undo bookkeeping of program edits, once start-up made it.
    std::unique_ptr<UndoClass> UNDO_PARAM;

    // --- the channel ---
    // The one MIDI channel every channel message of the editor goes out on,
    // 0 to 15. The instrument's global settings set it on this floor.
    qint64 MIDI_CH = 0;

    // --- the initial program ---
    // Where InitialProgram reads the initial program from (start-up points
    // it at the application's data file; none gives the built-in image), and
    // the bytes once read.
    std::function<QByteArray()> initialProgramSource;
    std::optional<QByteArray> initialProgram;

  private:
    // Hands every record over to other and takes other's in their place,
    // nothing copied and nothing told: for a test's session made anew in its
    // own storage that goes on with the records the last one held. Only a
    // test reaches it, through ProgramSessionTestAccess.
    void swapRecords(Records &other);
    friend struct ProgramSessionTestAccess;
    // What the user is told when a write aims at a program slot that is no
    // user slot, empty when it may go: writeRefusal's part for programs,
    // which callers reach only through writeRefusal and refuses.
    static QString programWriteRefusal(qint64 bank, qint64 place);
    ProgramBanks OB_PROG;
    // The program edit buffers: 0 layer A / lower, 1 layer B / upper;
    // each change as a whole ends in showEdit.
    EditBuffers<VAV_Program> EVL_EDIT;
    // The stack edit buffers: 0 split, 1 double; each change as a whole
    // ends in showStack.
    EditBuffers<STK_Program> STK_EDIT;
    StackBanks OB_SPL{};
    StackBanks OB_DBL{};
    StackBanks &stackRows(bool split) { return split ? OB_SPL : OB_DBL; }
    // The layer's edit buffer takes image and, settled, names from (or
    // none), and is shown; false for no such layer.
    bool fillEdit(int layer, const QByteArray &image, std::optional<Slot> from);
    // The panel's table takes every value of the layer's edit buffer, which
    // changed as a whole, and the change is announced once: EVL_EDIT ends
    // every change as a whole here.
    void showEdit(int layer);
    // The stack panel's controls take every byte of the mode's stack edit
    // buffer, when the panel shows that mode, and the change is announced
    // once: STK_EDIT ends every change as a whole here.
    void showStack(int mode);
    // That the messages of one write have left: only the way out (Outlet)
    // makes one, once the port took every message, so no operation of the
    // session can store as sent what it did not send.
    struct Outlet;
    class Left
    {
        friend struct ProgramSession::Outlet;
        Left() = default;
    };
    // The one way out for a write: a Left when every message of it left;
    // sent tells how many did.
    struct Outlet {
        static std::optional<Left> send(const QList<QByteArray> &messages, int *sent = nullptr);
    };
    // The slots take what the messages that left carried, each announced.
    // There is no other way into a slot for what went to the instrument.
    void storeWritten(const Left &left, const QList<Written> &writes);
    // A program that has left for bank, place of the instrument: the
    // editor's slot takes a copy of it (a new record, shared with nothing).
    // False, and nothing changed, outside the banks or in a bank that holds
    // no program the instrument keeps (a factory bank, the editor's own).
    bool storeSentProgram(const Left &left, qint64 bank, qint64 place, const QByteArray &image);
    // A stack that has left for bank, place of the instrument: the slot
    // takes a new record of the bank's kind holding image. False, and
    // nothing changed, outside the stack banks or in a bank the instrument
    // does not keep.
    bool storeSentStack(const Left &left, bool split, qint64 bank, qint64 place, const QByteArray &image);
    // What each program edit buffer held when it was last settled; empty
    // before that.
    std::array<QByteArray, 2> settledEdit_;
    std::array<std::optional<Slot>, 2> origin_;
    bool fill_ = false;
};
