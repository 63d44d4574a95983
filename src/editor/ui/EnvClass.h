#pragma once

#include <QImage>
#include <QWidget>

#include <array>

#include "base/Hook.h"

// The shared background of every envelope graph (the panel pictures'
// EnvBackG), built once per width and device pixel ratio.
namespace Env_Module
{
void MakeEnvelope(qint64 width, qint64 height, qreal ratio);
} // namespace Env_Module

// One four-stage envelope of a program layer drawn as a filled shape with
// three handles (attack, decay/sustain, release); a drag of a handle is a
// parameter edit. The graph redraws when the edit buffer echoes the value.
class EnvClass : public QWidget
{
    Q_OBJECT
  public:
    explicit EnvClass(QWidget *parent = nullptr);

    std::array<qint64, 13> ValueX{};
    std::array<qint64, 13> ValueY{};
    std::array<qint64, 13> XX{};
    std::array<qint64, 13> YY{};
    std::array<bool, 11> Box{};
    std::array<bool, 13> SkipY{};
    qint64 NumberOfLines = 3;
    qint64 MaxX = 255;
    qint64 MinY = 0;
    qint64 MaxY = 127;
    qint64 e_Width = 442;
    qint64 e_Height = 104;
    float ScaleX = 0;
    float ScaleY = 0;
    qint64 Par1 = 0, Par2 = 0, Par3 = 0, Par4 = 0;
    qint64 NRPN1 = 0, NRPN2 = 0, NRPN3 = 0, NRPN4 = 0;
    bool DragOn = false;
    bool Down = false;
    qint64 DownIndex = 0;
    qint64 CurrentX = 0, CurrentY = 0;
    qint64 DValX = 0, DvalY = 0;
    qint64 xxx = 0, yyy = 0;
    QImage SLF;

    // The parameter-change path a drag sends through; the wiring place binds
    // it to the editor's, tests record.
    static Hook<void(qint64 callType, qint64 index, qint64 param, qint64 nrpn, qint64 value, bool flag)> &
    SendParamChange();

    void Initialize();
    void SetValueX(qint64 point, qint64 value);
    void SetValueY(qint64 point, qint64 value);
    void ValueChangedX(qint64 point, qint64 value);
    void ValueChangedY(qint64 point, qint64 value);
    void PaintMeP();
    void SetValue(qint64 kind, qint64 value);
    void InitializePar(qint64 a, qint64 d, qint64 s, qint64 r);
    void InitializeNR(qint64 a, qint64 d, qint64 s, qint64 r);
    void reDraw(bool erase = false);
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);

    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
