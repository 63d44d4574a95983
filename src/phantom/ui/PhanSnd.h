#pragma once

#include <QString>
#include <QWidget>

#include "base/Hook.h"
#include "base/ui/SingleWindow.h"

class PhantomClass;
class Phantom_control;
class QMenuBar;
class QTimer;

// "Phantom Banks": the window of the phantom bank store. It hosts the panel,
// fits it to its size, refills the lists when it comes to the front, and
// carries the shared phantom menu bar, whose items show only in the view
// they act in. It shows the store it is made with (PhanSnd::instance(store));
// none (null) when the run has no store.
class PhanSnd : public QWidget, public SingleWindow<PhanSnd>
{
    Q_OBJECT
    friend class SingleWindow<PhanSnd>;

  public:
    ~PhanSnd() override;

    // What the window takes from the floors above it.
    struct Hooks {
        // The window's menu bar (it is handed back when the window goes).
        Hook<QMenuBar *()> menuBar{"PhanSnd::menuBar", nullptr};
        // Shows the items that act only on phantom banks, or hides them.
        Hook<void(bool phantom)> showPhantomItems{"PhanSnd::showPhantomItems"};
        // EDIT: the main editor window to the front.
        Hook<void()> showEditor{"PhanSnd::showEditor"};
        // A key typed into the window plays its note.
        Hook<void(const QString &key)> playKey{"PhanSnd::playKey"};
    };
    static Hooks &hooks();

    Phantom_control *PCON = nullptr;
    QTimer *Timer1 = nullptr;

    void ResizeMe();
    void Event_Activate();
    void PCON_Switch_Panels();

  protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    explicit PhanSnd(PhantomClass *store);
    PhantomClass *const store_;
    QMenuBar *menuBar_ = nullptr;
    int menuHeight() const;
};
