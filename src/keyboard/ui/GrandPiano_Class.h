#pragma once

#include <QImage>
#include <QWidget>

#include <array>

// A drawn piano keyboard of up to 128 keys, known only by their numbers: key
// 0 is the C at the left edge, one number per semitone, 126 pixels an octave.
// The mouse presses keys (Key_ON); releasing the button releases every key
// shown pressed (Key_OFF for each, in ascending order). Its owner lights and
// releases keys itself with PaintKeyDN and PaintKeyUP, which raise nothing.
// It sends nothing; notes, channels and transposition are the owner's.
class GrandPiano_Class : public QWidget
{
    Q_OBJECT

  public:
    explicit GrandPiano_Class(QWidget *parent = nullptr);

    // The x of the last mouse-down or drag step taken; -1 between gestures.
    qint64 xqx = -1;
    // Dragging over the keys presses further keys.
    bool DragMe = false;
    std::array<bool, 228> KON{};
    std::array<qint64, 201> kLeft{};
    std::array<qint64, 201> kIndex{};
    // The key pressed last, -1 for none.
    qint64 LastN = -1;
    // The off-screen picture of the whole keyboard, of the canvas's size.
    QImage BUFF;

    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp();
    void PaintKeyDN(qint64 key, bool refresh);
    void PaintKeyUP(qint64 key, bool refresh);
    // The key under a point; may exceed 127 on a wide canvas, -1 left of it.
    qint64 PianoZone(qint64 x, qint64 y) const;
    void InitializeMe();
    void PaintKeyALL();

    static bool isBlack(qint64 shape);

  signals:
    void Key_ON(qint64 key);
    void Key_OFF(qint64 key);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    void makeBuffer(qreal ratio);
    // Draws one key in its state; a white key is drawn with the black keys
    // beside it over it, as the keyboard shows them.
    void drawKey(qint64 key);
    void drawOne(QPainter &p, qint64 key);
    bool taken_ = false;
};
