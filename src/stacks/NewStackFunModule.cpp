#include "stacks/NewStackFunModule.h"

#include <QFileInfo>

#include "base/Dialogs.h"
#include "base/Log.h"
#include "base/SendRefusal.h"
#include "base/WholeFile.h"
#include "midi/MIDI_Port_Module.h"
#include "model/Module_Plus.h"
#include "model/ProgramActs.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "stacks/PATCH_Class.h"
#include "stacks/StackFiles.h"
#include "stacks/StackHooks.h"
#include "sysex/STP_Class.h"
#include "sysex/SysexClass.h"
#include "sysex/SysexHooks.h"
#include "sysex/SysexSession.h"

namespace NewStackFunModule
{

namespace
{

const QString RawSysex = QStringLiteral("Raw Sysex Data (*.syx)");

QString types(const char *caption, const char *extension, bool withRaw)
{
    QString filter = QString::fromLatin1(caption) + QStringLiteral(" (*") + QString::fromLatin1(extension) +
                     QLatin1Char(')');
    if (withRaw)
        filter += QStringLiteral(";;") + RawSysex;
    return filter;
}

// A file the user chose in the open dialog, read whole.
struct Chosen {
    QString path; // empty: the dialog was cancelled
    QByteArray content;
    // What the file should hold, for the message when it does not.
    QString what;

    explicit operator bool() const { return !path.isEmpty(); }
    // Tells the user why the file was not loaded; the answer is false, for
    // the callers that return it.
    bool refuse(FileRefusal why) const
    {
        qCInfo(lcStacks) << path << "refused:" << int(why);
        Dialogs::message(fileRefusedText(path, why, what));
        return false;
    }
};

// The open dialog and the whole file. A file that cannot be read, or is
// empty, is refused here with its message and comes back as cancelled.
// Reader of outside input: a stack file chosen to be loaded.
Chosen loadAs(const QString &title, const QString &filter, const QString &what)
{
    Chosen chosen;
    chosen.what = what;
    const QString path = Dialogs::openFile(title, filter);
    if (path.isEmpty())
        return chosen;
    chosen.path = path;
    std::optional<QByteArray> content = WholeFile::readOrTell(path, StackFiles::LargestFile);
    if (!content)
        return Chosen();
    chosen.content = std::move(*content);
    if (chosen.content.isEmpty()) {
        chosen.refuse(FileRefusal::Empty);
        return Chosen();
    }
    return chosen;
}

QByteArray imageOf(const VAV_Program *program)
{
    return program ? program->Data : QByteArray();
}

// The stack edit buffer of the current mode takes image, which the session
// shows, and its layer programs.
void takeIntoStackEdit(const QByteArray &image, bool loadLayers)
{
    ProgramSession &session = ProgramSession::current();
    const int mode = int(newStackModule::getSM());
    session.takeStackIntoEdit(mode, image);
    StackActs::takeStackLayers(session, *session.stackEdit(mode), loadLayers);
}

// The kind a loaded record falls back to when it is no whole record.
qint64 fallbackKind()
{
    return VAV_Mode_Module::is_DOUBLE() ? 1 : 0;
}

// "Replace <bank slot> <old> with <new>?" for the stack at bank, slot of the
// current stack mode. The stack goes where the user confirmed: into the bank
// of the current mode, whatever kind the file's record names. Its layers are
// the programs its references name, or the programs given with it. There is
// nothing to ask while the stack cannot go out, and the slot (in a plus bank
// with its two programs) takes it only once its message has left. The
// instrument plays its current stack again; the stack panel shows the stored
// stack when it went there.
void replaceSlot(STK_Program &loaded, qint64 bank, qint64 slot, const QByteArray &lower = QByteArray(),
                 const QByteArray &upper = QByteArray())
{
    const bool split = !VAV_Mode_Module::is_DOUBLE();
    const auto old = newStackModule::stackAt(split, bank, slot);
    if (!old)
        return;
    // Nothing to ask about a slot the instrument would not take.
    using Written = ProgramSession::Written;
    if (ProgramSession::refuses({{split ? Written::SplitStack : Written::DoubleStack, bank, slot, {}}}))
        return;
    if (!SysexHooks::checkConnection())
        return;
    const QString question =
        QStringLiteral("Replace ") + Declaration_Module::FormatBankStack(split, bank, slot) +
        QLatin1Char(' ') + old->trimName() + QStringLiteral(" with ") + loaded.trimName() + QLatin1Char('?');
    if (!Dialogs::confirm(question))
        return;
    loaded.setType(split);
    STP_Class transfer;
    transfer.CollectStack(loaded.Data);
    if (!lower.isEmpty())
        transfer.L_DATA = lower;
    if (!upper.isEmpty())
        transfer.U_DATA = upper;
    if (transfer.write_STACK_ROM_DATA(transfer.S_DATA, transfer.L_DATA, transfer.U_DATA, bank, slot, true)
            .isEmpty())
        return;
    newStackModule::reset_Stack_BankProg();
    newStackModule::takeStoredCurrentStack(split, bank, slot);
}

} // namespace

void Save_Stack_As(qint64 bank, qint64 slot)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    const bool plus = VAV_Mode_Module::is_PLUS();
    std::shared_ptr<const STK_Program> stack;
    QByteArray lower, upper;
    if (bank < 0 || slot < 0) {
        stack = ProgramSession::current().stackEditRef(int(newStackModule::getSM()));
        if (plus) {
            lower = imageOf(ProgramSession::current().programEdit(0));
            upper = imageOf(ProgramSession::current().programEdit(1));
        }
    } else {
        stack = newStackModule::stackAt(split, bank, slot);
        const qint64 p = Module_Plus::getPPB(split, bank);
        if (plus && p >= 0) {
            lower = imageOf(ProgramSession::current().programAt(p, slot).get());
            upper = imageOf(ProgramSession::current().programAt(p + 1, slot).get());
        }
    }
    if (!stack || !stack->OK())
        return;
    const QByteArray message = Module_Plus::PACK_EDIT_STACK(split, plus, stack->Data, lower, upper);
    // The name is cleaned after the message is built: the file keeps the name bytes as they were.
    const QString name = stack->NameCL();
    if (!plus) {
        if (split)
            Dialogs::saveAs(QStringLiteral("Save VA-Z8 SPLIT Program"),
                            types("VA-Z8 Split", ".vaz8_split", true), name, message);
        else
            Dialogs::saveAs(QStringLiteral("Save VA-Z8 DOUBLE Program"),
                            types("VA-Z8 Double", ".vaz8_double", true), name, message);
        return;
    }
    if (newStackModule::getSM() == 0)
        Dialogs::saveAs(QStringLiteral("Save VA-Z8 SPLIT+ Program"),
                        types("VA-Z8 Split+", ".vaz8_splitplus", false), name, message);
    else
        Dialogs::saveAs(QStringLiteral("Save VA-Z8 DOUBLE+ Program"),
                        types("VA-Z8 Double+", ".vaz8_doubleplus", false), name, message);
}

void Load_Stack_As(const QString &name, qint64 bank, qint64 slot, bool toEdit)
{
    if (VAV_Mode_Module::is_PLUS())
        open_Any_Stack_Plus_As(name, bank, slot, toEdit);
    else
        open_Any_Stack_As(name, bank, slot, toEdit);
}

bool open_Any_Stack_As(const QString &, qint64 bank, qint64 slot, bool toEdit)
{
    const Chosen file =
        VAV_Mode_Module::is_SPLIT()
            ? loadAs(QStringLiteral("Load VA-Z8 Split Program"), types("VA-Z8 Split", ".vaz8_split", true),
                     QStringLiteral("split stack"))
            : loadAs(QStringLiteral("Load VA-Z8 Double Program"), types("VA-Z8 Double", ".vaz8_double", true),
                     QStringLiteral("double stack"));
    if (!file)
        return false;
    // Every length but the three of a stack file, and a file whose message
    // is not whole, is refused whole with its message.
    const auto parsed = StackFiles::parseStackFile(file.content);
    if (!parsed)
        return file.refuse(refusalOf(parsed.error));
    Load_Stack_Single_File(file.content, bank, slot, toEdit);
    return true;
}

bool open_Any_Stack_Plus_As(const QString &, qint64 bank, qint64 slot, bool toEdit)
{
    const Chosen file =
        VAV_Mode_Module::is_SPLIT()
            ? loadAs(QStringLiteral("Load VA-Z8 Split+ Program"),
                     types("VA-Z8 Split+", ".vaz8_splitplus", true), QStringLiteral("split+ stack"))
            : loadAs(QStringLiteral("Load VA-Z8 Double+ Program"),
                     types("VA-Z8 Double+", ".vaz8_doubleplus", true), QStringLiteral("double+ stack"));
    if (!file)
        return false;
    const auto parsed = StackFiles::parseStackPlusFile(file.content);
    if (!parsed)
        return file.refuse(refusalOf(parsed.error));
    Load_Stack_Plus_Single_File(file.content, bank, slot, toEdit);
    return true;
}

void Load_Stack_Single_File(const QByteArray &content, qint64 bank, qint64 slot, bool toEdit)
{
    const auto parsed = StackFiles::parseStackFile(content);
    if (!parsed) {
        qCInfo(lcStacks) << "stack file refused:" << formatErrorText(parsed.error);
        return;
    }
    STK_Program loaded(newStackModule::getSM());
    loaded.SetData(parsed.value->stack, fallbackKind());
    // A bare record always goes to the stack edit buffer, without a question.
    if (toEdit || content.size() == SysexMessage::StackRecordLength) {
        StackActs::Send_Edit_DATA(ProgramSession::current(), loaded, true);
        return;
    }
    replaceSlot(loaded, bank, slot);
}

void Load_Stack_Plus_Single_File(const QByteArray &content, qint64 bank, qint64 slot, bool toEdit)
{
    const auto parsed = StackFiles::parseStackPlusFile(content);
    if (!parsed) {
        qCInfo(lcStacks) << "stack file refused:" << formatErrorText(parsed.error);
        return;
    }
    const StackFiles::SingleStack &file = *parsed.value;
    STK_Program loaded(newStackModule::getSM());
    loaded.SetData(file.stack, fallbackKind());
    // A bare plus record sends its stack with the program edit buffers as they are.
    if (file.form == StackFiles::SingleStack::Form::Record) {
        StackActs::Send_Edit_DATA(ProgramSession::current(), loaded, true);
        return;
    }
    if (toEdit) {
        // The file's own programs travel with the stack and go into the
        // program edit buffers, once the message has left; no stored slot is
        // touched.
        const bool split = VAV_Mode_Module::is_SPLIT();
        loaded.setType(split);
        const QByteArray message = Module_Plus::PACK_EDIT_STACK(split, VAV_Mode_Module::is_PLUS(),
                                                                loaded.Data, file.lower, file.upper);
        ProgramSession::sendThenApply([&message] { return SysexHooks::Send_R_Sysex(message); },
                                      [&loaded, &file] {
                                          for (int layer = 0; layer < 2; ++layer) {
                                              // The sound came from the file, from no slot.
                                              ProgramSession::current().takeUnplacedEdit(
                                                  layer, layer == 0 ? file.lower : file.upper);
                                          }
                                          takeIntoStackEdit(loaded.Data, false);
                                      });
        return;
    }
    // In a plus slot the file's own two programs travel with its stack, which
    // names them at the slot of the two plus program banks, whether the file
    // holds an edit-buffer or a stored-stack message: the programs its
    // references named where it was saved are other programs, and the edit
    // buffers are not the target. The editor's programs there stay as they
    // are until the stack and its programs have left together.
    const bool split = !VAV_Mode_Module::is_DOUBLE();
    const qint64 p = Module_Plus::getPPB(split, bank);
    if (p < 0) {
        replaceSlot(loaded, bank, slot);
        return;
    }
    loaded.setByte(STK_Program::LowerBankOffset, p);
    loaded.setByte(STK_Program::LowerProgramOffset, slot);
    loaded.setByte(STK_Program::UpperBankOffset, p + 1);
    loaded.setByte(STK_Program::UpperProgramOffset, slot);
    replaceSlot(loaded, bank, slot, file.lower, file.upper);
}

void Save_Stack_Bank_As(qint64 bank)
{
    if (!VAV_Mode_Module::is_STACK())
        return;
    const bool split = VAV_Mode_Module::is_SPLIT();
    const QByteArray content = split ? collect_Bank_Split(bank) : collect_Bank_Double(bank);
    const QString name = Declaration_Module::BankStackName(split, bank) + QStringLiteral(" Bank");
    if (VAV_Mode_Module::is_PLUS()) {
        if (split)
            Dialogs::saveAs(QStringLiteral("Save VA-Z8 SPLIT+ Bank"),
                            types("VA-Z8 Split+ Bank", ".vaz8_splplusbank", true), name, content);
        else
            Dialogs::saveAs(QStringLiteral("Save VA-Z8 DOUBLE+ Bank"),
                            types("VA-Z8 Double+ Bank", ".vaz8_dblplusBank", true), name, content);
        return;
    }
    if (split)
        Dialogs::saveAs(QStringLiteral("Save VA-Z8 SPLIT Bank"),
                        types("VA-Z8 Split Bank", ".vaz8_splitbank", true), name, content);
    else
        Dialogs::saveAs(QStringLiteral("Save VA-Z8 DOUBLE Bank"),
                        types("VA-Z8 Double Bank", ".vaz8_dblBank", true), name, content);
}

static QByteArray collectBank(bool split, qint64 bank)
{
    QByteArray out;
    for (qint64 slot = 0; slot < StackFiles::BankStacks; ++slot) {
        const auto stack = newStackModule::stackAt(split, bank, slot);
        if (!stack)
            return QByteArray();
        // The message gives the stack the kind of its bank, and the editor's
        // copy of the bank takes that kind as well.
        STK_Program copy(split ? 0 : 1);
        copy.CopyFrom(*stack);
        out.append(StackActs::make_ROM_Data(ProgramSession::current(), copy, split, bank, slot));
        if (copy.Data != stack->Data)
            ProgramSession::current().storeStackInEditorOnly(split, bank, slot, copy.Data);
    }
    return out;
}

QByteArray collect_Bank_Split(qint64 bank)
{
    return collectBank(true, bank);
}

QByteArray collect_Bank_Double(qint64 bank)
{
    return collectBank(false, bank);
}

void Load_Bank_Stack()
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    if (!split && !VAV_Mode_Module::is_DOUBLE())
        return;
    const bool plus = VAV_Mode_Module::is_PLUS();
    // What the Bank Loader holds is replaced only by a file that was read.
    Chosen file;
    if (split)
        file =
            plus
                ? loadAs(QStringLiteral("Load VA-Z8 SPLIT+ Bank"),
                         types("VA-Z8 Split+ Bank", ".vaz8_splplusbank", true), QStringLiteral("split+ bank"))
                : loadAs(QStringLiteral("Load VA-Z8 SPLIT Bank"),
                         types("VA-Z8 Split Bank", ".vaz8_splitbank", true), QStringLiteral("split bank"));
    else
        file = plus
                   ? loadAs(QStringLiteral("Load VA-Z8 DOUBLE+ Bank"),
                            types("VA-Z8 Double+ Bank", ".vaz8_dblplusBank", true),
                            QStringLiteral("double+ bank"))
                   : loadAs(QStringLiteral("Load VA-Z8 DOUBLE Bank"),
                            types("VA-Z8 Double Bank", ".vaz8_dblBank", true), QStringLiteral("double bank"));
    if (!file)
        return;
    const QByteArray &content = file.content;
    if (content.size() < 50) {
        file.refuse(FileRefusal::NotOfItsType);
        return;
    }
    // Only the instrument's messages are taken and told of: random bytes
    // break off many a would-be message, and they are no bank cut short.
    const SysexMessage::Shown shown = SysexMessage::shownMessages(content);
    // A message of the instrument's begun and never ended, or none whole:
    // the file was cut inside it.
    if (shown.endsInside || (shown.whole.isEmpty() && !shown.cuts.isEmpty())) {
        file.refuse(FileRefusal::CutShort);
        return;
    }
    if (shown.whole.isEmpty()) {
        Dialogs::message(QStringLiteral("No VA-Z8 Programs Data found in this file!"));
        return;
    }
    auto collection = std::make_shared<SysexClass>();
    const SysexClass::Extracted extracted = collection->Take(shown);
    SysexSession::current().SysexC = collection;
    StackHooks::hooks().loadSysexToBanks(QFileInfo(file.path).fileName(), newStackModule::getSM());
    // Messages cut short inside the file were left out, as every SysEx
    // file load leaves them out, and the user hears how many.
    const QString note = extracted.note();
    if (!note.isEmpty())
        Dialogs::message(note);
}

bool Send_Edit_PATCH(const QByteArray &entry)
{
    const PATCH_Class patch(entry);
    if (entry.size() != PATCH_Class::EntrySize || !(patch.is__SPLIT() || patch.is__DOUBLE())) {
        Dialogs::message(QStringLiteral("This library entry holds no stack. Nothing was sent."));
        return false;
    }
    if (!MIDI_Port_Module::OutputReady()) {
        Dialogs::message(SendRefusal::checkConnection());
        return false;
    }
    const bool split = VAV_Mode_Module::is_SPLIT();
    const qint64 mode = split ? 0 : 1;
    STK_Program stack(mode);
    stack.SetData(patch.get_STACK(), mode);
    stack.setType(split);
    const bool plus = VAV_Mode_Module::is_PLUS();
    const QByteArray lower = patch.export_LOWER();
    const QByteArray upper = patch.export_UPPER();
    const QByteArray message = Module_Plus::PACK_EDIT_STACK(split, plus, stack.Data, lower, upper);
    // The edit buffers take the entry once its message has left.
    return ProgramSession::sendThenApply(
        [&message] { return SysexHooks::Send_R_Sysex(message); },
        [&] {
            ProgramSession::current().takeStackIntoEdit(int(mode), stack.Data);
            if (plus) {
                for (int layer = 0; layer < 2; ++layer) {
                    ProgramSession::current().takeUnplacedEdit(layer, layer == 0 ? lower : upper);
                }
            }
            // Without its programs in the message, the layers are the
            // programs the stack names, as for a stack taken from a bank.
            ProgramSession &session = ProgramSession::current();
            StackActs::takeStackLayers(session, *session.stackEdit(int(mode)), !plus);
        });
}

bool initializeStack(qint64 bank, qint64 slot)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    if (!newStackModule::stackAt(split, bank, slot))
        return false;
    // The slot (in a plus bank with its two programs) takes the initial stack
    // once its message has left; otherwise it keeps the stack it had.
    VAV_Program initial;
    initial.INITIALIZE();
    const STK_Program fresh(split ? 0 : 1);
    STP_Class writer;
    writer.write_STACK_ROM_DATA(fresh.Data, initial.Data, initial.Data, bank, slot, true);
    return true;
}

} // namespace NewStackFunModule
