#pragma once

#include "base/ui/SingleWindow.h"

#include "transfer/ProgramQueue.h"
#include "transfer/ui/SendWindow.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <QtGlobal>

class Library_Class;

// "Send": writes programs into places of one user bank of the instrument. The
// messages are built when the window opens, the two lines say what will be
// replaced, and "&OK" sends them one interval apart; each program goes into
// the editor's copy of the bank as its message leaves. "&Cancel" closes
// before a send, and stops one under way (what went out stays stored).
// "&More" shows the interval slider and the list of messages sent.
class WinSend : public SendWindow, public SingleWindow<WinSend>
{
    Q_OBJECT
    friend class SingleWindow<WinSend>;

  public:
    // Programs of the program library's copy buffer into first .. last of the
    // current bank of the current layer.
    static bool EXE_PasteToProgramBank(const Library_Class *lib, qint64 first, qint64 last,
                                       const QString &textA, const QString &textB);
    // Rows of a library category into first .. last of the current bank of
    // the current layer, row k into slot first + k.
    static bool EXE_WriteProgramsFromLib(const Library_Class *lib, qint64 first, qint64 last, qint64 category,
                                         const QString &textA, const QString &textB,
                                         const QVector<qint64> &rows);
    // The initial program into the given places of bank.
    static bool EXE_Initialize_Programs_In_Bank(qint64 bank, const QString &textA, const QString &textB,
                                                const QVector<qint64> &places);
    // The common road: images[k] into places[k] of bank. Shows the window and
    // returns at once (the window is modal); false, with the reason told to
    // the user, when nothing can be written: a bank the instrument does not
    // keep, nothing to write, or a queue already open.
    static bool writePrograms(qint64 bank, const QVector<qint64> &places, const QList<QByteArray> &images,
                              const QString &textA, const QString &textB);

    ProgramQueue *queue() const { return static_cast<ProgramQueue *>(queue_.data()); }

    qint64 Bank_Cur = 0;

  protected:
    void done(int result) override;

  private:
    explicit WinSend(QWidget *parent = nullptr);
};
