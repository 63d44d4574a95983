#include "transfer/ui/WinSend.h"

#include "base/Dialogs.h"
#include "base/ui/FitText.h"
#include "library/Library_Class.h"
#include "library/Patch_Man_Module.h"
#include "model/Declaration_Module.h"
#include "model/Program_Module.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "sysex/WinSend_supportModule.h"
#include "transfer/ui/SendInterval.h"

#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace
{

qint64 currentBank()
{
    return Program_Module::Cur_SBn[size_t(VAV_Mode_Module::CUR_LAYER() != 0)];
}

QPushButton *button(QWidget *parent, const QString &text, const QRect &place, int pixels)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(place);
    b->setAutoDefault(false);
    FitText::fit(b, pixels);
    return b;
}

QLabel *label(QWidget *parent, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

} // namespace

WinSend::WinSend(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Send"));
    // A plain box: no title bar, no buttons of the frame; it closes itself.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(Width, CompactHeight);

    Label_A = label(this, QStringLiteral("-"), QRect(0, 5, 436, 26));
    Label_B = label(this, QStringLiteral("-"), QRect(0, 30, 436, 22));
    Progress = new QProgressBar(this);
    Progress->setGeometry(13, 54, 423, 5);
    Progress->setTextVisible(false);
    Progress->setValue(0);
    PushMORE = button(this, QStringLiteral("&More"), QRect(13, 62, 75, 20), 11);
    PushCAN = button(this, QStringLiteral("&Cancel"), QRect(274, 62, 75, 20), 11);
    PushOK = button(this, QStringLiteral("&OK"), QRect(361, 62, 75, 20), 11);
    PushOK->setDefault(true);
    intTM = label(this, QStringLiteral("Interval "), QRect(36, 116, 74, 18));
    FitText::fit(intTM, 12);
    TM = new QSlider(Qt::Horizontal, this);
    TM->setGeometry(122, 121, 100, 16);
    TM->setRange(1, 1000);
    TM->setSingleStep(1);
    TM->setPageStep(20);
    TM->setValue(150);
    ButTM = button(this, QStringLiteral("100 mS"), QRect(234, 115, 80, 22), 12);
    LB = new QListWidget(this);
    LB->setGeometry(20, 149, 409, 189);
    LB->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ButDone = button(this, QStringLiteral("DONE"), QRect(178, 350, 80, 22), 12);
    ButDone->hide();
    TimerSpool = new QTimer(this);
    TimerSpool->setSingleShot(true);
    TimerSpool->setInterval(1000);

    SendInterval::bind(TM, ButTM);
    a_More(false);
    connect(PushOK, &QPushButton::clicked, this, &WinSend::PushOK_Action);
    connect(PushCAN, &QPushButton::clicked, this, &WinSend::PushCAN_Action);
    connect(PushMORE, &QPushButton::clicked, this, &WinSend::PushMORE_Action);
    connect(ButDone, &QPushButton::clicked, this, &WinSend::ButDone_Action);
    connect(TimerSpool, &QTimer::timeout, this, &WinSend::runEnded);
}

bool WinSend::EXE_PasteToProgramBank(qint64 first, qint64 last, const QString &textA, const QString &textB)
{
    Library_Class *lib = Patch_Man_Module::PLIB.get();
    QVector<qint64> places;
    QList<QByteArray> images;
    for (qint64 slot = first; lib && slot <= last && slot - first < lib->COPY_COUNT; ++slot) {
        const auto &program = lib->COPY[size_t(slot - first)];
        if (!program)
            break;
        places << slot;
        images << program->GetData();
    }
    return writePrograms(currentBank(), places, images, textA, textB);
}

bool WinSend::EXE_WriteProgramsFromLib(qint64 first, qint64 last, qint64 category, const QString &textA,
                                       const QString &textB, const QVector<qint64> &rows)
{
    Library_Class *lib = Patch_Man_Module::PLIB.get();
    QVector<qint64> places;
    QList<QByteArray> images;
    for (qint64 slot = first; lib && slot <= last && slot - first < rows.size(); ++slot) {
        places << slot;
        images << lib->getItem(rows.at(slot - first), category);
    }
    return writePrograms(currentBank(), places, images, textA, textB);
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
    if (bank < 0 || bank > 5) {
        Dialogs::message(QStringLiteral("Programs can only be written into the user banks."));
        return false;
    }
    // A window still sending keeps its queue; one left idle gives way.
    if (exists()) {
        if (!instance().idle()) {
            Dialogs::message(QStringLiteral("Please wait until the programs being written have been sent."));
            return false;
        }
        destroyInstance();
    }
    auto queue = std::make_unique<ProgramQueue>(bank);
    for (qsizetype k = 0; k < places.size() && k < images.size(); ++k) {
        VAV_Program program;
        program.Data = images.at(k);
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
    window.queue_ = queue.release();
    window.queue_->setParent(&window);
    connect(window.queue_, &ProgramQueue::messageSent, &window, &WinSend::sent);
    connect(window.queue_, &Transfer::finished, &window, &WinSend::finished);
    window.Progress->setRange(0, window.queue_->count());
    window.PushOK->show();
    window.show();
    window.raise();
    window.activateWindow();
    return true;
}

void WinSend::set_Boxes(const QString &textA, const QString &textB)
{
    Label_A->setText(textA);
    Label_B->setText(textB);
    FitText::fit(Label_A, 12);
    FitText::fit(Label_B, 12);
}

bool WinSend::idle() const
{
    return !(queue_ && queue_->running()) && !TimerSpool->isActive();
}

void WinSend::PushOK_Action()
{
    if (!queue_ || TimerSpool->isActive())
        return;
    ButDone->hide();
    LB->clear();
    Progress->setValue(0);
    queue_->start();
}

void WinSend::sent(int index)
{
    Label_A->setText(queue_->captionAt(index));
    FitText::fit(Label_A, 12);
    if (index > 0)
        Label_B->clear();
    LB->addItem(Label_A->text());
    LB->scrollToBottom();
    Progress->setValue(index + 1);
}

void WinSend::finished(Transfer::Result result)
{
    if (result == Transfer::Result::Cancelled) {
        Label_A->setText(QStringLiteral("Stopped: %1 of %2 programs were written.")
                             .arg(queue_->sent())
                             .arg(queue_->count()));
        Label_B->clear();
        FitText::fit(Label_A, 12);
        return;
    }
    // A single message ends the run at once; otherwise the end is found one
    // interval after the last message, as the next message would have left.
    if (queue_->count() == 1) {
        Transmit_Stop_Prg();
        return;
    }
    TimerSpool->setInterval(int(qBound(qint64(1), WinSend_supportModule::TimerSpoolPeriod, qint64(1000))));
    TimerSpool->start();
}

void WinSend::runEnded()
{
    if (isMore) {
        ButDone->show();
        return;
    }
    Transmit_Stop_Prg();
}

void WinSend::PushCAN_Action()
{
    if (queue_ && queue_->running()) {
        queue_->cancel();
        return;
    }
    if (!TimerSpool->isActive())
        reject();
}

void WinSend::PushMORE_Action()
{
    a_More(!isMore);
}

void WinSend::ButDone_Action()
{
    Transmit_Stop_Prg();
}

void WinSend::a_More(bool show)
{
    isMore = show;
    TM->setVisible(show);
    ButTM->setVisible(show);
    LB->setVisible(show);
    setFixedSize(Width, show ? ExpandedHeight : CompactHeight);
}

void WinSend::Transmit_Stop_Prg()
{
    // Each program went into the editor's bank as its message left.
    accept();
}

void WinSend::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (idle())
        reject();
}

void WinSend::done(int result)
{
    if (queue_)
        queue_->cancel();
    TimerSpool->stop();
    Program_Module::UpdateProgramBanks(Bank_Cur);
    forgetInstance();
    QDialog::done(result);
}
