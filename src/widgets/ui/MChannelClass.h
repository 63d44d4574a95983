#pragma once

#include "widgets/ui/OpenOnShow.h"

#include <QString>

// A small field showing a MIDI channel with a down arrow; a click chooses
// another channel from a pop-up menu.
class MChannelClass : public OpenOnShow
{
    Q_OBJECT
  public:
    explicit MChannelClass(QWidget *parent = nullptr);

    QString Cap;

    void SetChannel(qint64 n);
    void PopChan();
    void DrawArrDown(QPainter &g, qint64 x, qint64 y);
    void reDraw(bool erase = false);

    static QString channelText(qint64 n);

  signals:
    void OpenMe();
    // 0 for "All Channels", 1 to 16 for a channel.
    void Changed(qint64 channel);

  protected:
    void opening() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
