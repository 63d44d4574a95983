#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QAbstractItemView;

// A scroll bar drawn from pictures: a position 0..Max changed by the end
// zones, the track beside the thumb, a thumb drag and the wheel. A
// horizontal bar shows a caption from its host on the thumb.
class HorScrollClass : public QWidget
{
    Q_OBJECT
  public:
    explicit HorScrollClass(QWidget *parent = nullptr);

    qint64 mValue = 0;
    qint64 Max = 100;
    qint64 Orient = 0;
    QAbstractItemView *LSB = nullptr;
    qint64 LargeChange = 10;
    qint64 slidSize = 50;

    // The thumb's text, asked at every repaint of a horizontal bar.
    std::function<QString()> GetCaption;

    void SetPosition(qint64 v, bool raise);
    void SetMax(qint64 v);
    void SetValue(qint64 v);
    void Increase(qint64 delta);
    qint64 CalculateTop() const;
    void reDraw(bool erase = false);
    void Paint_Me(QPainter &g);
    QImage f_Scroll_Hor();
    QImage f_Scroll_Ver();
    QImage f_Thumb_H();

    bool horizontal() const { return Orient != 0; }

  signals:
    // Raised before the new position is stored: mValue still holds the old one.
    void Changed(qint64 position);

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
