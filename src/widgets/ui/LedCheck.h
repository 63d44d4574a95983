#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// LED check boxes: an on/off option shown as an LED, toggled by a click
// anywhere on the box. They take no keyboard input and never hold the mouse.

// The LED alone, 30 x 12; any text beside it is the host's.
class LedCheckClass : public QWidget
{
    Q_OBJECT
  public:
    explicit LedCheckClass(QWidget *parent = nullptr);

    bool Value = false;
    qint64 GroupType = 0;

    void SetValue(bool value);
    void reDraw(bool erase = false);
    void Open();

  signals:
    void Clicked();
    void OpenMe();

  protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    bool opened_ = false;
};

// The LED with a caption on the panels' grey tile.
class LedCheckClassLb : public QWidget
{
    Q_OBJECT
  public:
    explicit LedCheckClassLb(QWidget *parent = nullptr);

    bool Value = false;
    QString Caption;
    qint64 tSize = 11;
    qint64 GroupType = 0;
    QColor fcolor = QColor::fromRgb(0xFFFFFF);
    QColor meColor = QColor::fromRgb(0x000000);
    bool hasOwnColor = false;

    void SetValue(bool value);
    void PaintMe(QPainter &g);
    void reDraw(bool erase = false);
    void Open();

  signals:
    void Clicked();
    void OpenMe();

  protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    bool opened_ = false;
};

// The LED centred in a 20 x 20 square.
class msCheckClass : public QWidget
{
    Q_OBJECT
  public:
    explicit msCheckClass(QWidget *parent = nullptr);

    bool mValue = false;

    void SetValue(bool value);
    void reDraw(bool erase = false);
    void Open();

  signals:
    void Clicked();

  protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    bool opened_ = false;
};
