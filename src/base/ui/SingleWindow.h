#pragma once

#include <QtGlobal>

#include <utility>

// The editor's single-instance windows (the main window, Preferences, MIDI
// Setup, Rename, Receive, ...) all share one accessor convention:
//
//   class PrefWin : public QWidget, public SingleWindow<PrefWin>
//   {
//       friend class SingleWindow<PrefWin>;   // instance() makes it
//     private:
//       PrefWin();
//   };
//
//   PrefWin::instance()         the window, made on first use (not shown)
//   Window::instance(a, b)      the same for a window whose constructor takes
//                               what it works on (Window(A &, B &)); the
//                               arguments are only used when it is made
//   PrefWin::exists()           whether it is made, without making it
//   Window::made()              the one made, where exists() holds
//   PrefWin::destroyInstance()  deletes it; the next instance() makes a fresh
//                               one (not destroy(): QWidget has its own)
//
// The window counts as the instance from the start of its making, so what
// its constructor reaches through instance() finds it, never a second one.
// However it goes (destroyInstance(), WA_DeleteOnClose, deleted with its parent), its
// destructor forgets it. SingleWindows::destroyAll() tears every one down, for
// tests that need the next test to start without windows.
//
// Where a window opens is not its own business: every window the editor
// shows, single or not, is placed inside the screen as it is shown
// (ScreenPlace, base/ui/ScreenPlace.h).

namespace SingleWindows
{
// Called once per window class, when its first instance is made.
void remember(void (*destroy)());
// Deletes every single-instance window made so far, last kind first.
void destroyAll();
} // namespace SingleWindows

template <class T> class SingleWindow
{
  public:
    template <class... Args> static T &instance(Args &&...args)
    {
        if (!current_)
            new T(std::forward<Args>(args)...);
        return *static_cast<T *>(current_);
    }

    static bool exists() { return current_ != nullptr; }

    // The window made earlier, for a window whose making needs arguments;
    // only where exists() holds.
    static T &made()
    {
        Q_ASSERT(current_);
        return *static_cast<T *>(current_);
    }

    static void destroyInstance()
    {
        // Forgotten first, so that nothing its closing reaches finds it half gone.
        T *window = static_cast<T *>(current_);
        current_ = nullptr;
        delete window;
    }

    SingleWindow(const SingleWindow &) = delete;
    SingleWindow &operator=(const SingleWindow &) = delete;

  protected:
    SingleWindow()
    {
        static const bool remembered = (SingleWindows::remember(&SingleWindow::destroyInstance), true);
        (void)remembered;
        current_ = this;
    }

    ~SingleWindow() { forgetInstance(); }

    // A window that closes itself and is deleted later (WA_DeleteOnClose)
    // lets the next instance() make a fresh one at once.
    void forgetInstance()
    {
        if (current_ == this)
            current_ = nullptr;
    }

  private:
    static inline SingleWindow *current_ = nullptr;
};
