#include "transfer/ui/M_GrpTRN.h"

#include "sysex/WinSend_supportModule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

M_GrpTRN::M_GrpTRN(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Transmit"));
    resize(520, 360);
    Text = new QPlainTextEdit(this);
    Text->setReadOnly(true);
    PBar = new QProgressBar(this);
    PBar->setTextVisible(false);
    Speed = new QSlider(Qt::Horizontal, this);
    Speed->setRange(1, 1000);
    SpeedLabel = new QLabel(this);
    SpeedLabel->setMinimumWidth(70);
    StartBut = new QPushButton(QStringLiteral("Start"), this);
    StartBut->setDefault(true);
    CloseBut = new QPushButton(QStringLiteral("Close"), this);

    auto *row = new QHBoxLayout();
    row->addWidget(Speed, 1);
    row->addWidget(SpeedLabel);
    row->addWidget(CloseBut);
    row->addWidget(StartBut);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text, 1);
    layout->addWidget(PBar);
    layout->addLayout(row);

    connect(Speed, &QSlider::valueChanged, this, [this](int ms) {
        SpeedLabel->setText(QString::number(ms) + QStringLiteral(" mS"));
        WinSend_supportModule::TimerSpoolPeriod = ms;
        if (transmit_)
            transmit_->setPeriod(ms);
    });
    connect(StartBut, &QPushButton::clicked, this, [this] {
        if (transmit_ && !transmit_->running()) {
            StartBut->setEnabled(false);
            transmit_->start();
        }
    });
    // Pressed while sending it stops the timer; otherwise it closes.
    connect(CloseBut, &QPushButton::clicked, this, [this] {
        if (transmit_ && transmit_->running())
            transmit_->cancel();
        else
            reject();
    });
}

void M_GrpTRN::ShowAndSend(const QString &title, bool startNow)
{
    delete transmit_.data();
    transmit_ = new GroupTransmit(this);
    connect(transmit_, &Transfer::progress, this, [this](int sent, int total) {
        PBar->setMaximum(total);
        PBar->setValue(sent);
    });
    // After the last message the window closes; a cancel leaves it open.
    connect(transmit_, &Transfer::finished, this, [this](Transfer::Result result) {
        if (result == Transfer::Result::Done)
            accept();
    });
    PBar->setValue(0);
    setWindowTitle(transmit_->caption());
    Text->setPlainText(transmit_->describe(title).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    Speed->setValue(int(qBound(qint64(1), WinSend_supportModule::TimerSpoolPeriod, qint64(1000))));
    StartBut->setEnabled(true);
    if (startNow)
        transmit_->start();
    exec();
}

void M_GrpTRN::done(int result)
{
    if (transmit_) {
        transmit_->cancel();
        transmit_->Event_Close();
        transmit_->deleteLater();
        transmit_ = nullptr;
    }
    QDialog::done(result);
}
