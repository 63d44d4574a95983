#include "editor/Stack_Module.h"

namespace Stack_Module
{

std::array<std::unique_ptr<Cwk_STK_Cont>, ParKLast + 1> ParK;

void make_STACK()
{
    for (int i = 0; i < StackBytes; ++i)
        ParK[i] = std::make_unique<Cwk_STK_Cont>();
}

// The stack sections define no controls yet, so there is nothing to rescale.
void scaleST_01_stack() {}
void scaleST_02_keyboard() {}
void scaleST_03_prog() {}
void scaleST_04_arp() {}
void scaleST_05_LFO() {}

void reset()
{
    for (auto &control : ParK)
        control.reset();
}

} // namespace Stack_Module
