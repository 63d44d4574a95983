#pragma once

#include <QString>

#include <array>
#include <memory>

// The stack panel's controls. Until the stack editor is built this holds only
// the empty controls of the 150 stack-record bytes; the stack sections add
// their definitions and geometry with the stack editor.
class Cwk_STK_Cont
{
  public:
    qint64 xIndex = 0;
    qint64 Section = 0;
    QString Label;
    qint64 Min = 0;
    qint64 Max = 0;
    qint64 CntType = -1;
    qint64 Param = 0;
    qint64 NRPN = -1;
    qint64 xValue = -1;
};

namespace Stack_Module
{

inline constexpr int StackBytes = 150;
inline constexpr int ParKLast = 2100;

// By stack parameter number; 2010 and 2012 are the panel's own mode and layer switches.
extern std::array<std::unique_ptr<Cwk_STK_Cont>, ParKLast + 1> ParK;

void make_STACK();
void scaleST_01_stack();
void scaleST_02_keyboard();
void scaleST_03_prog();
void scaleST_04_arp();
void scaleST_05_LFO();

void reset();

} // namespace Stack_Module
