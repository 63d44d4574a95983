/*
 * Queues stacks for the current stack bank and shows the window that sends them. Both entry points
 * hand open a callback that fills the queue; open calls it only after the bank, the connection and
 * any earlier window have been checked. For a paste the window also carries reloadCurrent_, which
 * done reads on closing to decide whether the current stack must be loaded again.
 */
#include "transfer/ui/WinStackSend.h"

#include "base/Dialogs.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/STK_Program.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "stacks/PATCH_Class.h"
#include "sysex/SysexHooks.h"

#include <memory>

WinStackSend::WinStackSend(QWidget *parent) : SendWindow(QStringLiteral("stacks"), parent) {}

bool WinStackSend::EXE_Initialize_Stacks_In_Bank(const QString &textA, const QString &textB,
                                                 const QVector<qint64> &places)
{
    // The callback may hold places by reference because open runs it before returning.
    return open(textA, textB, [&places](StackQueue &queue) {
        STK_Program fresh(newStackModule::getSM());
        fresh.Initialize_Stack(-1);
        for (qint64 slot : places)
            queue.add(fresh, slot);
    });
}

bool WinStackSend::EXE_Paste_Stacks_In_Bank(const QString &textA, const QString &textB, qint64 first,
                                            const QList<PATCH_Class> &entries)
{
    if (first < 0 || first > 127 || entries.isEmpty())
        return false;
    const bool opened = open(textA, textB, [&](StackQueue &queue) {
        const bool split = VAV_Mode_Module::is_SPLIT();
        // Counting stops at slot 127: ten entries pasted from slot 120 fill 120 to 127, and the
        // last two are left out.
        for (qsizetype k = 0; k < entries.size() && first + k <= 127; ++k) {
            const PATCH_Class &entry = entries.at(k);
            STK_Program stack(split ? 0 : 1);
            stack.Data = entry.get_STACK();
            queue.add(stack, first + k, entry.export_LOWER(), entry.export_UPPER());
        }
    });
    // Set only after open succeeds, since instance() is then the window just filled. The
    // Initialize command leaves the flag false.
    if (opened)
        instance().reloadCurrent_ = true;
    return opened;
}

bool WinStackSend::open(const QString &textA, const QString &textB,
                        const std::function<void(StackQueue &queue)> &fill)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    const qint64 current = newStackModule::cur_STK_B();
    using Written = ProgramSession::Written;
    if (ProgramSession::refuses({{split ? Written::SplitStack : Written::DoubleStack, current, -1, {}}}))
        return false;
    // Nothing would reach the instrument: the box does not open.
    if (!SysexHooks::checkConnection())
        return false;
    // A window still sending keeps its queue; one left idle gives way.
    if (exists()) {
        if (!instance().idle()) {
            Dialogs::message(QStringLiteral("Please wait until the stacks being written have been sent."));
            return false;
        }
        destroyInstance();
    }
    // The mode and bank read at the start are fixed in the queue, so what is filled in matches the
    // bank that was checked.
    auto queue = std::make_unique<StackQueue>(split, current);
    fill(*queue);
    if (queue->count() == 0)
        return false;
    WinStackSend &window = instance();
    window.bank = current;
    window.set_Boxes(textA, textB);
    window.adopt(queue.release());
    window.show();
    window.raise();
    window.activateWindow();
    return true;
}

void WinStackSend::done(int result)
{
    // Sending stops first, so that sent() and sentTo() below report a final state; the queue is
    // read before the window is forgotten.
    stopSending();
    // A pasted stack may now stand where the instrument's current stack is.
    if (reloadCurrent_ && queue() && queue()->sent() > 0) {
        // The current position is reset before it is read. The stack is taken again only if that
        // very slot was among those sent.
        newStackModule::reset_Stack_BankProg();
        const qint64 current = newStackModule::cur_STK_P();
        if (queue()->sentTo(current))
            newStackModule::takeStoredCurrentStack(queue()->isSplit(), queue()->bank(), current);
    }
    forgetInstance();
    QDialog::done(result);
}
