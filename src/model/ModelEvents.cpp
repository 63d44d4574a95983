#include "model/ModelEvents.h"

#include <memory>

namespace
{
// Made on first use; its connections belong to the windows that listen.
std::unique_ptr<ModelEvents> hub;
} // namespace

ModelEvents &ModelEvents::instance()
{
    if (!hub)
        hub = std::make_unique<ModelEvents>();
    return *hub;
}
