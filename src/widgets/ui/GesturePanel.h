#pragma once

#include <QPoint>
#include <QWidget>

class QMouseEvent;

// A panel that draws its own controls and hands them the mouse: a press the
// panel takes starts a drag that follows the left button wherever it goes
// until the release; moves without a taken press are plain moves (hover),
// and a release without one does nothing. The panel says what each gesture
// does in its own coordinates.
class GesturePanel : public QWidget
{
  public:
    using QWidget::QWidget;

  protected:
    // Whether the press at p is taken, so that the moves after it drag.
    virtual bool pressGesture(QPoint p, const QMouseEvent &event) = 0;
    virtual void dragGesture(QPoint p) = 0;
    virtual void moveGesture(QPoint p) = 0;
    virtual void releaseGesture(QPoint p) = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    bool pressTaken_ = false;
};
