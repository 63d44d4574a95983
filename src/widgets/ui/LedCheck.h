#pragma once

#include "widgets/ui/OpenOnShow.h"

#include <QColor>
#include <QString>

// LED check boxes: an on/off option shown as an LED, toggled by a click
// anywhere on the box. They take no keyboard input and never hold the mouse.

// The value, the click and the signals of the two panel LED boxes.
class LedCheckBase : public OpenOnShow
{
    Q_OBJECT
  public:
    explicit LedCheckBase(QWidget *parent = nullptr) : OpenOnShow(parent) {}

    bool Value = false;
    qint64 GroupType = 0;

    void SetValue(bool value);
    void reDraw(bool erase = false);

  signals:
    void Clicked();
    void OpenMe();

  protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// The LED alone, 30 x 12; any text beside it is the host's.
class LedCheckClass : public LedCheckBase
{
    Q_OBJECT
  public:
    explicit LedCheckClass(QWidget *parent = nullptr);

  protected:
    void opening() override;
    void paintEvent(QPaintEvent *event) override;
};

// The LED with a caption on the panels' grey tile.
class LedCheckClassLb : public LedCheckBase
{
    Q_OBJECT
  public:
    explicit LedCheckClassLb(QWidget *parent = nullptr);

    QString Caption;
    qint64 tSize = 11;
    QColor fcolor = QColor::fromRgb(0xFFFFFF);
    QColor meColor = QColor::fromRgb(0x000000);
    bool hasOwnColor = false;

    void PaintMe(QPainter &g);

  protected:
    void opening() override;
    void paintEvent(QPaintEvent *event) override;
};

// The LED centred in a 20 x 20 square.
class msCheckClass : public OpenOnShow
{
    Q_OBJECT
  public:
    explicit msCheckClass(QWidget *parent = nullptr);

    bool mValue = false;

    void SetValue(bool value);
    void reDraw(bool erase = false);

  signals:
    void Clicked();

  protected:
    void opening() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
