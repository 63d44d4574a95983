#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "base/Log.h"

// Calls a hook the logic needs the windows (or a neighbour) to answer. An
// unset hook is a wiring fault: it is logged under vaz8.hooks with its name
// and never passes for success, so a void hook reports false and a question
// gets the caller's "nothing" answer.

// A hook that only does something: true when it was installed and called.
template <typename... P, typename... A>
bool callHook(const char *name, const std::function<void(P...)> &hook, A &&...args)
{
    if (!hook) {
        qCWarning(lcHooks, "%s is not installed; nothing done", name);
        return false;
    }
    hook(std::forward<A>(args)...);
    return true;
}

// A hook that answers: its answer, or fallback when it is not installed.
template <typename R, typename... P, typename F, typename... A>
R askHook(const char *name, const std::function<R(P...)> &hook, F &&fallback, A &&...args)
{
    if (!hook) {
        qCWarning(lcHooks, "%s is not installed; answered with nothing", name);
        return R(std::forward<F>(fallback));
    }
    return hook(std::forward<A>(args)...);
}
