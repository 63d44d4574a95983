#pragma once

#include <QImage>
#include <QRegion>
#include <QVector>
#include <QWidget>

#include "widgets/ui/GesturePanel.h"

#include "base/Hook.h"

class CwkVirCont;

// One section of a program panel: shows its piece of the panel face with the
// captions printed on it, stamps the pictures of the panel controls of its
// list, finds the control under the mouse and hands it the gesture, loads the
// values of its layer's edit buffer, and offers copy, paste and reset of its
// parameters.
class Section_Class : public GesturePanel
{
    Q_OBJECT
  public:
    explicit Section_Class(qint64 kind, QWidget *parent = nullptr);

    qint64 GroupType = 0;
    qint64 LAYR = 0;
    QVector<qint64> CntNo;
    qint64 ParEnd = -1;
    qint64 CurControl = -1;
    qint64 msX = 0;
    qint64 msY = 0;
    QImage BackG;
    bool isVisible = false;

    // Whether a press is a contextual click: the right button, or the left
    // with the Meta key.
    static bool isContextualClick(const QMouseEvent &event);
    // Whether the Search window is open (the layer does not follow the pointer then).
    static Hook<bool()> &searchWindowOpen();

    void InitializeMe(qint64 layer);
    void Scale_Sector();
    virtual void setSize();
    void Paint_Me();
    void draw_08_prog(QPainter &bgh);
    void setPosition(qint64 x, qint64 y);
    void ShowMe();
    void HideMe();
    virtual void ParamS_SetValueS();
    void ParamS_SetValueA();
    void ParamS_SetValueB();
    void Par_SetValue(qint64 index, qint64 value, bool send);
    // Paints a control whose value the model has set and redraws its place.
    void showControl(qint64 index);
    // Paints every control of the section as the table holds it.
    virtual void showControls();
    void ParamS_Other(qint64 index);
    void setBankGroup(qint64 bank, qint64 program);
    qint64 FindControl(qint64 x, qint64 y) const;
    qint64 get_Par_Width(qint64 index) const;
    void reDraw(bool erase = false);
    void reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool erase = false);
    void reDrawControl(qint64 index);
    virtual void PopParMenu();

    // The gestures in section coordinates; the toolkit's events call them.
    bool Event_MouseDown(qint64 x, qint64 y, bool contextual);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp(qint64 x, qint64 y);
    bool Event_MouseWheel(qint64 deltaY);
    void Event_MouseMove(qint64 x, qint64 y);
    virtual void Event_MouseEnter();

    // The controls to stamp for a repainted region: every visible one that meets it.
    QVector<qint64> controlsIn(const QRegion &region) const;

  protected:
    // The table the section's controls live in, and the last section kind
    // that handles gestures and values (the program panel's by default).
    virtual CwkVirCont *control(qint64 index) const;
    virtual qint64 lastKind() const { return 15; }
    // The section's piece of the face, captions included, at the zoom.
    virtual void paintFace(QPainter &bgh);
    // The background picture and the paint buffer at the canvas's size.
    void makePictures();
    // Where the controls of the section's kind find its picture.
    QImage *sharedBuffer() const;
    // Everything the section's face is drawn from: its size, ratio and zoom,
    // its rectangle of the panel, its captions and its layer's label.
    QByteArray faceLook() const;

    void paintEvent(QPaintEvent *event) override;
    bool pressGesture(QPoint p, const QMouseEvent &event) override;
    void dragGesture(QPoint p) override { Event_MouseDrag(p.x(), p.y()); }
    void moveGesture(QPoint p) override { Event_MouseMove(p.x(), p.y()); }
    void releaseGesture(QPoint p) override { Event_MouseUp(p.x(), p.y()); }
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

  private:
    // The controls take their background from the face again and are drawn.
    void paintControls();
    // The look the face in BackG was drawn for by a re-layout; empty when
    // it was drawn or filled any other way.
    QByteArray paintedLook_;
    void loadFrom(const QByteArray &image, qint64 base);
    void pasteSection(const QByteArray &source);
};

// The paint buffers the panel controls copy their background from live in
// the panel pictures' GrpBUFF, one per section kind.
namespace PanelControls
{
CwkVirCont *at(qint64 index);
QRect rectOf(const CwkVirCont &c);
bool isSwitchKind(qint64 kind);
} // namespace PanelControls
