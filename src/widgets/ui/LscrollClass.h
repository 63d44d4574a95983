#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QAbstractItemView;

// The second picture scroll bar: a 42-pixel thumb, end pictures of its own on
// a horizontal bar, a white caption, and Changed raised after the new
// position is stored (the handler reads Value).
class LscrollClass : public QWidget
{
    Q_OBJECT
  public:
    static constexpr qint64 ThumbLength = 42;

    explicit LscrollClass(QWidget *parent = nullptr);

    qint64 Value = 0;
    qint64 Max = 100;
    qint64 Orient = 0;
    QAbstractItemView *LSB = nullptr;
    qint64 LargeChange = 10;

    std::function<QString()> GetCaption;

    void SetPosition(qint64 v);
    void SetMax();
    void Increase(qint64 delta);
    qint64 CalculateTop() const;
    void reDraw(bool erase = false);
    void Paint_Me(QPainter &g);
    QImage f_Scroll_Hor();
    QImage f_Scroll_Ver();

    // The gestures, overridable; the toolkit's events call them.
    virtual bool Mouse_Down(qint64 x, qint64 y);
    virtual void Mouse_Drag(qint64 x, qint64 y);
    virtual bool Mouse_Wheel(qint64 dx, qint64 dy);

    bool horizontal() const { return Orient != 0; }

  signals:
    void Changed();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

  private:
    qint64 length() const;
    qint64 thickness() const;
    bool dragging_ = false;
};
