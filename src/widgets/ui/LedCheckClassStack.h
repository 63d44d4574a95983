#pragma once

#include "widgets/ui/OpenOnShow.h"

#include <QColor>
#include <QString>

// One layer program of a stack in the program-sending window: an LED (write
// this layer or not), the program's name, and the bank and slot it is to be
// written to, chosen from a menu of all user program slots. A destination
// that is no user slot (the host may hand over any stored reference) says
// so; its LED stays off until a user slot is picked, and a click on the LED
// or the destination then opens the menu.
class LedCheckClassStack : public OpenOnShow
{
    Q_OBJECT
  public:
    explicit LedCheckClassStack(QWidget *parent = nullptr);

    bool ValueC = false;
    QString capSrc;
    qint64 toBn = 0;
    qint64 toPn = 0;
    QString capDes;
    qint64 GroupType = 0;
    QColor fcolor = QColor::fromRgb(0xFFFFFF);
    QColor meColor = QColor::fromRgb(0x000000);
    bool hasOwnColor = false;

    // The LED; it stays off while the destination is no user slot.
    void SetValue(bool value);
    // The destination is a slot the instrument keeps for the user.
    bool hasUserSlot() const;
    // This layer is to be written: its LED is on, into a user slot.
    bool writes() const { return ValueC && hasUserSlot(); }
    void PaintMe(QPainter &g);
    void reDraw();
    void setCaptions(const QString &source, qint64 bank, qint64 program);
    void PopUp_gMenu();

    // The destination text: bank, group and position, then the name stored
    // there; for a slot that is no user slot, that it is none.
    static QString destinationText(qint64 bank, qint64 program);

  signals:
    void Clicked();
    void OpenMe();
    void SelectItem(qint64 bank, qint64 program);

  protected:
    void opening() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
