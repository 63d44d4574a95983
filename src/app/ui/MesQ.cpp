#include "app/ui/MesQ.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "base/Dialogs.h"
#include "base/ui/AskingWindow.h"
#include "base/ui/Diagnostics.h"
#include "base/ui/FitText.h"
#include "editor/ui/EditX.h"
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

namespace
{
// The window the user works in, which a box belongs to and stays above.
QWidget *askingWindow()
{
    return AskingWindow::current();
}

int showBox(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton byDefault)
{
    // On the heap: the window it belongs to may go while the box is up and
    // take the box with it; the box's own answer then is none.
    QPointer<QMessageBox> box =
        new QMessageBox(icon, QStringLiteral("Tarnvale"), text, buttons, askingWindow());
    box->setDefaultButton(byDefault);
    const int answer = box->exec();
    delete box;
    return answer;
}
} // namespace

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
    // On the heap for the reason showBox() gives.
    QPointer<MesQ> dialog = new MesQ(askingWindow());
    dialog->Label->setText(text);
    // A long question takes a smaller text rather than lose its last line.
    FitText::fit(dialog->Label, 12);
    dialog->cmdOK[0]->setVisible(showCancel);
    dialog->cmdOK[1]->setVisible(showOK);
    dialog->cmdOK[2]->setVisible(showNO);
    if (whenShown)
        QTimer::singleShot(0, dialog, [shown = dialog.data()] { whenShown(*shown); });
    const int pressed = dialog->exec();
    // Closed by the window manager without a button, or gone with its
    // window: the safe button answers.
    const bool answered = dialog && dialog->answered;
    delete dialog;
    if (!answered)
        return showCancel ? Dialogs::Cancel : Dialogs::NO;
    return pressed;
}

void installDialogs()
{
    AskingWindow::mainWindow() = []() -> QWidget * {
        if (EditX::exists() && EditX::made().isVisible())
            return &EditX::made();
        return nullptr;
    };
    Dialogs::Hooks &hooks = Dialogs::hooks();
    hooks.message = [](const QString &text) {
        showBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok);
    };
    hooks.confirm = [](const QString &text) {
        return showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
               QMessageBox::Yes;
    };
    hooks.confirmDefaultNo = [](const QString &text) {
        return showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    };
    hooks.choose = [](const QString &text, bool showCancel, bool showOK, bool showNO) {
        return MesQ::ask(text, showCancel, showOK, showNO);
    };
    hooks.saveFile = [](const QString &title, const QString &filter, const QString &suggested) {
        // The type the user picked decides the extension a bare name gets.
        QString chosenType;
        const QString path = QFileDialog::getSaveFileName(
            askingWindow(), title, QDir(Dialogs::startFolder()).filePath(suggested), filter, &chosenType);
        return path.isEmpty() ? path : Dialogs::withExtension(path, chosenType);
    };
    hooks.openFile = [](const QString &title, const QString &filter) {
        return QFileDialog::getOpenFileName(askingWindow(), title, Dialogs::startFolder(), filter);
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
