#pragma once

#include "widgets/ui/OpenOnShow.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <memory>

class CwkBut;
class LedCheckClass;
class PadPresetClass;
class PadControl;

// The pad's 170 x 170 field: a drag moves the cross-hair and plays the
// assigned parameters.
class PadField : public QWidget
{
    Q_OBJECT
  public:
    explicit PadField(PadControl *pad);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    PadControl *pad_;
};

// Plays up to four program parameters from one two-axis field: the
// horizontal position drives the XA and XB assignments, the vertical one YA
// and YB. A parameter changes exactly as if its panel knob were turned: the
// edit buffer takes it and it goes out as an NRPN. Each pad keeps its own
// named presets of the four assignments. Hosts give it 184 points of width.
class PadControl : public OpenOnShow
{
    Q_OBJECT
    friend class PadField;

  public:
    explicit PadControl(QWidget *parent = nullptr);
    ~PadControl() override;

    static constexpr int LayoutWidth = 184;
    static constexpr int LayoutHeight = 373;
    // What the assignment menu answers when dismissed.
    static constexpr qint64 MenuDismissed = 10000;

    PadField *P_A_D;
    CwkBut *Presets;
    CwkBut *Pad_X_assign_A;
    CwkBut *Pad_X_assign_B;
    CwkBut *Pad_Y_assign_A;
    CwkBut *Pad_Y_assign_B;
    LedCheckClass *ResetB;
    QTimer TimePar;

    qint64 Pad_X = 0;
    bool Pad_ON = false;
    qint64 Pad_ValueY = 0;
    qint64 m_Pad_ValueX = 0;
    qint64 m_Pad_ValueY = 0;
    qint64 Pad_Y = 0;
    qint64 Pad_ValueX = 0;
    std::unique_ptr<PadPresetClass> PadPC;
    qint64 XXX = 0;
    qint64 YYY = 0;

    // Makes preset n current and shows it; a negative n does nothing. A pad
    // not yet opened opens first, so the choice holds when it is shown.
    void Set_Preset(qint64 n);
    // Puts the set-up a pad record holds after the factory presets, in place
    // of one read before, and selects it; a short record changes nothing.
    void LoadPad(const QByteArray &record);
    // The current preset as a pad record.
    QByteArray SavePad() const;
    void SetMousePad(const QString &name, qint64 xa, qint64 xb, qint64 ya, qint64 yb);

    void Set_PadX_A(qint64 index);
    void Set_PadX_B(qint64 index);
    void Set_PadY_A(qint64 index);
    void Set_PadY_B(qint64 index);
    // The caption of a row of the generator's parameter list; "NONE" for
    // none or a row past the list.
    QString Get_ParDescription(qint64 index) const;
    // Applies a point of the field (0 to 170 each way).
    void Pad_Drag(qint64 x, qint64 y);

    // The assignment menu: "NONE" (-1), then the parameters of the list by
    // group; MenuDismissed when closed without a choice.
    qint64 Pad_Pop();
    // The preset menu: the chosen preset, or -1.
    qint64 Select_Preset();

    void TimePar_Action();

  signals:
    void Pad_Mouse_Up(qint64 x, qint64 y);

  protected:
    void opening() override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void assignmentChanged(CwkBut *button);
    void setAssignment(CwkBut *button, qint64 index);
    void fieldPressed();
    void fieldDragged(qint64 x, qint64 y);
    void fieldReleased(qint64 x, qint64 y);
};
