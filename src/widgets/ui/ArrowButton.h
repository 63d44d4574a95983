#pragma once

#include <QImage>
#include <QWidget>

// A flat dark button with a left or right arrow; Action on a release inside.
class ArrowButton : public QWidget
{
    Q_OBJECT
  public:
    explicit ArrowButton(QWidget *parent = nullptr);

    // 0 left arrow, 1 right arrow, anything else none.
    qint64 Facing = 0;
    bool Arbdowm = false;

    void reDraw(bool erase = false);

  signals:
    void Action();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A canvas that shows an off-screen picture its host draws into.
class MorphScreenClass : public QWidget
{
    Q_OBJECT
  public:
    explicit MorphScreenClass(QWidget *parent = nullptr);

    QImage PPP;

    // Places the canvas and starts a new, blank picture of its size.
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);

  protected:
    void paintEvent(QPaintEvent *event) override;
};
