#include "model/ModelEvents.h"

ModelEvents &ModelEvents::instance()
{
    static ModelEvents hub;
    return hub;
}
