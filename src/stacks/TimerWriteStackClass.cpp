#include "stacks/TimerWriteStackClass.h"

#include "base/Dialogs.h"
#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/ModelEvents.h"
#include "model/ModelSend.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/StackActs.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/newStackModule.h"
#include "stacks/StackHooks.h"
#include "stacks/StackSession.h"
#include "sysex/ZZZZZ.h"

namespace
{

// The steps of a full run, for the progress report.
constexpr int Steps = 10;

int stepOf(qint64 tag)
{
    switch (tag) {
    case 41:
        return 0;
    case 85:
        return 1;
    case 51:
        return 2;
    case 86:
        return 3;
    case 71:
        return 4;
    case 7:
        return 5;
    case 727:
        return 6;
    case 724:
        return 7;
    case 123:
        return 8;
    default:
        return 9;
    }
}

std::shared_ptr<const STK_Program> editStack()
{
    return ProgramSession::current().stackEditRef(int(newStackModule::getSM()));
}

// The write of a layer's program into the slot the stack's stored reference names.
ProgramSession::Written layerWrite(const STK_Program &stack, int layer)
{
    const quint8 bank =
        stack.byteAt(layer == 0 ? STK_Program::LowerBankOffset : STK_Program::UpperBankOffset);
    const quint8 slot =
        stack.byteAt(layer == 0 ? STK_Program::LowerProgramOffset : STK_Program::UpperProgramOffset);
    return {ProgramSession::Written::Program, bank, slot, {}};
}

QString layerName(int layer)
{
    return layer == 0 ? QStringLiteral("Lower Program") : QStringLiteral("Upper Program");
}

// Where a layer's program would go when that is no user slot, as the stack
// write window names it; an unset reference (255) names no slot at all.
QString notUserSlot(const ProgramSession::Written &into)
{
    const bool inBanks =
        into.bank >= 0 && into.bank < Declaration_Module::BankCount && into.place >= 0 && into.place <= 127;
    if (!inBanks)
        return QStringLiteral("no user slot");
    return Declaration_Module::FormatBankProg(into.bank, into.place) + QStringLiteral("  not a user slot");
}

} // namespace

TimerWriteStackClass::TimerWriteStackClass(QObject *parent) : Transfer(parent)
{
    timer.setSingleShot(true);
    timer.setInterval(100);
    connect(&timer, &QTimer::timeout, this, &TimerWriteStackClass::Event_Action);
    // The edit-buffer dump that answers a request is seen as its layer's
    // edit buffer being replaced.
    connect(&ModelEvents::instance(), &ModelEvents::editBufferChanged, this, [this](int layer) {
        if (layer == awaiting_ && layer >= 0 && layer < 2)
            arrived_[size_t(layer)] = true;
    });
}

TimerWriteStackClass::~TimerWriteStackClass() = default;

TimerWriteStackClass &TimerWriteStackClass::Timer_Write_Stack()
{
    auto &writer = StackSession::current().writer;
    if (!writer)
        writer = std::make_unique<TimerWriteStackClass>();
    return *writer;
}

void TimerWriteStackClass::ZAP_STACK(const QString &name, qint64 category, qint64 bank, qint64 slot)
{
    timer.stop();
    ++run_;
    desNAME = name;
    desCAT = category;
    desBN = bank;
    desPR = slot;
    desSPLIT = VAV_Mode_Module::is_SPLIT();
    Tag = 41;
    ER_PRG = {};
    arrived_ = {};
    missed_ = {};
    awaiting_ = -1;
    layerTold_ = {layerName(0) + QStringLiteral(" not written"),
                  layerName(1) + QStringLiteral(" not written")};
    layerRefused_ = false;
    stackTold_.clear();
    begin();
    // Refused as every write is, and looked at for an output, before any
    // message of the run goes out: nothing changes when the stack cannot be
    // stored.
    using Written = ProgramSession::Written;
    if (const QString refused = ProgramSession::writeRefusal(
            {{desSPLIT ? Written::SplitStack : Written::DoubleStack, bank, slot, {}}});
        !refused.isEmpty()) {
        running_ = false;
        Dialogs::message(refused);
        end(Result::Failed, refused);
        return;
    }
    running_ = true;
    if (!connectionChecked()) {
        running_ = false;
        return;
    }
    if (!tellRefusedLayers())
        return;
    Action_A();
}

bool TimerWriteStackClass::tellRefusedLayers()
{
    const auto stack = editStack();
    if (!stack)
        return true;
    QString refusal;
    QStringList layers;
    for (const int layer : {0, 1}) {
        const ProgramSession::Written into = layerWrite(*stack, layer);
        if (const QString refused = ProgramSession::writeRefusal({into}); !refused.isEmpty()) {
            refusal = refused;
            layers << layerName(layer) + QStringLiteral(": ") + notUserSlot(into);
        }
    }
    if (layers.isEmpty())
        return true;
    const QString rest = layers.size() == 1 ? QStringLiteral("The stack is written, this program is not.")
                                            : QStringLiteral("The stack is written, these programs are not.");
    // The box waits in an event loop of its own: a cancel or a new run
    // meanwhile ends this one before it sends anything.
    const quint64 run = run_;
    Dialogs::message(refusal + QLatin1Char('\n') + layers.join(QLatin1Char('\n')) + QLatin1Char('\n') + rest);
    return run == run_ && running_;
}

void TimerWriteStackClass::tellWritten()
{
    if (!layerRefused_)
        return;
    // Told once the timer's action has returned, as every question of a
    // transfer is.
    const QString text = stackTold_ + QLatin1Char('\n') + layerTold_[0] + QLatin1Char('\n') + layerTold_[1];
    askLater([text] { Dialogs::message(text); });
}

void TimerWriteStackClass::start()
{
    ZAP_STACK(desNAME, desCAT, desBN, desPR);
}

void TimerWriteStackClass::cancel()
{
    if (!running_)
        return;
    timer.stop();
    ++run_;
    running_ = false;
    awaiting_ = -1;
    end(Result::Cancelled);
}

bool TimerWriteStackClass::running() const
{
    return running_;
}

void TimerWriteStackClass::Event_Action()
{
    Action_A();
}

void TimerWriteStackClass::next(qint64 tag, int delay)
{
    Tag = tag;
    timer.setInterval(delay);
    timer.start();
}

void TimerWriteStackClass::requestLayer(int layer)
{
    awaiting_ = layer;
    arrived_[size_t(layer)] = false;
    ModelSend::Dump_Request(SysexMessage::programEditRequest());
}

void TimerWriteStackClass::fetch(int layer)
{
    awaiting_ = -1;
    const auto &edit = ProgramSession::current().programEdit(layer);
    // Only a program the instrument sent for this request is offered: the
    // edit buffer may still hold an older program.
    if (!arrived_[size_t(layer)] || !edit) {
        missed_[size_t(layer)] = true;
        return;
    }
    auto program = std::make_shared<VAV_Program>();
    program->Data = edit->Data;
    ER_PRG[size_t(layer)] = program;
}

void TimerWriteStackClass::backToStack()
{
    if (desSPLIT)
        VAV_Mode_Module::Change_Mode_SPLIT();
    else
        VAV_Mode_Module::Change_Mode_DOUBLE();
}

void TimerWriteStackClass::Action_A()
{
    setProgress(stepOf(Tag), Steps);
    switch (Tag) {
    case 41:
        VAV_Mode_Module::send_Change_Mode_LOWER();
        next(85, 200);
        break;
    case 85:
        requestLayer(0);
        next(51, 200);
        break;
    case 51:
        fetch(0);
        VAV_Mode_Module::send_Change_Mode_UPPER();
        next(86, 200);
        break;
    case 86:
        requestLayer(1);
        next(71, 200);
        break;
    case 71:
        fetch(1);
        backToStack();
        next(7, 500);
        break;
    case 7:
        if (const auto stack = editStack()) {
            // The name and category go out as edits of the stack edit
            // buffer, which takes them with them once the store has left.
            // A store that did not leave (the output lost since the start)
            // has said so: the run ends there, nothing more is asked or
            // written, and the stack edit buffer keeps its name.
            STK_Program named(newStackModule::getSM());
            named.CopyFrom(*stack);
            if (!StackActs::WriteSaveEB_Stack(named, desNAME, desCAT, desBN, desPR)) {
                running_ = false;
                end(Result::Failed);
                return;
            }
            ProgramSession::current().takeStackIntoEdit(int(newStackModule::getSM()), named.Data);
            stackTold_ = QStringLiteral("Stack written: ") +
                         Declaration_Module::FormatBankStack(desSPLIT, desBN, desPR) + QLatin1Char(' ') +
                         named.trimName();
        }
        next(727, 300);
        break;
    case 727:
    case 724: {
        const int layer = Tag == 727 ? 0 : 1;
        if (layer == 0)
            VAV_Mode_Module::send_Change_Mode_LOWER();
        else
            VAV_Mode_Module::send_Change_Mode_UPPER();
        // The question waits until this timer action has returned; the run
        // goes on after the answer, unless a new run or a cancel came first.
        const quint64 run = run_;
        askLater([this, layer, run] {
            if (run != run_)
                return;
            ask(layer);
            if (run != run_)
                return;
            if (layer == 1)
                backToStack();
            next(layer == 0 ? 724 : 123, 500);
        });
        break;
    }
    case 123:
        MIDI_Module::Select_StackBankProgram(desBN, desPR, true, true);
        next(13, 10);
        break;
    case 13:
        running_ = false;
        StackHooks::hooks().unblockActivation();
        StackHooks::hooks().closeWriteStack();
        setProgress(Steps, Steps);
        end(Result::Done);
        tellWritten();
        break;
    default:
        break;
    }
}

void TimerWriteStackClass::ask(int layer)
{
    const auto stack = editStack();
    // Refused as every write is, rather than offered, and named once for
    // the whole run: before it began and in the word at its end. The
    // reference is judged as stored: the readers show an unset reference
    // (255) as bank 0 slot 0, which a write would overwrite.
    if (stack) {
        const ProgramSession::Written into = layerWrite(*stack, layer);
        if (!ProgramSession::writeRefusal({into}).isEmpty()) {
            layerRefused_ = true;
            layerTold_[size_t(layer)] =
                layerName(layer) + QStringLiteral(" not written: ") + notUserSlot(into);
            return;
        }
    }
    const QString which = layer == 0 ? QStringLiteral("Lower") : QStringLiteral("Upper");
    if (missed_[size_t(layer)]) {
        Dialogs::message(QStringLiteral("The ") + which +
                         QStringLiteral(" Program did not arrive from the VA-Z8: it is not written."));
        return;
    }
    const auto &program = ER_PRG[size_t(layer)];
    if (!program || !stack)
        return;
    const bool plus = VAV_Mode_Module::is_PLUS_Bank(VAV_Mode_Module::is_SPLIT(), desBN);
    const QString text = QStringLiteral("Save ") + which + QStringLiteral(" Program: ") +
                         stack->get_ProgAssign(plus, layer) + QLatin1Char(' ') + program->trimName() +
                         QLatin1Char('?');
    if (Dialogs::confirm(text))
        write(layer);
}

void TimerWriteStackClass::write(int layer)
{
    const auto &program = ER_PRG[size_t(layer)];
    const auto stack = editStack();
    if (!program || !stack)
        return;
    const ProgramSession::Written into = layerWrite(*stack, layer);
    if (ProgramSession::isUserProgramSlot(into.bank, into.place) &&
        ZZZZZ::Send_Write_Program(*program, into.bank, into.place))
        layerTold_[size_t(layer)] = layerName(layer) + QStringLiteral(" written: ") +
                                    Declaration_Module::FormatBankProg(into.bank, into.place) +
                                    QLatin1Char(' ') + program->trimName();
}

void TimerWriteStackClass::write_LOWER()
{
    write(0);
}

void TimerWriteStackClass::write_UPPER()
{
    write(1);
}
