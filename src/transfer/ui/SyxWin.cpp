#include "transfer/ui/SyxWin.h"

#include "base/Dialogs.h"
#include "midi/MIDI_Module.h"
#include "model/BankNames.h"
#include "model/ProgramSession.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/newStackModule.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexHooks.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

SyxWin::SyxWin(QWidget *parent) : AboveAsking<QDialog>(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Send"));
    setFixedSize(389, 77);
    StaticText1 = new QLabel(QStringLiteral("Location:"), this);
    // Right-aligned and ending before the bank pop-up, so that the pop-up
    // does not cover its colon.
    StaticText1->setGeometry(10, 29, 70, 20);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont small = StaticText1->font();
    small.setPointSize(11);
    StaticText1->setFont(small);
    // Wide enough for the lists' names of the banks ("1 VA-Z8", "Binaural")
    // and of the slots ("G 16 P 8").
    BM = new QComboBox(this);
    BM->setGeometry(85, 27, 110, 20);
    PM = new QComboBox(this);
    PM->setGeometry(201, 27, 86, 20);
    for (int slot = 0; slot < 128; ++slot)
        PM->addItem(Declaration_Module::FormatGroupProg_2(slot), slot);
    BevelButton1 = new QPushButton(QStringLiteral("Send"), this);
    BevelButton1->setGeometry(300, 27, 60, 22);
    BevelButton1->setAutoDefault(false);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
    connect(BM, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (row >= 0)
            Bnk = BM->itemData(row).toLongLong();
    });
    connect(PM, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (row >= 0)
            Prg = PM->itemData(row).toLongLong();
    });
    connect(BevelButton1, &QPushButton::clicked, this, &SyxWin::BevelButton1_Action);
}

bool SyxWin::ShowSyx(const QByteArray &message)
{
    const StoreWrites::StoredDump dump = StoreWrites::readStoredDump(message);
    if (!dump.problem.isEmpty()) {
        Dialogs::message(dump.problem);
        return false;
    }
    SyxWin &window = instance();
    window.fill(dump);
    window.show();
    window.raise();
    window.activateWindow();
    return true;
}

void SyxWin::fill(const StoreWrites::StoredDump &dump)
{
    dump_ = dump;
    MSYX = dump.message;
    Bnk = dump.bank;
    Prg = dump.slot;
    TypX = dump.command;
    setWindowTitle(dump.name);
    // A program may go into any user bank, and opens on its own when it is
    // one; one of another bank opens on none, for the user to choose. A
    // stack stays in its bank.
    const QSignalBlocker quiet(BM);
    BM->clear();
    if (dump.isProgram()) {
        for (qint64 bank = 0; bank < ProgramSession::UserProgramBanks; ++bank)
            BM->addItem(Declaration_Module::BankProgName(bank), bank);
    } else {
        BM->addItem(Declaration_Module::BankStackName(dump.split, dump.bank), dump.bank);
    }
    BM->setCurrentIndex(BM->findData(dump.bank));
    BM->setEnabled(dump.isProgram());
    PM->setCurrentIndex(PM->findData(dump.slot));
}

void SyxWin::BevelButton1_Action()
{
    // The local store takes programs into the user banks only.
    if (TypX == SysexMessage::ProgramDump && !ProgramSession::isUserProgramBank(Bnk)) {
        Dialogs::message(QStringLiteral("Please choose one of the user banks %1 to %2.")
                             .arg(Declaration_Module::BankNumber(0),
                                  Declaration_Module::BankNumber(ProgramSession::UserProgramBanks - 1)));
        return;
    }
    // Nothing would reach the instrument: the editor's bank stays as it is.
    if (!SysexHooks::checkConnection())
        return;
    MSYX = dump_.addressedTo(Bnk, Prg);
    if (TypX == SysexMessage::ProgramDump)
        VAV_Mode_Module::Change_Mode_NORMAL();
    // The editor's bank takes the message only once it has reached the
    // instrument, and the slot is selected after that, so that both load
    // what the slot now holds. A send that fails changes neither bank, and
    // the window stays for another try.
    // Taken as sent, not as received: no bank receive under way counts it.
    if (!Rec_Midi_Module::sendStoredDump(MSYX))
        return;
    if (TypX == SysexMessage::ProgramDump) {
        MIDI_Module::Select_VoiceBankProgram(VAV_Mode_Module::CUR_LAYER(), Bnk, Prg, true, false);
    } else {
        MIDI_Module::Select_StackBankProgram(Bnk, Prg, true, false);
        newStackModule::reset_Stack_BankProg();
    }
    Timer1->start();
}

void SyxWin::done(int result)
{
    forgetInstance();
    QDialog::done(result);
}
