/*
 * Keeps the editor's copy of the program and stack banks together with the edit buffers, and ties
 * changes in them to what has left for the instrument. A write to stored slots first passes a
 * refusal check, then goes out, and a complete send yields the Left token that the storeSent
 * methods ask for; the InEditorOnly methods change the copy without sending. The edit buffers are
 * changed through EVL_EDIT and STK_EDIT, which are given the callables that show a buffer on its
 * panel. Beside each program buffer, settledEdit_ holds the bytes that count as kept and origin_
 * the slot they came from. Stores replace a slot's record and announce it through ModelEvents.
 */
#include "model/ProgramSession.h"

#include "base/Dialogs.h"
#include "base/SendRefusal.h"
#include "model/ModelEvents.h"
#include "model/ModelSend.h"
#include "model/ParamAccess.h"
#include "model/ProgramActs.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/SysexMessage.h"
#include "model/VAV_Program.h"
#include "model/newUpdateModule.h"

// Each edit-buffer holder gets three callables: one makes a record for a layer or mode, one shows
// the buffer, one applies a single parameter. The show callables capture this, so the holders
// depend on the session staying at its address.
ProgramSession::ProgramSession()
    : EVL_EDIT({[](int layer) {
                    auto edit = std::make_shared<VAV_Program>();
                    edit->LAYER = layer;
                    return edit;
                },
                [this](int layer) { showEdit(layer); },
                [](VAV_Program &edit, qint64 index, qint64 value) {
                    // The index goes on with its layer offset still in it, because the two
                    // ProgramActs functions subtract 0 or 512 themselves.
                    if (index < 512)
                        ProgramActs::SetParVoiceAChange(edit, index, value);
                    else
                        ProgramActs::SetParVoiceBChange(edit, index, value);
                }}),
      STK_EDIT({[](int mode) { return std::make_shared<STK_Program>(mode); },
                [this](int mode) { showStack(mode); },
                [](STK_Program &edit, qint64 index, qint64 value) {
                    StackActs::SetStackChange(edit, index, value);
                }})
{
    PAMP.fill(-1);
}

ProgramSession::~ProgramSession() = default;

namespace
{
// Tested on the signed numbers before any cast to size_t, where a negative bank or place would
// turn into a huge index.
bool inProgramBanks(qint64 bank, qint64 place)
{
    return bank >= 0 && bank < Declaration_Module::BankCount && place >= 0 &&
           place < Declaration_Module::PlaceCount;
}

bool inStackBanks(bool split, qint64 bank, qint64 place)
{
    // How many banks exist depends on the kind of stack, so the bank test is left to
    // newStackModule; places run from 0 to 127 for both kinds.
    return newStackModule::isStackBank(split, bank) && place >= 0 && place <= 127;
}

// The instrument keeps a plus stack's layer programs with the stack, at the
// stack's own place: the lower layer's in the program bank plusProgramBank
// names, the upper layer's in the next one. True when program bank bank holds
// layers of stack bank stackBank.
bool holdsPlusLayersOf(qint64 bank, bool split, qint64 stackBank)
{
    // A negative result means that this stack bank has no layer programs. If it were 8, program
    // banks 8 and 9 would match, for the lower and the upper layer.
    const int lower = SysexMessage::plusProgramBank(split, int(stackBank));
    return lower >= 0 && (bank == lower || bank == lower + 1);
}

// A program bank of the layers of the plus stacks in a user stack bank.
bool isUserPlusLayerBank(qint64 bank)
{
    // There is no direct way back from a program bank to its stack bank here, so both kinds and
    // every stack row are tried until one matches.
    for (const bool split : {true, false})
        for (int stackBank = 0; stackBank < newStackModule::BankRows; ++stackBank)
            if (newStackModule::isUserStackBank(split, stackBank) &&
                holdsPlusLayersOf(bank, split, stackBank))
                return true;
    return false;
}

// The slot takes a new record: whoever holds the old one keeps it as it
// was. No store changes a record in place.
template <typename Record> void renew(std::shared_ptr<Record> &slot, Record &&record)
{
    slot = std::make_shared<Record>(std::move(record));
}
} // namespace

// The caller shares the slot's record instead of copying it. Because a store puts a new record in
// the slot, the one returned here keeps its content, and a caller that wants the newest must ask
// again. Out of range gives null.
std::shared_ptr<const VAV_Program> ProgramSession::programAt(qint64 bank, qint64 place) const
{
    if (!inProgramBanks(bank, place))
        return nullptr;
    return OB_PROG[size_t(bank)][size_t(place)];
}

// The Left argument has no name because only its existence counts: it shows that the messages went
// out. Besides the user banks, the banks holding the layers of user plus stacks are accepted,
// since those programs travel inside their stack's message.
bool ProgramSession::storeSentProgram(const Left &, qint64 bank, qint64 place, const QByteArray &image)
{
    if (!inProgramBanks(bank, place) || (!isUserProgramBank(bank) && !isUserPlusLayerBank(bank)))
        return false;
    auto copy = std::make_shared<VAV_Program>();
    // Building the array from pointer and size makes a deep copy, so the slot shares no bytes with
    // the caller's image.
    copy->Data = QByteArray(image.constData(), image.size());
    OB_PROG[size_t(bank)][size_t(place)] = copy;
    emit ModelEvents::instance().programBankChanged(int(bank), int(place));
    return true;
}

// Any program bank is accepted here, user bank or not, because nothing is sent; this is how a
// changed name or category in another bank is kept.
bool ProgramSession::storeInEditorOnly(qint64 bank, qint64 place, const QByteArray &image)
{
    if (!inProgramBanks(bank, place))
        return false;
    VAV_Program record;
    record.SetData(image);
    renew(OB_PROG[size_t(bank)][size_t(place)], std::move(record));
    emit ModelEvents::instance().programBankChanged(int(bank), int(place));
    return true;
}

bool ProgramSession::storeBankInEditorOnly(qint64 bank, const std::function<VAV_Program(int place)> &record)
{
    // Place 0 is in range for every bank, so this tests the bank alone.
    if (!inProgramBanks(bank, 0))
        return false;
    for (int place = 0; place < 128; ++place)
        renew(OB_PROG[size_t(bank)][size_t(place)], record(place));
    // Place -1 stands for the whole bank, so listeners get one signal instead of 128.
    emit ModelEvents::instance().programBankChanged(int(bank), -1);
    return true;
}

// Returns a snapshot: the buffer is copied, so later edits do not reach the holder of the result.
std::shared_ptr<const STK_Program> ProgramSession::stackEditRef(int mode) const
{
    const STK_Program *edit = stackEdit(mode);
    return edit ? std::make_shared<const STK_Program>(*edit) : nullptr;
}

std::shared_ptr<const STK_Program> ProgramSession::stackAt(bool split, qint64 bank, qint64 place) const
{
    if (!inStackBanks(split, bank, place))
        return nullptr;
    return (split ? OB_SPL : OB_DBL)[size_t(bank)][size_t(place)];
}

bool ProgramSession::storeSentStack(const Left &, bool split, qint64 bank, qint64 place,
                                    const QByteArray &image)
{
    // Both tests are needed: the first keeps the indices inside the table, the second keeps
    // factory stack banks from taking a sent stack.
    if (!inStackBanks(split, bank, place) || !stackWriteRefusal(split, bank).isEmpty())
        return false;
    // Mode 0 is a split and mode 1 a double, here and in the stack edit buffers.
    auto stack = std::make_shared<STK_Program>(split ? 0 : 1);
    stack->SetData(image, split ? 0 : 1);
    stackRows(split)[size_t(bank)][size_t(place)] = stack;
    emit ModelEvents::instance().stackBankChanged(split ? ModelEvents::Split : ModelEvents::Double, int(bank),
                                                  int(place));
    return true;
}

bool ProgramSession::storeStackInEditorOnly(bool split, qint64 bank, qint64 place, const QByteArray &image)
{
    if (!inStackBanks(split, bank, place))
        return false;
    STK_Program record(split ? 0 : 1);
    record.Data = image;
    renew(stackRows(split)[size_t(bank)][size_t(place)], std::move(record));
    emit ModelEvents::instance().stackBankChanged(split ? ModelEvents::Split : ModelEvents::Double, int(bank),
                                                  int(place));
    return true;
}

bool ProgramSession::storeStackBankInEditorOnly(bool split, qint64 bank,
                                                const std::function<STK_Program(int place)> &record)
{
    // Every row of the table, the rows past a kind's banks too: a stored
    // file may hold them, and they keep what it held.
    if (bank < 0 || bank >= newStackModule::BankRows)
        return false;
    for (int place = 0; place < 128; ++place)
        renew(stackRows(split)[size_t(bank)][size_t(place)], record(place));
    emit ModelEvents::instance().stackBankChanged(split ? ModelEvents::Split : ModelEvents::Double, int(bank),
                                                  -1);
    return true;
}

// Puts a fresh record in each slot so that lookups find one. No signal is emitted, so a caller
// with lists already on screen has to refresh them.
void ProgramSession::fillStackBanks()
{
    for (int bank = 0; bank < newStackModule::BankRows; ++bank) {
        for (int place = 0; place < 128; ++place) {
            // Split stacks are filled for rows 0 to 3 only, while doubles are filled for every
            // row.
            if (bank < 4)
                OB_SPL[size_t(bank)][size_t(place)] = std::make_shared<STK_Program>(0);
            OB_DBL[size_t(bank)][size_t(place)] = std::make_shared<STK_Program>(1);
        }
    }
}

// Exchanges the five record tables with those in other, which afterwards holds the former ones;
// swapping a second time restores them. The settled images, origins and current slot numbers are
// not exchanged, and no signal is emitted here.
void ProgramSession::swapRecords(Records &other)
{
    OB_PROG.swap(other.programs);
    EVL_EDIT.swap(other.edits);
    STK_EDIT.swap(other.stackEdits);
    OB_SPL.swap(other.splits);
    OB_DBL.swap(other.doubles);
}

void ProgramSession::createEditBuffers()
{
    for (int layer = 0; layer < 2; ++layer) {
        EVL_EDIT.change(layer, [this, layer](VAV_Program &edit) {
            // The assignment resets every field, LAYER included, so the layer has to be set again
            // after it.
            edit = VAV_Program();
            edit.LAYER = layer;
            edit.INITIALIZE();
            // The initial program is the editor's own: nothing is lost when
            // it goes.
            settledEdit_[size_t(layer)] = edit.Data;
            origin_[size_t(layer)] = std::nullopt;
        });
        // The loop variable serves as stack mode too: 0 makes the split buffer, 1 the double
        // buffer.
        STK_EDIT.change(layer, [layer](STK_Program &edit) { edit = STK_Program(layer); });
    }
}

void ProgramSession::fillBanks(int first, int last)
{
    // The range is limited to the existing banks: first -3 starts at bank 0, and a first beyond
    // last fills nothing.
    for (int bank = qMax(first, 0); bank <= qMin(last, Declaration_Module::BankCount - 1); ++bank) {
        for (int place = 0; place < 128; ++place) {
            auto program = std::make_shared<VAV_Program>();
            program->INITIALIZE();
            OB_PROG[size_t(bank)][size_t(place)] = program;
        }
    }
}

namespace
{
bool isLayer(int layer)
{
    return layer == 0 || layer == 1;
}
} // namespace

std::optional<ProgramSession::Slot> ProgramSession::editOrigin(int layer) const
{
    return isLayer(layer) ? origin_[size_t(layer)] : std::nullopt;
}

// The common path for putting a whole new program into an edit buffer. The result counts as
// unchanged, and from becomes its origin. Without from the origin is cleared but the current bank
// and place stay as they were.
bool ProgramSession::fillEdit(int layer, const QByteArray &image, std::optional<Slot> from)
{
    if (!isLayer(layer))
        return false;
    EVL_EDIT.change(layer, [&](VAV_Program &edit) {
        edit.SetData(image);
        // Taken from the record after SetData, not from image, because editChanged later compares
        // against the record's own bytes.
        settledEdit_[size_t(layer)] = edit.Data;
        origin_[size_t(layer)] = from;
        if (from) {
            Cur_SBn[size_t(layer)] = from->bank;
            Cur_SPr[size_t(layer)] = from->place;
        }
    });
    return true;
}

void ProgramSession::showEdit(int layer)
{
    // The table takes the buffer and the change is announced with the fill
    // flag on, so what the panels set as they redraw echoes nothing.
    if (const VAV_Program *edit = programEdit(layer))
        (layer == 0 ? ProgramActs::Display_A_Sound : ProgramActs::Display_B_Sound)(*edit);
}

bool ProgramSession::takeSlotIntoEdit(int layer, qint64 bank, qint64 place, const QByteArray &image)
{
    return fillEdit(layer, image, Slot{bank, place});
}

// Loads the slot's bytes again and makes it the current slot, but keeps an origin only if the
// buffer already came from that very slot. With origin bank 2, place 5, reloading 2/5 keeps it;
// reloading 2/6 leaves the buffer without an origin.
bool ProgramSession::reloadSlotIntoEdit(int layer, qint64 bank, qint64 place, const QByteArray &image)
{
    if (!isLayer(layer))
        return false;
    const Slot shown{bank, place};
    // Compared before fillEdit runs, since that overwrites origin_. An empty origin never equals a
    // slot.
    const bool same = origin_[size_t(layer)] == shown;
    // Set here because fillEdit moves the current slot only when it is given an origin.
    Cur_SBn[size_t(layer)] = bank;
    Cur_SPr[size_t(layer)] = place;
    return fillEdit(layer, image, same ? std::optional<Slot>(shown) : std::nullopt);
}

// New bytes arrive for the buffer but its origin stays, so the buffer counts as unchanged and
// still belongs to the same slot.
bool ProgramSession::takeReceivedEdit(int layer, const QByteArray &image)
{
    return fillEdit(layer, image, editOrigin(layer));
}

bool ProgramSession::takeUnplacedEdit(int layer, const QByteArray &image)
{
    return fillEdit(layer, image, std::nullopt);
}

bool ProgramSession::editParameter(qint64 index, qint64 value)
{
    if (index < 0 || index > 1023)
        return false;
    // Index 600, for example, goes to layer 1 as 600, and SetParVoiceBChange turns it into byte 88
    // of the image.
    return EVL_EDIT.setParameter(index < 512 ? 0 : 1, index, value);
}

bool ProgramSession::takeStackIntoEdit(int mode, const QByteArray &image)
{
    if (mode != 0 && mode != 1)
        return false;
    STK_EDIT.change(mode, [&image](STK_Program &edit) { edit.Data = image; });
    return true;
}

// Values reach the panel only if it shows this mode, but the signal goes out in either case.
void ProgramSession::showStack(int mode)
{
    const STK_Program *edit = stackEdit(mode);
    if (!edit)
        return;
    // The stack panel holds the buffer of the mode it shows; the other
    // mode's buffer waits there until the mode changes.
    if (mode == int(newStackModule::getSM())) {
        // The shorter of the two lengths is used, so a short record is not read past its end and a
        // long one does not run past the panel's values.
        const qint64 shown = qMin<qint64>(edit->Data.size(), STK_Program::ImageSize);
        for (qint64 i = 0; i < shown; ++i)
            Stack_Module::showValue(i, edit->byteAt(i));
    }
    // The stack panel and lists show the whole stack edit buffer anew.
    emit ModelEvents::instance().editBufferChanged(ModelEvents::LayerStack);
}

bool ProgramSession::editStackParameter(int mode, qint64 index, qint64 value)
{
    if (mode != 0 && mode != 1)
        return false;
    return STK_EDIT.setParameter(mode, index, value);
}

// Replaces the bytes as an edit: origin and settled image stay, so editChanged reports the buffer
// as changed if the new bytes differ from the settled ones.
bool ProgramSession::changeEdit(int layer, const QByteArray &image)
{
    if (!isLayer(layer) || !programEdit(layer))
        return false;
    EVL_EDIT.change(layer, [&image](VAV_Program &edit) { edit.SetData(image); });
    return true;
}

bool ProgramSession::sendChangedEdit(int layer, const QByteArray &image)
{
    if (!isLayer(layer) || !programEdit(layer))
        return false;
    const QByteArray message = ModelSend::Format_VAV_Program_Edit(image);
    // The lambdas may capture locals by reference because sendThenApply calls them before it
    // returns.
    return sendThenApply([&message] { return ModelSend::Send_R_Sysex(message); },
                         [this, layer, &image] { changeEdit(layer, image); });
}

// Sends program and, once it has left, puts it into the layer's buffer. The optional left callable
// runs before the buffer changes, so it still sees the old content.
bool ProgramSession::sendIntoEdit(int layer, const VAV_Program &program, const std::function<void()> &left)
{
    if (!isLayer(layer))
        return false;
    // Decided by address, not by content. Sending the buffer itself keeps its origin and its
    // changed state, while any other program, even one with equal bytes, replaces the buffer as
    // one without an origin.
    const bool itself = &program == programEdit(layer);
    // Holds the bytes apart from program, which may be the very buffer that is about to be
    // changed.
    const QByteArray image = program.Data;
    const QByteArray message = ModelSend::Format_VAV_Program_Edit(image);
    return sendThenApply([&message] { return ModelSend::Send_R_Sysex(message); },
                         [this, layer, itself, &image, &left] {
                             if (left)
                                 left();
                             if (itself)
                                 changeEdit(layer, image);
                             else
                                 takeUnplacedEdit(layer, image);
                         });
}

// Like changeEdit, but the new bytes become the settled ones, so the buffer counts as unchanged
// afterwards; the origin stays.
bool ProgramSession::changeEditKept(int layer, const QByteArray &image)
{
    if (!isLayer(layer) || !programEdit(layer))
        return false;
    EVL_EDIT.change(layer, [this, layer, &image](VAV_Program &edit) {
        edit.SetData(image);
        settledEdit_[size_t(layer)] = edit.Data;
    });
    return true;
}

// Declares the present content kept without touching the bytes: editChanged answers false until
// the next difference.
void ProgramSession::settleEditKeepingOrigin(int layer)
{
    if (!isLayer(layer))
        return;
    const VAV_Program *edit = programEdit(layer);
    settledEdit_[size_t(layer)] = edit ? edit->Data : QByteArray();
}

bool ProgramSession::editChanged(int layer) const
{
    if (!isLayer(layer))
        return false;
    const VAV_Program *edit = programEdit(layer);
    // Compares content rather than noting that an edit took place, so a byte moved from 64 to 70
    // and back to 64 counts as unchanged.
    return edit && edit->Data != settledEdit_[size_t(layer)];
}

// saved_ is read through session_, so session_ must be declared before saved_ in the class:
// members are initialised in declaration order.
ProgramSession::FillGuard::FillGuard() : session_(ProgramSession::current()), saved_(session_.fill_)
{
    session_.fill_ = true;
}

ProgramSession::FillGuard::~FillGuard()
{
    // Restores the value found, not false, so the end of an inner guard leaves an outer one in
    // force.
    session_.fill_ = saved_;
}

// The rule behind the edit-buffer sends and store commands: apply runs only after send has
// succeeded, so the editor never shows a change that did not leave. A failed send tells the user
// the reason once.
bool ProgramSession::sendThenApply(const std::function<bool()> &send, const std::function<void()> &apply)
{
    if (!ModelSend::checkConnection())
        return false;
    if (!send()) {
        Dialogs::message(SendRefusal::reason());
        return false;
    }
    apply();
    return true;
}

bool ProgramSession::sendStoreCommand(const Written &slot, const std::function<bool()> &whole, bool complete,
                                      const std::function<bool()> &send, const std::function<void()> &apply)
{
    // Only the slot's kind, bank and place matter here. Its image is not stored, so the caller's
    // apply has to bring the editor's copy up to date, for example by requesting the program back.
    if (refuses({slot}))
        return false;
    // catchUp has to succeed first; if it fails, the store command is not sent and apply does not
    // run.
    return sendThenApply([&whole, complete, &send] { return ModelSend::catchUp(whole, complete) && send(); },
                         apply);
}

QString ProgramSession::programWriteRefusal(qint64 bank, qint64 place)
{
    // An empty string means that the write is allowed; otherwise the text is ready to be shown to
    // the user.
    if (isUserProgramSlot(bank, place))
        return QString();
    return QStringLiteral("Programs can only be written into the user banks.");
}

namespace
{
// A layer program of a plus stack goes to the instrument only inside its
// stack's message: true when writes carries, at the program's own place, the
// plus stack whose layer program bank this is.
bool goesWithItsStack(const QList<ProgramSession::Written> &writes, const ProgramSession::Written &program)
{
    using Written = ProgramSession::Written;
    // The place must match as well: a stack written at place 12 does not cover a layer program at
    // place 13 of the same bank.
    for (const Written &stack : writes)
        if (stack.kind != Written::Program && stack.place == program.place &&
            holdsPlusLayersOf(program.bank, stack.kind == Written::SplitStack, stack.bank))
            return true;
    return false;
}
} // namespace

QString ProgramSession::writeRefusal(const QList<Written> &writes)
{
    // The stacks first: a plus stack of a factory bank is refused as a
    // stack, whose programs go with it.
    for (const Written &slot : writes)
        if (slot.kind != Written::Program)
            if (QString refused = stackWriteRefusal(slot.kind == Written::SplitStack, slot.bank);
                !refused.isEmpty())
                return refused;
    for (const Written &slot : writes)
        if (slot.kind == Written::Program && !goesWithItsStack(writes, slot))
            if (QString refused = programWriteRefusal(slot.bank, slot.place); !refused.isEmpty())
                return refused;
    return QString();
}

// Shows the reason itself, so callers just stop when this returns true. writeRefusal gives the
// same answer silently.
bool ProgramSession::refuses(const QList<Written> &writes)
{
    const QString refused = writeRefusal(writes);
    if (refused.isEmpty())
        return false;
    Dialogs::message(refused);
    return true;
}

// Sends in order and stops at the first message refused. The token is returned only if there was
// at least one message and all of them left; with three messages and the second refused, sent
// becomes 1 and the result is empty.
std::optional<ProgramSession::Left> ProgramSession::Outlet::send(const QList<QByteArray> &messages, int *sent)
{
    int left = 0;
    while (left < messages.size() && ModelSend::Send_R_Sysex(messages.at(left)))
        ++left;
    if (sent)
        *sent = left;
    if (messages.isEmpty() || left != messages.size())
        return std::nullopt;
    return Left();
}

// Callers must have passed writes through writeRefusal first, because a slot refused by the store
// methods is skipped here without notice.
void ProgramSession::storeWritten(const Left &left, const QList<Written> &writes)
{
    for (const Written &slot : writes) {
        if (slot.kind == Written::Program)
            storeSentProgram(left, slot.bank, slot.place, slot.image);
        else
            storeSentStack(left, slot.kind == Written::SplitStack, slot.bank, slot.place, slot.image);
    }
}

bool ProgramSession::sendAndStore(const QByteArray &message, const QList<Written> &writes)
{
    // With a single message the count is 0 or 1, so 1 means that it left and the slots were
    // stored.
    return sendAllAndStore({message}, writes) == 1;
}

// Shows no dialog and does not check the connection itself; the caller learns the outcome from the
// returned value and decides what to tell the user.
ProgramSession::Sent ProgramSession::sendNextAndStore(const QByteArray &message, const QList<Written> &writes)
{
    if (!writeRefusal(writes).isEmpty())
        return Sent::Refused;
    const std::optional<Left> left = Outlet::send({message});
    if (!left)
        return Sent::NotLeft;
    storeWritten(*left, writes);
    return Sent::Left;
}

// Returns how many messages left. The slots are stored only after a complete send: if two of three
// leave, the result is 2, no slot changes and no dialog appears here, so the caller must compare
// the count with the number of messages.
int ProgramSession::sendAllAndStore(const QList<QByteArray> &messages, const QList<Written> &writes)
{
    if (refuses(writes))
        return 0;
    if (messages.isEmpty() || !ModelSend::checkConnection())
        return 0;
    int sent = 0;
    const std::optional<Left> left = Outlet::send(messages, &sent);
    if (sent == 0)
        Dialogs::message(SendRefusal::reason());
    if (left)
        storeWritten(*left, writes);
    return sent;
}

QString ProgramSession::stackWriteRefusal(bool split, qint64 bank)
{
    if (newStackModule::isUserStackBank(split, bank))
        return QString();
    return QStringLiteral("Stacks can only be written into the user stack banks.");
}

void ProgramSession::selectionChanged(int layer) const
{
    emit ModelEvents::instance().selectionChanged(layer);
}

bool ProgramSession::AddTopKid(const VAV_Program &program)
{
    // TopKidsCount is also the next free index, so a full list refuses the program instead of
    // dropping an older one.
    if (!program.OK() || TopKidsCount < 0 || TopKidsCount >= TopKidsSize)
        return false;
    auto copy = std::make_shared<VAV_Program>();
    copy->CopyFrom(program);
    TopKids[size_t(TopKidsCount)] = copy;
    ++TopKidsCount;
    emit ModelEvents::instance().topOffspringChanged();
    return true;
}

void ProgramSession::ClearTopKids()
{
    // Only the count goes back to 0. The records stay in the array until they are overwritten, so
    // readers must stop at TopKidsCount.
    TopKidsCount = 0;
    emit ModelEvents::instance().topOffspringChanged();
}
