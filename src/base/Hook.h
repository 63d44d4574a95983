#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/Log.h"

// A hook is how the logic (or a drawn control) asks for something that lives
// on a higher floor: a window, a dialog, a neighbour's module. Each hook
// carries its name ("Module::member") and puts itself on one list when it is
// declared, so the wiring check can walk every hook there is and a new one
// cannot hide. The one wiring place installs them; tests install recorders.
//
// A hook is called only through this type. Reached unset, it is a wiring
// fault: it is logged under vaz8.hooks with its name (a warning the first
// time, quietly after) and never passes for success. A hook that only does
// something reports false; a question gets the answer declared with the
// hook, its "no" or "cancel" (a default value unless the declaration says
// otherwise).
class AnyHook
{
  public:
    AnyHook(const AnyHook &) = delete;
    AnyHook &operator=(const AnyHook &) = delete;

    const char *name() const { return name_; }
    virtual bool installed() const = 0;
    virtual void clear() = 0;

    // Every hook declared now, newest first.
    static std::vector<const AnyHook *> all()
    {
        std::vector<const AnyHook *> hooks;
        for (const AnyHook *h = first_; h; h = h->next_)
            hooks.push_back(h);
        return hooks;
    }
    // Uninstalls every hook whose name starts with prefix ("Dialogs::"), or
    // every hook: joining the floors (CoreWiring::joinFloors) starts from
    // none installed, so no test sees what an earlier one installed.
    static void clearAll(std::string_view prefix = {})
    {
        for (AnyHook *h = first_; h; h = h->next_) {
            if (std::string_view(h->name_).starts_with(prefix))
                h->clear();
        }
    }

  protected:
    explicit AnyHook(const char *name) : name_(name), next_(first_) { first_ = this; }
    ~AnyHook()
    {
        for (AnyHook **link = &first_; *link; link = &(*link)->next_) {
            if (*link == this) {
                *link = next_;
                break;
            }
        }
    }

    void reportUnset(const char *outcome) const
    {
        if (reported_) {
            qCDebug(lcHooks, "%s is not installed; %s", name_, outcome);
            return;
        }
        reported_ = true;
        qCWarning(lcHooks, "%s is not installed; %s", name_, outcome);
    }
    void changed() { reported_ = false; }

  private:
    const char *name_;
    AnyHook *next_;
    mutable bool reported_ = false;
    // Constant-initialised, so hooks declared in any translation unit find
    // the list in place whatever the order of static initialisation.
    static inline constinit AnyHook *first_ = nullptr;
};

template <typename Signature> class Hook;

// A hook that answers: its answer, or the declared unset answer.
template <typename R, typename... A> class Hook<R(A...)> final : public AnyHook
{
  public:
    using Function = std::function<R(A...)>;

    explicit Hook(const char *name, R unsetAnswer = R()) : AnyHook(name), unset_(std::move(unsetAnswer)) {}
    ~Hook() = default;

    template <typename F>
    requires std::is_constructible_v<Function, F> Hook &operator=(F &&f)
    {
        fn_ = Function(std::forward<F>(f));
        changed();
        return *this;
    }
    Hook &operator=(std::nullptr_t)
    {
        clear();
        return *this;
    }

    bool installed() const override { return bool(fn_); }
    void clear() override
    {
        fn_ = nullptr;
        changed();
    }
    // What the hook answers while it is not installed.
    const R &unsetAnswer() const { return unset_; }

    R operator()(A... args) const
    {
        if (!fn_) {
            reportUnset("answered with its unset answer");
            return unset_;
        }
        return fn_(std::forward<A>(args)...);
    }

  private:
    Function fn_;
    R unset_;
};

// A hook that only does something: true when it was installed and called.
template <typename... A> class Hook<void(A...)> final : public AnyHook
{
  public:
    using Function = std::function<void(A...)>;

    explicit Hook(const char *name) : AnyHook(name) {}
    ~Hook() = default;

    template <typename F>
    requires std::is_constructible_v<Function, F> Hook &operator=(F &&f)
    {
        fn_ = Function(std::forward<F>(f));
        changed();
        return *this;
    }
    Hook &operator=(std::nullptr_t)
    {
        clear();
        return *this;
    }

    bool installed() const override { return bool(fn_); }
    void clear() override
    {
        fn_ = nullptr;
        changed();
    }

    bool operator()(A... args) const
    {
        if (!fn_) {
            reportUnset("nothing done");
            return false;
        }
        fn_(std::forward<A>(args)...);
        return true;
    }

  private:
    Function fn_;
};
