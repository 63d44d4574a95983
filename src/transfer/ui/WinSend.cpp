/*
 * Gathers program images and their places from the copy buffer, library rows or a fresh program,
 * and passes them all to writePrograms. That method checks the bank, the connection and any window
 * already open, builds the whole queue, and only then creates and shows the window. The window
 * takes over the queue, and done stops it on closing. Places and images are parallel lists, so the
 * entry points must append to both in step.
 */
#include "transfer/ui/WinSend.h"

#include "base/Dialogs.h"
#include "library/Library_Class.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "sysex/SysexHooks.h"
#include <QVector>

#include <memory>

namespace
{

qint64 sendBank()
{
    // Any layer other than 0 uses the second entry of Cur_SBn.
    return ProgramSession::current().Cur_SBn[size_t(VAV_Mode_Module::CUR_LAYER() != 0)];
}

} // namespace

WinSend::WinSend(QWidget *parent) : SendWindow(QStringLiteral("programs"), parent) {}

bool WinSend::EXE_PasteToProgramBank(const Library_Class *lib, qint64 first, qint64 last,
                                     const QString &textA, const QString &textB)
{
    QVector<qint64> places;
    QList<QByteArray> images;
    // The range, the copy count and the first empty copy entry each end the loop. With slots 10 to
    // 20 and three copies, only 10, 11 and 12 are queued. A null library queues nothing, and
    // writePrograms then returns false.
    for (qint64 slot = first; lib && slot <= last && slot - first < lib->COPY_COUNT; ++slot) {
        const auto &program = lib->COPY[size_t(slot - first)];
        if (!program)
            break;
        places << slot;
        images << program->GetData();
    }
    return writePrograms(sendBank(), places, images, textA, textB);
}

bool WinSend::EXE_WriteProgramsFromLib(const Library_Class *lib, qint64 first, qint64 last, qint64 category,
                                       const QString &textA, const QString &textB,
                                       const QVector<qint64> &rows)
{
    QVector<qint64> places;
    QList<QByteArray> images;
    // Surplus slots or surplus rows are left out: slots 5 to 6 with four rows take rows 0 and 1.
    for (qint64 slot = first; lib && slot <= last && slot - first < rows.size(); ++slot) {
        places << slot;
        images << lib->getItem(rows.at(slot - first), category);
    }
    return writePrograms(sendBank(), places, images, textA, textB);
}

bool WinSend::EXE_Initialize_Programs_In_Bank(qint64 bank, const QString &textA, const QString &textB,
                                              const QVector<qint64> &places)
{
    VAV_Program fresh;
    fresh.INITIALIZE();
    QList<QByteArray> images;
    for (qsizetype k = 0; k < places.size(); ++k)
        images << fresh.GetData();
    return writePrograms(bank, places, images, textA, textB);
}

bool WinSend::writePrograms(qint64 bank, const QVector<qint64> &places, const QList<QByteArray> &images,
                            const QString &textA, const QString &textB)
{
    // Only the user banks are kept in the instrument; the factory banks are
    // the editor's reference copies.
    if (ProgramSession::refusesProgramsIn(bank))
        return false;
    // Nothing would reach the instrument: the box does not open.
    if (!SysexHooks::checkConnection())
        return false;
    // A window still sending keeps its queue; one left idle gives way.
    if (exists()) {
        if (!instance().idle()) {
            Dialogs::message(QStringLiteral("Please wait until the programs being written have been sent."));
            return false;
        }
        destroyInstance();
    }
    // Until adopt takes it, the queue belongs to this function, so an early return frees it and no
    // window has been made.
    auto queue = std::make_unique<ProgramQueue>(bank);
    for (qsizetype k = 0; k < places.size() && k < images.size(); ++k) {
        VAV_Program program;
        program.Data = images.at(k);
        // One program that is refused drops the whole queue, so a bank is not left partly written
        // by a bad entry.
        if (!queue->add(program, places.at(k))) {
            Dialogs::message(QStringLiteral("The program for ") +
                             Declaration_Module::FormatBankProg(bank, places.at(k)) +
                             QStringLiteral(" is not complete; nothing was written."));
            return false;
        }
    }
    if (queue->count() == 0)
        return false;
    WinSend &window = instance();
    window.Bank_Cur = bank;
    window.set_Boxes(textA, textB);
    window.adopt(queue.release());
    window.PushOK->show();
    window.show();
    window.raise();
    window.activateWindow();
    return true;
}

void WinSend::done(int result)
{
    // The sending ends while the window is still the registered instance; only then is it
    // forgotten and closed.
    stopSending();
    forgetInstance();
    QDialog::done(result);
}
