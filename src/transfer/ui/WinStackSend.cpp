#include "transfer/ui/WinStackSend.h"

#include "base/Dialogs.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"

#include <memory>

WinStackSend::WinStackSend(QWidget *parent) : SendWindow(QStringLiteral("stacks"), parent) {}

bool WinStackSend::EXE_Initialize_Stacks_In_Bank(const QString &textA, const QString &textB,
                                                 const QVector<qint64> &places)
{
    const bool split = VAV_Mode_Module::is_SPLIT();
    const qint64 current = newStackModule::cur_STK_B();
    const QString why = StackQueue::refusal(split, current);
    if (!why.isEmpty()) {
        Dialogs::message(why);
        return false;
    }
    // A window still sending keeps its queue; one left idle gives way.
    if (exists()) {
        if (!instance().idle()) {
            Dialogs::message(QStringLiteral("Please wait until the stacks being written have been sent."));
            return false;
        }
        destroyInstance();
    }
    auto queue = std::make_unique<StackQueue>(split, current);
    STK_Program fresh(newStackModule::getSM());
    fresh.Initialize_Stack(-1);
    for (qint64 slot : places)
        queue->add(fresh, slot);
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
    stopSending();
    Program_Module::UpdateStackBanks(bank);
    forgetInstance();
    QDialog::done(result);
}
