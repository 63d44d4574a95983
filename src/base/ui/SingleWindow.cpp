#include "base/ui/SingleWindow.h"

#include <vector>

namespace SingleWindows
{
namespace
{
// One entry per kind of single window, added when its first window is made.
std::vector<void (*)()> kindList;

std::vector<void (*)()> &kinds()
{
    return kindList;
}
} // namespace

void remember(void (*destroy)())
{
    kinds().push_back(destroy);
}

void destroyAll()
{
    // A window made later may be parented to one made earlier (the global
    // panel inside the main window), so the later kinds go first.
    const std::vector<void (*)()> list = kinds();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)();
}
} // namespace SingleWindows
