#pragma once

#include "base/ui/SingleWindow.h"
#include "transfer/StackQueue.h"
#include "transfer/ui/SendWindow.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

// "Send": writes the initial stack of the current stack mode into chosen
// slots of the current stack bank, one store message per slot, each stack
// going into the editor's bank as its message leaves.
class WinStackSend : public SendWindow, public SingleWindow<WinStackSend>
{
    Q_OBJECT
    friend class SingleWindow<WinStackSend>;

  public:
    // The Initialize command of the stack bank list. Shows the window and
    // returns at once (it is modal); false, with the reason told, when
    // nothing can be written.
    static bool EXE_Initialize_Stacks_In_Bank(const QString &textA, const QString &textB,
                                              const QVector<qint64> &places);

    StackQueue *queue() const { return static_cast<StackQueue *>(queue_.data()); }

    qint64 bank = 0;

  protected:
    void done(int result) override;

  private:
    explicit WinStackSend(QWidget *parent = nullptr);
};
