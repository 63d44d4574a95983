#include "app/ui/MesQ.h"

#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "base/Dialogs.h"
#include "base/ui/Diagnostics.h"
#include "base/ui/FitText.h"
#include "model/BankNames.h"
#include "model/CwkVirCont.h"
#include "model/ProgramSession.h"
#include "model/Stack_Module.h"
#include "model/SysexMessage.h"
#include "setup/Preferences_Module.h"
#include "sysex/SysexHooks.h"
#include "sysex/ZUR_MIDI_Module.h"
#include "transfer/ui/SysexWindows.h"

std::function<void(MesQ &)> MesQ::whenShown;

MesQ::MesQ(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tarnvale"));
    setModal(true);
    setFixedSize(327, 88);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    QFont buttonFont = font();
    buttonFont.setPixelSize(11);
    struct Place {
        int index, left;
        const char *text;
    };
    const Place places[] = {{0, 43, "&Cancel"}, {2, 130, "&NO"}, {1, 217, "&OK"}};
    for (const Place &pl : places) {
        auto *b = new QPushButton(QString::fromLatin1(pl.text), this);
        b->setGeometry(pl.left, 59, 75, 20);
        b->setFont(buttonFont);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i = pl.index] { cmdOK_Action(i); });
        cmdOK[size_t(pl.index)] = b;
    }
    cmdOK[1]->setDefault(true);
    Label = new QLabel(QStringLiteral("-"), this);
    Label->setGeometry(7, 5, 316, 48);
    Label->setWordWrap(true);
    Label->setAlignment(Qt::AlignCenter);
    QFont labelFont = font();
    labelFont.setPixelSize(12);
    Label->setFont(labelFont);
}

void MesQ::cmdOK_Action(int index)
{
    answered = true;
    done(index);
}

void MesQ::keyPressEvent(QKeyEvent *event)
{
    // No button is the cancel button: Escape must not close the dialog.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

int MesQ::ask(const QString &text, bool showCancel, bool showOK, bool showNO)
{
    MesQ dialog;
    dialog.Label->setText(text);
    // A long question takes a smaller text rather than lose its last line.
    FitText::fit(dialog.Label, 12);
    dialog.cmdOK[0]->setVisible(showCancel);
    dialog.cmdOK[1]->setVisible(showOK);
    dialog.cmdOK[2]->setVisible(showNO);
    if (whenShown)
        QTimer::singleShot(0, &dialog, [&dialog] { whenShown(dialog); });
    const int pressed = dialog.exec();
    // Closed by the window manager without a button: the safe button answers.
    if (!dialog.answered)
        return showCancel ? Dialogs::Cancel : Dialogs::NO;
    return pressed;
}

void installDialogs()
{
    Dialogs::Hooks &hooks = Dialogs::hooks();
    hooks.message = [](const QString &text) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Tarnvale"), text, QMessageBox::Ok);
        box.exec();
    };
    hooks.confirm = [](const QString &text) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Tarnvale"), text,
                        QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    };
    hooks.choose = [](const QString &text, bool showCancel, bool showOK, bool showNO) {
        return MesQ::ask(text, showCancel, showOK, showNO);
    };
    hooks.saveFile = [](const QString &title, const QString &filter, const QString &suggested) {
        // The type the user picked decides the extension a bare name gets.
        QString chosenType;
        const QString path = QFileDialog::getSaveFileName(
            nullptr, title, QDir(Dialogs::startFolder()).filePath(suggested), filter, &chosenType);
        return path.isEmpty() ? path : Dialogs::withExtension(path, chosenType);
    };
    hooks.openFile = [](const QString &title, const QString &filter) {
        return QFileDialog::getOpenFileName(nullptr, title, Dialogs::startFolder(), filter);
    };
}

void installAppWindows()
{
    installDialogs();
    // The controls read the preferences at every wheel and drag event, so a
    // choice in the Preferences window takes effect at once.
    CwkVirCont::hooks().Pref_Control = &Preferences_Module::controlPreference;
    SysexHooks::hooks().printUnknown = [](const QByteArray &message) {
        FindSyx::instance().PrintSX(message);
    };
    DebugStackData::requestStackEditBuffer = [] {
        ZUR_MIDI_Module::Dump_Request(SysexMessage::stackEditRequest());
    };
    DebugStackData::captionOf = [](int offset) {
        const auto &control = ProgramSession::current().ParK[size_t(offset)];
        return control ? control->Label : QString();
    };
    DebugStackData::nrpnOf = [](int offset) {
        const auto &control = ProgramSession::current().ParK[size_t(offset)];
        return control ? control->NRPN : qint64(-1);
    };
}
