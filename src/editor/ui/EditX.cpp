#include "editor/ui/EditX.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "app/Miscellenous.h"
#include "app/Preferences_Module.h"
#include "app/ui/BundlePictures.h"
#include "app/ui/Diagnostics.h"
#include "app/ui/IntroCon.h"
#include "app/ui/PrefWin.h"
#include "library/ui/LibraryWiring.h"
#include "midi/MIDITimerSet.h"
#include "midi/MIDI_Module.h"
#include "setup/ui/Glob_Con.h"
#include "sysex/ZUR_MIDI_Module.h"

namespace
{
EditX *single = nullptr;

// The face of the stand-in: the instrument's logos on its dark panel.
class StandInFace : public QWidget
{
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x0a, 0x0a, 0x0a));
        const QImage &wood = x_m_wood_L::m_wood_L();
        p.drawImage(QRect(0, 0, 22, height()), wood, QRect(0, 0, 22, 740));
        p.drawImage(QRect(width() - 22, 0, 22, height()), x_m_wood_R::m_wood_R(), QRect(0, 0, 22, 740));
        const QImage &logo = x_VAZ8_logo_160::VAZ8_logo_160();
        p.drawImage(QPoint(40, 12), x_Reraduzo_logoFNwhite300::Reraduzo_logoFNwhite300());
        p.drawImage(QPoint(width() - 40 - logo.width(), 12), logo);
        p.setPen(QColor(0x90, 0x90, 0x8c));
        p.drawText(rect().adjusted(40, 60, -40, -20), Qt::AlignCenter,
                   QStringLiteral("The editor panels are not part of this build yet."));
    }
};
} // namespace

EditX &EditX::instance()
{
    if (!single)
        single = new EditX();
    return *single;
}

bool EditX::exists()
{
    return single != nullptr;
}

void EditX::destroy()
{
    delete single;
    single = nullptr;
}

EditX::EditX()
{
    setWindowTitle(QStringLiteral("VA-Z8 Editor"));
    auto *face = new StandInFace(this);
    setCentralWidget(face);
    // The deferred MIDI work the input path arms runs on this window's timers.
    new MIDITimerSet(this);
    IntroPanel = new IntroCon(face);
    IntroPanel->showMainWindow = [this] {
        show();
        raise();
    };
    IntroPanel->armEditBufferRequest = [this] { Timer1.start(); };
    TimerIntr.setInterval(200);
    TimerIntr.setSingleShot(true);
    connect(&TimerIntr, &QTimer::timeout, this,
            [this] { IntroPanel->ShowIntro(centralWidget()->width(), centralWidget()->height()); });
    Timer1.setInterval(100);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [] { ZUR_MIDI_Module::BUFFER_REQUEST(); });
    QMenu *file = menuBar()->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Preferences"), this, &EditX::FilePreferences_Action);
    file->addSeparator();
    file->addAction(QStringLiteral("Quit"), QKeySequence::Quit, this, &QWidget::close);
    addLibraryStandInItems(menuBar()->addMenu(QStringLiteral("Edit")));
    QMenu *midi = menuBar()->addMenu(QStringLiteral("MIDI"));
    midi->addAction(QStringLiteral("MIDI Setup"), this, [] { MIDI_Module::Show_MIDI_Setup(); });
    midi->addAction(QStringLiteral("Global Settings"), this, [] {
        Glob_Con::instance().show();
        Glob_Con::instance().raise();
        ZUR_MIDI_Module::Dump_Request(14, 0, 0);
    });
    QMenu *help = menuBar()->addMenu(QStringLiteral("Help"));
    help->addAction(QStringLiteral("About"), this, &EditX::About_Action);
}

void EditX::Event_Open()
{
    QRect avail(0, 0, 1600, 1000);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        avail = screen->availableGeometry();
    const auto place = Preferences_Module::set_EditXposition(avail.width(), avail.height());
    setGeometry(avail.left() + place.left, qMax(avail.top(), y()), place.width, place.height);
    show();
    TimerIntr.start();
}

bool EditX::FilePreferences_Action()
{
    PrefWin::instance().show();
    PrefWin::instance().raise();
    return true;
}

bool EditX::About_Action()
{
    IntroPanel->ShowAbout(centralWidget()->width(), centralWidget()->height());
    return true;
}

bool EditX::Debug_Window_Action()
{
    DebugWin::instance().show();
    DebugWin::instance().raise();
    return true;
}

void EditX::closeEvent(QCloseEvent *event)
{
    if (Miscellenous::QuitApp()) {
        event->ignore();
        return;
    }
    event->accept();
    QApplication::quit();
}

void EditX::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Preferences_Module::ED_WIN_L = x();
    Preferences_Module::ED_WIN_T = y();
    Preferences_Module::ED_WIN_W = width();
    Preferences_Module::ED_WIN_H = height();
    if (IntroPanel->isVisible())
        IntroPanel->HideMe();
}

void EditX::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Coming back from the quit question asks the instrument nothing.
        if (!Miscellenous::takeActivationSkip())
            Timer1.start();
    }
}
