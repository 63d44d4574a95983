#include "transfer/ui/SyxWin.h"

#include "base/Dialogs.h"
#include "midi/MIDI_Module.h"
#include "model/ProgramSession.h"
#include "model/STK_Program.h"
#include "model/SysexMessage.h"
#include "model/VAV_Mode_Module.h"
#include "model/VAV_Program.h"
#include "model/ZUR_Zip.h"
#include "model/newStackModule.h"
#include "sysex/Rec_Midi_Module.h"
#include "sysex/SysexHooks.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace
{

std::shared_ptr<STK_Program> stackOf(const QByteArray &message)
{
    auto stack = std::make_shared<STK_Program>(0);
    stack->SetData(ZUR_Zip::UnPackData(message.left(SysexMessage::StackDumpLength)), 0);
    return stack;
}

} // namespace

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
    StaticText1->setGeometry(45, 29, 77, 20);
    StaticText1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont small = StaticText1->font();
    small.setPointSize(11);
    StaticText1->setFont(small);
    BM = new QComboBox(this);
    BM->setGeometry(127, 27, 67, 20);
    PM = new QComboBox(this);
    PM->setGeometry(206, 27, 67, 20);
    for (int row = 0; row < 128; ++row) {
        BM->addItem(QString::number(row));
        PM->addItem(QString::number(row));
    }
    BevelButton1 = new QPushButton(QStringLiteral("Send"), this);
    BevelButton1->setGeometry(293, 27, 60, 22);
    BevelButton1->setAutoDefault(false);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &QDialog::accept);
    connect(BM, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (row >= 0)
            Bnk = row;
    });
    connect(PM, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int row) {
        if (row >= 0)
            Prg = row;
    });
    connect(BevelButton1, &QPushButton::clicked, this, &SyxWin::BevelButton1_Action);
}

QString SyxWin::problem(const QByteArray &message)
{
    const QString refused = QStringLiteral("This SysEx message cannot be sent: ");
    if (message.size() < 7 || quint8(message.at(0)) != 0xF0 || quint8(message.at(1)) != 0x10 ||
        quint8(message.at(2)) != 0x58 || quint8(message.back()) != 0xF7)
        return refused + QStringLiteral("it is no complete VA-Z8 message.");
    const int command = quint8(message.at(3));
    int length = 0;
    if (command == SysexMessage::ProgramDump)
        length = SysexMessage::ProgramDumpLength;
    else if (command == SysexMessage::StackDump)
        length = SysexMessage::StackDumpLength;
    else if (command == SysexMessage::StackPlusDump)
        length = SysexMessage::StackPlusDumpLength;
    else
        return refused + QStringLiteral("it holds no stored program or stack.");
    if (message.size() != length)
        return refused + QStringLiteral("it is %1 bytes long instead of %2.").arg(message.size()).arg(length);
    for (int i = 1; i < message.size() - 1; ++i)
        if (quint8(message.at(i)) > 0x7F)
            return refused + QStringLiteral("it holds bytes no MIDI message may carry.");
    if (command != SysexMessage::ProgramDump) {
        const auto stack = stackOf(message);
        const quint8 type = quint8(stack->Data.at(STK_Program::TypeOffset));
        if (type != 2 && type != 3)
            return refused + QStringLiteral("it holds neither a split nor a double stack.");
        if (!ProgramSession::stackWriteRefusal(type == 2, quint8(message.at(4))).isEmpty())
            return refused + QStringLiteral("it names no user stack bank.");
    }
    return QString();
}

bool SyxWin::ShowSyx(const QByteArray &message)
{
    const QString why = problem(message);
    if (!why.isEmpty()) {
        Dialogs::message(why);
        return false;
    }
    SyxWin &window = instance();
    window.fill(message);
    window.show();
    window.raise();
    window.activateWindow();
    return true;
}

void SyxWin::fill(const QByteArray &message)
{
    MSYX = message;
    Bnk = quint8(message.at(4));
    Prg = quint8(message.at(5));
    BM->setCurrentIndex(int(Bnk));
    PM->setCurrentIndex(int(Prg));
    TypX = quint8(message.at(3));
    if (TypX == SysexMessage::ProgramDump) {
        VAV_Program program;
        program.SetData(ZUR_Zip::UnPackData(message));
        setWindowTitle(program.trimName());
        BM->setEnabled(true);
    } else {
        setWindowTitle(stackOf(message)->trimName());
        BM->setEnabled(false);
    }
}

void SyxWin::BevelButton1_Action()
{
    // The local store takes programs into the user banks only.
    if (TypX == SysexMessage::ProgramDump && !ProgramSession::isUserProgramBank(Bnk)) {
        Dialogs::message(QStringLiteral("Please choose one of the user banks 0 to 5."));
        return;
    }
    // Nothing would reach the instrument: the editor's bank stays as it is.
    if (!SysexHooks::checkConnection())
        return;
    MSYX[4] = char(Bnk);
    MSYX[5] = char(Prg);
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
