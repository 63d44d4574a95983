#pragma once

#include "midi/LoopbackPortLayer.h"

// A port layer of a machine without a MIDI system: it lists no ports and
// says that no system was found, as the real layer does where neither JACK
// nor ALSA can be reached.
class NoMidiSystem : public LoopbackPortLayer
{
  public:
    NoMidiSystem()
    {
        inputs.clear();
        outputs.clear();
    }
    bool systemFound() const override { return false; }
};
