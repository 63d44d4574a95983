#pragma once

#include "model/CwkVirCont.h"

#include "base/Hook.h"

// One drawn control of the stack parameter panel. It is a panel control
// like those of the program panel (same kinds, gestures and painters); what
// differs is where a value goes: a stack parameter goes to the stack edit
// buffer and is sent as a stack NRPN, and the panel functions select stacks.
class Cwk_STK_Cont : public CwkVirCont
{
  public:
    // Indexes with a meaning of their own on the stack panel.
    static constexpr qint64 BankIndex = 2022;
    static constexpr qint64 GroupIndex = 2023;
    static constexpr qint64 LowerTransposeIndex = 69;
    static constexpr qint64 UpperTransposeIndex = 101;
    static constexpr qint64 ArpHoldIndex = 29;
    static constexpr qint64 ArpDirectionIndex = 30;

    // Where a stack control's request goes; the one wiring of the logic
    // (app/CoreWiring.cpp) binds them to the editor's modules, tests install
    // recorders.
    struct ControlHooks {
        // The stack-parameter path: stores the value in the stack edit buffer and sends it.
        Hook<void(qint64 callType, qint64 index, qint64 param, qint64 nrpn, qint64 value, bool flag)>
            SendStackParChange{"Cwk_STK_Cont::SendStackParChange"};
        Hook<void(qint64 group)> Select_STACK_Group{"Cwk_STK_Cont::Select_STACK_Group"};
        Hook<void(qint64 place)> Select_STACK_Prog{"Cwk_STK_Cont::Select_STACK_Prog"};
    };
    static ControlHooks &controlHooks();

    bool MouseDown(qint64 x, qint64 y) override;
    void Send_Change_Other() override;
    void Send_Change_ExeOther() override;
    QString switchLabelText() const override;
    qint64 doubleLampCode() const override;

  protected:
    // The text shows the value the control holds, not a value it refused.
    qint64 captionValue(qint64) const override { return xValue; }
    void sendParam(qint64 callType, qint64 index, qint64 value) override;
};
