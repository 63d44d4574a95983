#pragma once

#include "widgets/ui/OpenOnShow.h"

#include <QColor>
#include <QString>

// A small silver push button of the MIDI set-up window: a long left plate,
// a 10-pixel end cap and a centred caption; it darkens while held.
class MSButton : public OpenOnShow
{
    Q_OBJECT
  public:
    explicit MSButton(QWidget *parent = nullptr);

    QString Caption;
    qint64 Style = 0;
    qint64 FontSize = 12;
    qint64 topOffset = 2;
    QColor ForeColor = QColor::fromRgb(0x000000);
    bool Down = false;
    qint64 CommandFlag = 0;

    void SetCaption(const QString &text);
    void PaintMe(QPainter &g);
    void Clicked();
    void reDraw(bool erase = false);

  signals:
    void OpenMe();
    void Changed();

  protected:
    void opening() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
