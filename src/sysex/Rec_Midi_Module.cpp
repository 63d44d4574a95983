#include "sysex/Rec_Midi_Module.h"

#include <functional>

#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/SendRefusal.h"
#include "base/Transfer.h"
#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/Declarations.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/STP_Class.h"
#include "sysex/StoreWrites.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "sysex/ZZZZZ.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace Rec_Midi_Module
{

namespace
{

SysexHooks::Hooks &hooks()
{
    return SysexHooks::hooks();
}

QPointer<Transfer> &listening()
{
    return SysexSession::current().listening;
}

void handOn(int command, qint64 bank, qint64 slot, const QString &name)
{
    if (Transfer *transfer = listening())
        transfer->dumpArrived({command, bank, slot, name});
}

// A dump that cannot be what its command says changes nothing; the log says why.
void refuse(const char *what, const QByteArray &message, const char *reason)
{
    qCWarning(lcSysex, "%s of %lld bytes refused: %s", what, qlonglong(message.size()), reason);
}

void showShortReply(const char *what, const QByteArray &message)
{
    const QString text = QLatin1String(what) + QStringLiteral(" len:( ") + QString::number(message.size()) +
                         QStringLiteral(") ") + ZUR_MIDI_Module::Display_Excl(message);
    // A message box is modal: it opens once the MIDI input that brought the
    // reply has been handled, not inside it.
    Dialogs::messageLater(text);
}

// What a dump asks of the user (a save dialog, a window) opens once the MIDI
// input that brought the dump has been handled, not inside it: a modal
// dialog there would take further input before this one is done.
void afterInput(std::function<void()> step)
{
    Dialogs::later(std::move(step));
}

// A received dump is offered as a file when the user asked for that.
void offerToSave(const QByteArray &message, const QString &title)
{
    if (SysExSaveEnabled())
        afterInput([message, title] { hooks().saveSysexAs(message, title); });
}

void goOnLine()
{
    if (!SysexSession::current().LINE_ON)
        ZUR_MIDI_Module::Set_OnOffLine(true);
}

// Reader of outside input: the instrument's global dump.
void mainDump(const QByteArray &message)
{
    // The global table holds 101 values from byte 5 on; a longer dump is cut
    // there rather than overrunning it.
    hooks().mainDump(message.left(5 + SysexMessage::GlobalValueCount));
}

int currentLayer()
{
    return VAV_Mode_Module::CUR_LAYER() == 1 ? 1 : 0;
}

} // namespace

// Reader of outside input: a SysEx message from the instrument.
void MIDIExclRec(const QByteArray &message)
{
    if (SysexMessage::isIdentityReply(message)) {
        ZUR_MIDI_Module::DeviceInq(message);
        return;
    }
    if (!SysexMessage::isInstrumentMessage(message)) {
        qCDebug(lcSysex, "a message of %lld bytes is not the instrument's", qlonglong(message.size()));
        hooks().printUnknown(message);
        return;
    }
    ProgramSession::FillGuard fill;
    switch (quint8(message.at(3))) {
    case SysexMessage::ProgramDump:
        Bank_P_Dump(message);
        goOnLine();
        break;
    case SysexMessage::ProgramEditDump:
        Panel_P_Dump(message);
        goOnLine();
        break;
    case SysexMessage::StackDump:
    case SysexMessage::StackPlusDump:
        Bank_S_Dump(message);
        goOnLine();
        break;
    case SysexMessage::StackEditDump:
    case SysexMessage::StackPlusEditDump:
        Panel_S_Dump(message);
        goOnLine();
        break;
    case SysexMessage::GlobalDump:
        goOnLine();
        mainDump(message);
        break;
    default:
        qCDebug(lcSysex, "command %02X of the instrument is not handled", unsigned(quint8(message.at(3))));
        hooks().printUnknown(message);
        break;
    }
}

// Reader of outside input: a program edit buffer from the instrument.
void Panel_P_Dump(const QByteArray &message)
{
    const int n = int(message.size());
    if (n <= SysexMessage::ShortReplyLength) {
        showShortReply("PROGRAM EDIT BUFFER DUMP", message);
        return;
    }
    if (n != SysexMessage::ProgramEditDumpLength) {
        refuse("program edit-buffer dump", message, "not 597 bytes long");
        return;
    }
    const int layer = currentLayer();
    if (!SysexSession::programs().programEdit(layer))
        return;
    SysexSession::programs().takeReceivedEdit(layer, ZUR_Zip::UnPackData(message));
    const auto edit = SysexSession::programs().programEdit(layer);
    offerToSave(message, edit->trimName() + QStringLiteral(" (EB)"));
    // The operations that asked for this dump take it first.
    const ZUR_MIDI_Module::Waiting waiting = ZUR_MIDI_Module::takeWaiting();
    auto &h = hooks();
    if (waiting.library)
        h.addProgramToLibrary(edit->Data, edit->Cat());
    if (waiting.phantom)
        h.addProgramToPhantom(edit->trimName(), edit->Cat());
    if (waiting.write)
        afterInput([] { hooks().showWriteProgram(); });
    if (waiting.copy)
        h.copyProgram(layer);
    if (waiting.save)
        afterInput([saved = ZZZZZ::Format_VAV_Program_Edit(*edit), name = edit->NameCL()] {
            hooks().saveProgram(saved, name);
        });
}

// Reader of outside input: a stack edit buffer from the instrument.
void Panel_S_Dump(const QByteArray &message)
{
    const int n = int(message.size());
    if (n <= SysexMessage::ShortReplyLength) {
        showShortReply("STACK EDIT BUFFER DUMP", message);
        return;
    }
    if (n != SysexMessage::StackEditDumpLength && n != SysexMessage::StackPlusEditDumpLength) {
        refuse("stack edit-buffer dump", message, "neither 157 nor 1341 bytes long");
        return;
    }
    // The operations that asked for this dump take it; the write window
    // opens as the stack is placed.
    const ZUR_MIDI_Module::Waiting waiting = ZUR_MIDI_Module::takeWaiting();
    // Each received stack is taken apart afresh: nothing of one carries to the next.
    STP_Class transfer;
    transfer.set_EditData(message, waiting.write);
    auto edit = SysexSession::programs().stackEdit(transfer.is_SPL() ? 0 : 1);
    auto &h = hooks();
    if (edit)
        offerToSave(message, edit->trimName() + QStringLiteral(" (EB)"));
    if (waiting.library)
        h.addStackToLibrary();
    // A stack has no place in the phantom banks: that request is simply used up.
    if (waiting.copy)
        h.copyStack();
    if (waiting.save)
        afterInput([] { hooks().saveStack(); });
    // A stack that came with its two programs shows them; reloading the layers
    // from the local banks would put stale programs over the ones just received.
    if (edit)
        StackActs::takeStackLayers(SysexSession::programs(), *edit,
                                   n != SysexMessage::StackPlusEditDumpLength);
}

// Reader of outside input: a stored program from the instrument.
void Bank_P_Dump(const QByteArray &message)
{
    const int n = int(message.size());
    if (n <= SysexMessage::ShortReplyLength) {
        showShortReply("PROGRAM EDIT BUFFER DUMP", message);
        return;
    }
    if (n != SysexMessage::ProgramDumpLength) {
        refuse("program dump", message, "not 599 bytes long");
        return;
    }
    const qint64 bank = quint8(message.at(4));
    const qint64 slot = quint8(message.at(5));
    // Banks and slots from outside index the local banks only when they exist.
    ProgramSession &programs = SysexSession::programs();
    if (bank < 0 || bank >= Declaration_Module::BankCount || slot < 0 || slot > 127) {
        refuse("program dump", message,
               qPrintable(QStringLiteral("bank %1 slot %2 is no place of the banks").arg(bank).arg(slot)));
        return;
    }
    const QByteArray image = ZUR_Zip::UnPackData(message);

    if (!SysexSession::current().Receive_ON) {
        // Outside a receive only a user bank's program is taken: one of a
        // factory or plus bank is dropped.
        if (!ProgramSession::isUserProgramBank(bank))
            return;
        if (const auto stored = programs.programAt(bank, slot); !stored || stored->Data != image) {
            programs.storeInEditorOnly(bank, slot, image);
        }
        offerToSave(message, programs.programAt(bank, slot)->trimName() + QStringLiteral(" (") +
                                 QString::number(n) + QStringLiteral(")"));
        const int layer = currentLayer();
        // The edit buffer is replaced even for the slot already shown (edits
        // made since are gone), so the panel is told in every case.
        SysexSession::programs().takeSlotIntoEdit(layer, bank, slot, image);
        return;
    }

    programs.storeInEditorOnly(bank, slot, image);
    // The receive reports the slot and asks for the next one.
    handOn(SysexMessage::ProgramDump, bank, slot, programs.programAt(bank, slot)->trimName());
}

// Reader of outside input: a stored stack from the instrument.
void Bank_S_Dump(const QByteArray &message)
{
    const int n = int(message.size());
    if (n <= SysexMessage::ShortReplyLength) {
        showShortReply("STACK EDIT BUFFER DUMP", message);
        return;
    }
    if (n != SysexMessage::StackDumpLength && n != SysexMessage::StackPlusDumpLength) {
        refuse("stack dump", message, "neither 159 nor 1349 bytes long");
        return;
    }
    const qint64 bank = quint8(message.at(4));
    const qint64 slot = quint8(message.at(5));
    // The transfer object stores the stack (and a plus dump's programs),
    // brings the editor to the whole stack of its kind and tells the lists
    // which row changed.
    STP_Class transfer;
    // A bank or slot outside the stack tables is dropped; a stack of another
    // type is not stored but still answers its request.
    if (!transfer.set_RomData(message, bank, slot)) {
        refuse(
            "stack dump", message,
            qPrintable(QStringLiteral("bank %1 slot %2 is no place of the stack banks").arg(bank).arg(slot)));
        return;
    }
    const std::shared_ptr<const STK_Program> stored = transfer.placed();
    if (!stored)
        qCInfo(lcSysex, "stack dump of bank %lld slot %lld not stored: neither a split nor a double stack",
               bank, slot);
    const QString name = transfer.trimName();

    if (SysexSession::current().Receive_ON) {
        handOn(SysexMessage::StackDump, bank, slot, name);
        return;
    }

    const int mode = newStackModule::getSM() == 0 ? 0 : 1;
    const auto edit = SysexSession::programs().stackEdit(mode);
    // A stack of neither split nor double type was not stored: the edit
    // buffer keeps what it holds rather than take an unrelated local stack.
    if (edit && stored)
        SysexSession::programs().takeStackIntoEdit(mode, stored->Data);
    offerToSave(message, name + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")"));
    if (edit)
        StackActs::takeStackLayers(SysexSession::programs(), *edit);
}

void listen(Transfer *transfer)
{
    listening() = transfer;
}

void stopListening(Transfer *transfer)
{
    if (listening() == transfer)
        listening() = nullptr;
}

Transfer *listener()
{
    return listening();
}

bool SysExSaveEnabled()
{
    if (!std::exchange(SysexSession::current().SaveAsked, false))
        return false;
    hooks().blockNextActivation();
    return true;
}

namespace
{
// A store command of a file fills its slot with what the instrument's edit
// buffer held, which only the instrument knows: once the file has gone the
// editor asks for each slot, as its own store command does, so the answers
// tell the slots as the whole file left them. A slot's answer also fills an
// edit buffer of the editor, so the edit buffers the commands stored from
// are asked for last: the instrument answers in order, and the editor ends
// holding its edit buffers, whatever the file sent after a command.
void askForStoredSlots(const QList<QByteArray> &readBacks)
{
    QList<QByteArray> asked;
    for (const QByteArray &request : readBacks)
        if (!request.isEmpty() && !asked.contains(request))
            asked << request;
    bool programs = false;
    bool stacks = false;
    for (const QByteArray &request : std::as_const(asked)) {
        programs = programs || SysexMessage::byteAt(request, 3) == SysexMessage::ProgramRequest;
        stacks = stacks || SysexMessage::byteAt(request, 3) == SysexMessage::StackRequest;
        ZUR_MIDI_Module::Dump_Request(request);
    }
    if (programs)
        ZUR_MIDI_Module::Dump_Request(SysexMessage::programEditRequest());
    if (stacks)
        ZUR_MIDI_Module::Dump_Request(SysexMessage::stackEditRequest());
}
} // namespace

// Reader of outside input: a SysEx file's bytes to be sent.
void Send_File_Sysex(const QByteArray &content)
{
    if (content.size() < 4)
        return;
    // A file may hold several messages, or bytes around them (a line end):
    // each complete message goes out in order, and what it is is read from
    // the message, wherever it begins. A message cut short would reach the
    // instrument in part, so such a file sends nothing at all, and a file
    // with no message is never passed over in silence.
    QList<QByteArray> messages;
    const SysexMessage::Split split = SysexMessage::splitMessages(
        content, [&messages](QByteArrayView m) { messages.append(m.toByteArray()); });
    if (!split.cuts.isEmpty()) {
        Dialogs::message(SysexMessage::cutMessagesText(split.cuts) + QStringLiteral(". Nothing was sent."));
        return;
    }
    if (messages.isEmpty()) {
        Dialogs::message(QStringLiteral("The file holds no complete SysEx message. Nothing was sent."));
        return;
    }
    const quint8 command = SysexMessage::byteAt(messages.first(), 3);
    // A stored slot's dump goes to the window where its place is chosen; that
    // window checks the output when it sends. It takes one: a file of several
    // is a bank for the Bank Loader.
    if (command == SysexMessage::ProgramDump || command == SysexMessage::StackDump ||
        command == SysexMessage::StackPlusDump) {
        if (messages.size() != 1)
            Dialogs::message(QStringLiteral("This file holds %1 messages: the Send window takes one stored "
                                            "program or stack. Nothing was sent.")
                                 .arg(messages.size()));
        else if (const QString problem = StoreWrites::readStoredDump(messages.first()).problem;
                 !problem.isEmpty())
            Dialogs::message(problem);
        else
            hooks().showSyx(messages.first());
        return;
    }
    // Every stored slot the file writes is known before anything is asked:
    // a message that carries a store command without its form, or aims at
    // a slot the user may not write (a factory bank's), stops the whole
    // file; the others are named in the question, and each fills the
    // editor's copy once it has left (a dump with what it carries, a
    // command to store an edit buffer with what the instrument answers).
    const StoreWrites::File file = StoreWrites::ofFile(messages);
    if (!file.refusal.isEmpty()) {
        Dialogs::message(file.refusal);
        return;
    }
    if (!SysexHooks::checkConnection())
        return;
    QString question;
    switch (command) {
    case SysexMessage::ProgramEditDump:
        question = QStringLiteral("Send Program Edit Buffer to VA-Z8?");
        break;
    case SysexMessage::StackEditDump:
        question = QStringLiteral("Send Stack Edit Buffer to VA-Z8?");
        break;
    case SysexMessage::StackPlusEditDump:
        question = QStringLiteral("Send Stack+ Edit Buffer to VA-Z8?");
        break;
    case SysexMessage::GlobalDump:
        question = QStringLiteral("Send Global Settings to VA-Z8?");
        break;
    default:
        question = QStringLiteral("Unrecognized object! Send to VA-Z8 anyway?");
        break;
    }
    if (!file.overwritten.isEmpty())
        question += QStringLiteral(" The file also overwrites ") + file.overwritten + QStringLiteral(".");
    if (!Dialogs::confirm(question))
        return;
    qsizetype sent = 0;
    ProgramSession &session = SysexSession::programs();
    while (sent < messages.size() &&
           session.sendNextAndStore(messages.at(sent), file.written.at(sent)) == ProgramSession::Sent::Left)
        ++sent;
    if (sent < messages.size()) {
        Dialogs::message(sent == 0 ? SendRefusal::reason()
                                   : SendRefusal::stopped(int(sent), int(messages.size())));
    }
    // Asked for before the sent dumps are taken: a stack edit buffer taken
    // may change the mode, and with it the banks a stack request reads.
    askForStoredSlots(file.readBacks.mid(0, sent));
    // The editor takes each dump that has reached the instrument, as its
    // kind asks; one that did not leave changes nothing.
    for (qsizetype n = 0; n < sent; ++n)
        takeSentDump(messages.at(n));
}

void takeSentDump(const QByteArray &message)
{
    if (!SysexMessage::isInstrumentMessage(message))
        return;
    switch (quint8(message.at(3))) {
    case SysexMessage::ProgramEditDump:
        takeSentProgramEdit(message);
        break;
    case SysexMessage::StackEditDump:
    case SysexMessage::StackPlusEditDump:
        takeSentStackEdit(message);
        break;
    case SysexMessage::GlobalDump:
        mainDump(message);
        break;
    default:
        break;
    }
}

bool sendStoredDump(const QByteArray &message)
{
    if (!SysexSession::programs().sendAndStore(message, StoreWrites::of(message).written))
        return false;
    const quint8 command = SysexMessage::byteAt(message, 3);
    if (command == SysexMessage::StackDump || command == SysexMessage::StackPlusDump) {
        STP_Class stack;
        stack.S_DATA = ZUR_Zip::UnPackData(message.left(SysexMessage::StackDumpLength));
        stack.switch_to_stack();
    }
    return true;
}

// What the editor sent is no answer of the instrument's: it goes into the
// edit buffer without serving a request that waits for the instrument, and
// is not offered for saving as a received dump is.
void takeSentProgramEdit(const QByteArray &message)
{
    if (message.size() != SysexMessage::ProgramEditDumpLength) {
        refuse("sent program edit-buffer dump", message, "not 597 bytes long");
        return;
    }
    const int layer = currentLayer();
    if (!SysexSession::programs().programEdit(layer))
        return;
    // A file's dump names no slot: the display must not offer one to write back to.
    SysexSession::programs().takeUnplacedEdit(layer, ZUR_Zip::UnPackData(message));
}

void takeSentStackEdit(const QByteArray &message)
{
    const qsizetype n = message.size();
    if (n != SysexMessage::StackEditDumpLength && n != SysexMessage::StackPlusEditDumpLength) {
        refuse("sent stack edit-buffer dump", message, "neither 157 nor 1341 bytes long");
        return;
    }
    STP_Class transfer;
    transfer.set_EditData(message, false);
    if (auto edit = SysexSession::programs().stackEdit(transfer.is_SPL() ? 0 : 1))
        StackActs::takeStackLayers(SysexSession::programs(), *edit,
                                   n != SysexMessage::StackPlusEditDumpLength);
}

} // namespace Rec_Midi_Module
