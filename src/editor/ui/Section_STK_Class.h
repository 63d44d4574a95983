#pragma once

#include "editor/ui/Section_Class.h"

// One section of the stack parameter panel (20 stack, 21 keyboard, 22
// programmer, 23 arpeggiator, 24 LFO 2). It hit-tests, routes gestures and
// stamps its controls as a program section does; its controls are those of
// the stack panel's table, its face is cut from the stack panel's face, and
// its values come from the stack edit buffer of the current stack mode.
class Section_STK_Class : public Section_Class
{
    Q_OBJECT
  public:
    explicit Section_STK_Class(qint64 kind, QWidget *parent = nullptr);

    // Takes the section's control list; any other kind gets an empty one.
    void InitializeMe();
    void setSize() override;
    void ParamS_SetValueS() override;
    void showControls() override;
    // The stack panel offers no contextual menu.
    void PopParMenu() override {}
    // Pointing at the stack panel chooses no layer.
    void Event_MouseEnter() override {}

  protected:
    CwkVirCont *control(qint64 index) const override;
    qint64 lastKind() const override { return 24; }
    void paintFace(QPainter &bgh) override;
};
