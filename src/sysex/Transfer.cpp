#include "sysex/Transfer.h"
