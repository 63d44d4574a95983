#pragma once

#include <QImage>
#include <QWidget>

// A drawn vertical wheel: a track and a thumb that slides along it. A
// vertical drag sets a whole-number value between Min and Max (the top is
// Max); each change raises ValueChanged, and the owner reads Value. It sends
// nothing. Type 30 is the modulation wheel, 31 the pitch wheel, which rests
// at 64 once its range is set; bringing it back there on release is the
// owner's (mouseReleased).
class ParameterP : public QWidget
{
    Q_OBJECT

  public:
    ParameterP(qint64 type, QWidget *parent = nullptr);

    // The track and thumb pictures' sizes.
    static constexpr int TrackWidth = 18;
    static constexpr int TrackHeight = 90;
    static constexpr int ThumbWidth = 10;
    static constexpr int ThumbHeight = 14;

    qint64 Value = 0;
    qint64 Min = 0;
    qint64 Max = 127;
    // The value the thumb was last drawn for; -99 before the first.
    qint64 mValue = -99;
    // Value units per pixel of thumb travel.
    float Range = 0;
    qint64 CntType;
    QImage BUFF;

    void SetMinMax(qint64 min, qint64 max);
    void SetValue(qint64 v);
    void Event_MouseDrag(qint64 x, qint64 y);
    void PaintBUFF();

  signals:
    void ValueChanged();
    void mouseReleased();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
