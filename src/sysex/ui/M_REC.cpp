/*
 * Shows one bank receive at a time and passes the user's clicks and slider moves to it. Start, a
 * slider move and ShowREC go through ensureSession, which makes the BankReceive on first need; its
 * signals then fill the labels, the bar and the slider. Closing by button, title bar or Escape
 * ends in Event_Close, which cancels the session and lets go of it, so the next use makes a fresh
 * one.
 */
#include "sysex/ui/M_REC.h"

#include "sysex/BankReceive.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

M_REC::M_REC(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Receive"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(423, 106);

    SType = new QLabel(QStringLiteral(":"), this);
    QFont bold = font();
    bold.setPointSize(12);
    bold.setBold(true);
    SType->setFont(bold);
    SType->setAlignment(Qt::AlignCenter);

    PBar = new QProgressBar(this);
    PBar->setRange(0, 128);
    PBar->setValue(0);
    PBar->setTextVisible(false);
    PBar->setFixedHeight(12);

    QFont helvetica(QStringLiteral("Helvetica"));
    helvetica.setPointSize(12);
    Stat = new QLabel(QStringLiteral(":"), this);
    Stat->setFont(helvetica);
    Stat->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    HScroll1 = new QSlider(Qt::Horizontal, this);
    HScroll1->setRange(1, 100);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    HScroll1->setTracking(true);
    SSPanel1 = new QLabel(QStringLiteral(":"), this);
    SSPanel1->setFont(helvetica);
    SSPanel1->setMinimumWidth(70);

    PushButton1 = new QPushButton(QStringLiteral("Close"), this);
    StartCom = new QPushButton(QStringLiteral("Start"), this);
    StartCom->setDefault(true);

    auto *bottom = new QHBoxLayout();
    bottom->addWidget(HScroll1, 1);
    bottom->addWidget(SSPanel1);
    bottom->addWidget(PushButton1);
    bottom->addWidget(StartCom);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(3);
    layout->addWidget(SType);
    layout->addWidget(PBar);
    layout->addWidget(Stat);
    layout->addLayout(bottom);

    // Connected last: setRange above lifts the slider from 0 to 1, and with the signal already
    // connected that change would make a session during construction.
    connect(PushButton1, &QPushButton::clicked, this, &M_REC::PushButton1_Action);
    connect(StartCom, &QPushButton::clicked, this, &M_REC::StartCom_Action);
    connect(HScroll1, &QSlider::valueChanged, this, &M_REC::HScroll1_ValueChanged);
}

BankReceive *M_REC::ensureSession()
{
    if (session_)
        return session_;
    // The slider keeps the user's interval from one receive to the next.
    session_ = new BankReceive(this, HScroll1->value());
    connect(session_, &BankReceive::captionChanged, SType, &QLabel::setText);
    connect(session_, &BankReceive::statusChanged, Stat, &QLabel::setText);
    connect(session_, &Transfer::progress, this, [this](int value, int maximum) {
        // The maximum goes first because QProgressBar ignores a value beyond its range.
        PBar->setMaximum(maximum);
        PBar->setValue(value);
    });
    connect(session_, &BankReceive::intervalChanged, this, [this](const QString &text, int value) {
        SSPanel1->setText(text);
        // Without the block, setValue would emit valueChanged and send the session's own interval
        // back to it.
        const QSignalBlocker block(HScroll1);
        HScroll1->setValue(value);
    });
    // The last slot is in: the window closes and the receive ends with it.
    connect(session_, &Transfer::finished, this, [this] { hide(); });
    return session_;
}

void M_REC::ShowREC(qint64 type)
{
    BankReceive *receive = ensureSession();
    show();
    raise();
    activateWindow();
    // The slider's setting applies from the first request on.
    receive->Event_Activate();
    receive->ShowREC(type);
}

void M_REC::StartCom_Action()
{
    ensureSession()->REC_Action();
}

void M_REC::PushButton1_Action()
{
    close();
}

void M_REC::HScroll1_ValueChanged(int value)
{
    ensureSession()->HScroll1_ValueChanged(value);
}

void M_REC::Event_Activate()
{
    // Activating the window must not make a session, so this does not go through ensureSession.
    if (session_)
        session_->Event_Activate();
}

bool M_REC::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        Event_Activate();
    return QDialog::event(e);
}

void M_REC::Event_Close()
{
    if (!session_)
        return;
    BankReceive *ending = session_;
    // Cleared before cancel, so session() already answers null for whatever cancel sets off;
    // deleteLater leaves the object alive until control is back in the event loop.
    session_ = nullptr;
    ending->cancel();
    ending->deleteLater();
}

void M_REC::closeEvent(QCloseEvent *e)
{
    // QDialog::closeEvent calls reject on a visible dialog, so Event_Close runs twice in one
    // close; the second run finds session_ null and returns.
    Event_Close();
    QDialog::closeEvent(e);
}

void M_REC::reject()
{
    // Escape arrives here without a close event, so the session has to end here too.
    Event_Close();
    QDialog::reject();
}
