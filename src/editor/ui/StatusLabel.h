#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

// A one-line drawn status display that can also describe the last parameter
// change sent, the last one received and a received controller, each as a
// two-line message in its own picture. The top bar hosts two, kept hidden.
class StatusLabel : public QWidget
{
    Q_OBJECT
  public:
    explicit StatusLabel(QWidget *parent = nullptr);

    QString xCaption;
    qint64 FontSize = 0;
    QColor ForeColor = QColor::fromRgb(0x000000);
    bool Bold = false;
    qint64 OffsetTop = 0;
    QColor BackColor = QColor::fromRgb(0x000000);
    QImage PPP;
    // The second line of the last message drawn (empty for Caption).
    QString secondLine;

    void InitializeMe(const QString &caption, const QString &fontName, qint64 size, const QColor &textColour,
                      bool bold, qint64 justification, const QColor &background);
    void Caption(const QString &text);
    void CaptionTRN(qint64 nrpn, qint64 value);
    void CaptionREC(qint64 nrpn, qint64 value);
    void CaptionCC(qint64 controller, qint64 channel, qint64 value);
    void reDraw(bool erase);
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

  private:
    void drawMessage(const QString &first, const QString &second);
    // Adds a received line to the "Compare data" window while it is open.
    void toCompareWindow(const QString &line);
};
