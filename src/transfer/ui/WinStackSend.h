#pragma once

#include "base/ui/SingleWindow.h"
#include "transfer/StackQueue.h"
#include "transfer/ui/SendWindow.h"

#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <functional>

class PATCH_Class;

// "Send": writes stacks into slots of the current stack bank, one store
// message per slot, each stack going into the editor's bank as its message
// leaves: the initial stack of the current mode into chosen slots, or
// pasted stacks into consecutive slots.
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
    // The bank list's Paste: every entry, in order, from slot first on (an
    // entry past slot 127 is left out), each with its two layer programs in
    // a plus bank. Once something went out, the instrument is made to load
    // its current stack again. As above, false when nothing can be written.
    static bool EXE_Paste_Stacks_In_Bank(const QString &textA, const QString &textB, qint64 first,
                                         const QList<PATCH_Class> &entries);

    StackQueue *queue() const { return static_cast<StackQueue *>(queue_.data()); }

    qint64 bank = 0;

  protected:
    void done(int result) override;

  private:
    explicit WinStackSend(QWidget *parent = nullptr);
    // Shows the window for the stacks fill queues; false, with the reason
    // told, when the bank takes none or another write is under way.
    static bool open(const QString &textA, const QString &textB,
                     const std::function<void(StackQueue &queue)> &fill);

    bool reloadCurrent_ = false;
};
