#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "base/Hook.h"

// A 32-bit off-screen picture held as plain bytes (ARGB32 premultiplied, one
// row after the other), so that the panel control stays free of the GUI
// library; the painters in widgets/ui draw into it through a QImage view.
// width and height are the control's pixels; on a high-resolution screen the
// picture holds ratio x ratio device pixels for each of them, so that it is
// drawn sharp rather than scaled up.
struct CwkImage {
    qint64 width = 0;
    qint64 height = 0;
    qint64 ratio = 1;
    QByteArray pixels;

    bool isNull() const { return pixels.isEmpty(); }
    static CwkImage make(qint64 w, qint64 h, qint64 ratio = 1);
};

class CwkVirCont;

// What a panel control needs of the rest of the editor. The wiring place
// binds them to the editor's modules; tests install recorders. Reached
// unset, a question gets its declared answer: no text, no choice, zoom and
// pixel ratio 1.
struct CwkVirContHooks {
    // Value texts and value menus of the parameter definition.
    Hook<QString(qint64 param, qint64 value)> SndValDes{"CwkVirCont::SndValDes"};
    // The value menu offers only values inside min..max; -1 when dismissed.
    Hook<qint64(qint64 param, qint64 xOffset, qint64 y, qint64 min, qint64 max)> Menu_Parameter{
        "CwkVirCont::Menu_Parameter", -1};
    // The parameter-change path: stores the value in the edit buffer and sends it.
    Hook<void(qint64 callType, qint64 index, qint64 param, qint64 nrpn, qint64 value, bool flag)>
        SendParamChange{"CwkVirCont::SendParamChange"};
    // The editor zoom every program-panel control is scaled to.
    Hook<float()> ScaleED{"CwkVirCont::ScaleED", 1.0f};
    // The user's control preferences: element 0 wheel step, element 1 knob drag mode.
    Hook<qint64(int element)> Pref_Control{"CwkVirCont::Pref_Control"};
    // The parameter table, for the painters that draw a pair of controls.
    Hook<CwkVirCont *(qint64 index)> ParV{"CwkVirCont::ParV"};
    // Paints the control's look into its image buffer (installed by widgets/ui).
    Hook<void(CwkVirCont &)> PaintCnt{"CwkVirCont::PaintCnt"};
    // The screens' device pixel ratio the image buffers are made for; 1 when unset.
    Hook<double()> DevicePixelRatio{"CwkVirCont::DevicePixelRatio", 1.0};

    // The front-panel functions behind the controls at 2000 and up.
    Hook<void(qint64 channel, qint64 volume, bool send)> Send_Volume{"CwkVirCont::Send_Volume"};
    Hook<void(qint64 mode, bool send)> Change_Edit_SD{"CwkVirCont::Change_Edit_SD"};
    Hook<void(qint64 layer, bool send)> Change_Edit_LU{"CwkVirCont::Change_Edit_LU"};
    Hook<bool()> EDIT_B{"CwkVirCont::EDIT_B"};
    Hook<void(qint64 bank)> Select_Bank{"CwkVirCont::Select_Bank"};
    Hook<void(qint64 group)> Select_Group{"CwkVirCont::Select_Group"};
    Hook<void(qint64 n)> Select_Prog{"CwkVirCont::Select_Prog"};
    Hook<void(const QString &command)> EditorsListMenu{"CwkVirCont::EditorsListMenu"};
    Hook<void()> req_DUMP_toWRITE{"CwkVirCont::req_DUMP_toWRITE"};
    Hook<qint64()> MIDI_CH{"CwkVirCont::MIDI_CH"};
};

// One drawn control of the program editor panel (or of the Patch Maker): its
// value, range, place on the panel and image buffer. It is a plain object; a
// host canvas shows it and forwards mouse events in control coordinates.
// The shown value xValue changes only through setValue: a gesture only
// requests a value, which comes back once the edit buffer has taken it.
class CwkVirCont
{
  public:
    virtual ~CwkVirCont() = default;

    // Control kinds (CntType).
    static constexpr qint64 HiddenControl = -1;
    static constexpr qint64 ValueLabel = 0;
    static constexpr qint64 Knob = 3;
    static constexpr qint64 PushSwitch = 5;
    static constexpr qint64 PoleSwitch = 75;
    static constexpr qint64 DoubleSwitch = 110;
    static constexpr qint64 LfoShapeSelector = 111;
    static constexpr qint64 HalfSwitchLeft = 751;
    static constexpr qint64 HalfSwitchRight = 752;
    static constexpr qint64 WaveformSelector = 1101;

    // Panel indexes with a meaning of their own.
    static constexpr qint64 FirstPanelIndex = 2000;
    static constexpr qint64 ModeSwitchIndex = 2010;
    static constexpr qint64 LayerSwitchIndex = 2012;

    // Identity.
    qint64 xIndex = 0;
    qint64 NRPN = -1;
    qint64 Param = 0;
    qint64 Section = 0;
    qint64 Group = 0;
    QString Label;
    QString altLabel;
    qint64 CntType = HiddenControl;

    // Value.
    qint64 Min = 0;
    qint64 Max = 0;
    qint64 xValue = -1;
    qint64 chValue = 0;
    qint64 bValue = 0;
    QString xCaption;

    // Geometry: unscaled panel rectangle and its scaled form in host pixels.
    float mLeft = 0;
    float mTop = 0;
    float mWidth = 0;
    float mHeight = 0;
    float ScaleVS = 0;
    float Left = 0;
    qint64 Top = 0;
    qint64 Width = 10;
    qint64 Height = 10;
    qint64 ParentLeft = 0;
    qint64 ParentTop = 0;

    // Appearance and gesture state.
    CwkImage ImageX;
    bool Visible = false;
    bool NoCap = false;
    bool is_swLab = false;
    bool DownOn = false;
    bool DragOn = false;
    qint64 X_onMouseDown = 0;
    qint64 Y_onMouseDown = 0;
    qint64 LedType = 0;
    qint64 KnobIndex = 0;
    qint64 Range = 0;

    // Set-up and geometry.
    void InitializeMe(qint64 index, qint64 section, const QString &label, qint64 left, qint64 top,
                      qint64 width, qint64 height, qint64 minimum, qint64 maximum, qint64 kind,
                      qint64 valueTextKind, qint64 nrpn);
    void InitializeMeWithScale(qint64 index, qint64 section, const QString &label, qint64 left, qint64 top,
                               qint64 width, qint64 height, qint64 minimum, qint64 maximum, qint64 kind,
                               qint64 valueTextKind, qint64 nrpn, float scale);
    void Reserved(qint64 index, qint64 section, const QString &name, qint64 minimum, qint64 maximum);
    void ScaleMe(float f);

    // Value.
    // The value the model holds for the control: limited to the range, with
    // its knob frame and value text. The picture is painted where it is shown.
    void takeValue(qint64 v);
    // takeValue, the picture painted, and with send the value goes on to the
    // parameter-change path.
    void setValue(qint64 v, bool send);
    void ToggleValue();
    QString getCaption() const;
    qint64 GetValueK(qint64 v) const;

    // Gestures, in control-relative coordinates.
    virtual bool MouseDown(qint64 x, qint64 y);
    void MouseDrag(qint64 x, qint64 y);
    void MouseUp(qint64 x, qint64 y);
    // delta: the vertical wheel delta, positive when the wheel turns toward
    // the user (scrolling down), as the hosts pass it on.
    bool MouseWheel(qint64 delta);
    qint64 KnobImg_Turn(qint64 x, qint64 y, qint64 c) const;

    // Sending a requested value.
    void Send_Change();
    virtual void Send_Change_Other();
    virtual void Send_Change_ExeOther();

    // What the painters show: the text of a numbered switch (none: the cap
    // alone) and the lamps of a double switch (bit 0 left, bit 1 right).
    virtual QString switchLabelText() const;
    virtual qint64 doubleLampCode() const;

    // Repaints the image buffer (nothing for a hidden control).
    void Paint();

    bool isPanelIndex() const { return xIndex >= FirstPanelIndex; }

    static CwkVirContHooks &hooks();

  protected:
    // The value a new value text is made of: the one asked for.
    virtual qint64 captionValue(qint64 requested) const { return requested; }
    // Hands a value to the edit buffer and the instrument.
    virtual void sendParam(qint64 callType, qint64 index, qint64 value);
    // A labelled switch takes its value from its value menu; False when the
    // menu closed without a choice (nothing is to be sent then).
    bool chooseFromValueMenu();
    // Keeps the requested value inside the control's range; False when it
    // equals the shown state, which a panel function then leaves alone.
    bool takeRequest();
    void mouseDown_Double(qint64 x);

  private:
    void setUp(qint64 index, qint64 section, const QString &label, qint64 left, qint64 top, qint64 width,
               qint64 height, qint64 minimum, qint64 maximum, qint64 kind, qint64 valueTextKind, qint64 nrpn);
    bool ms_CntKnob();
    void ms_CntSwitch();
    void ms_2pole();
    void ms_LFOshape(qint64 y);
    bool mouseDown_Quad(qint64 x);
    void ms_Double_X(qint64 x);
    void knobDrag(qint64 x, qint64 y);
    void rotaryDrag(qint64 x, qint64 y);
};
