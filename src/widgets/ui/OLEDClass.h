#pragma once

#include <QString>
#include <QWidget>

#include "base/Hook.h"

// The imitation of the instrument's display: the bank-and-program text, the
// program name and the category, centred on three lines. A click opens the
// rename window for what the display shows.
class OLEDClass : public QWidget
{
    Q_OBJECT
  public:
    explicit OLEDClass(QWidget *parent = nullptr);

    QString CurSndT;
    QString CurSndC;
    QString CurSndN;
    float ScaleOC = 0;
    // The stack panel's display shows the stack: a click renames the stack there.
    bool showsStack = false;

    // The rename window for the program of the current edit layer, and for the
    // edited stack (installed by the window that renames; unset does nothing).
    static Hook<void()> &renameProgram();
    static Hook<void()> &renameStack();

    void setLCD(const QString &name, const QString &category, const QString &number);
    void ScaleMe(float f);
    void setProg(const QString &text);
    void setCat(const QString &text);
    void setNum(const QString &text);
    void reDraw(bool erase = false);
    void reDrawRect(qint64 x, qint64 y, qint64 w, qint64 h, bool erase = false);
    void PaintLCD(QPainter &g);
    void Clicked();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
