#pragma once

// Stops the program with a message naming what was used with nothing
// installed. Out of line, so that the check stays small where it is inlined.
[[noreturn]] void noneInstalled(const char *what);

// The one context reference of a floor: the object of the floor's state
// that start-up builds for the run and installs, and that the floor's free
// functions work on. A test installs a fresh one for itself. Owner derives
// from FloorContext<Owner> and gives its own current(), naming itself, so
// that using the floor with nothing installed stops with a message instead
// of working on a hidden default.
template <class Owner> class FloorContext
{
  public:
    // Installs owner as the floor's context while it lives; the one
    // installed before comes back when it goes. Guards end in the reverse
    // order of their making.
    class Installed
    {
      public:
        explicit Installed(Owner &owner) : previous_(installed_) { installed_ = &owner; }
        ~Installed() { installed_ = previous_; }
        Installed(const Installed &) = delete;
        Installed &operator=(const Installed &) = delete;

      private:
        Owner *previous_;
    };

  protected:
    // A pointer load and a check, inline: the MIDI, SysEx and model floors
    // reach their context on every edit sent and every message received.
    static Owner &installed(const char *what)
    {
        if (!installed_) [[unlikely]]
            noneInstalled(what);
        return *installed_;
    }
    // The installed one, or none: for a context whose floor has a way of
    // its own without it.
    static Owner *installedOrNone() { return installed_; }

  private:
    static inline constinit Owner *installed_ = nullptr;
};

// A floor's session made with the guard that installs it: it is the floor's
// context while it lives, and the one installed before comes back when it
// goes. For whoever makes a session to own it: the run's set of sessions, a
// test that starts the program again within itself, the fuzz harness for
// every input.
template <class Session> struct InstalledSession : Session {
    using Session::Session;
    typename Session::Installed installed{*this};
};
