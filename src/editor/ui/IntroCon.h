#pragma once

#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "base/Hook.h"

class QLabel;
class QPushButton;

// The credits that drift up over the splash picture: white italic lines
// drawn on the part of the picture that lies under the canvas.
class CreditClass : public QWidget
{
    Q_OBJECT
  public:
    explicit CreditClass(QWidget *parent = nullptr);

    QImage CRPIC;
    qint64 CR = 0;
    QStringList NSS;
    // Offset of the canvas from the splash picture's top-left corner.
    QPoint source;

    static QStringList GetCredits();
    void InitCredit(qint64 sourceLeft, qint64 sourceTop);
    void FireImg();
    void MakeCredit();
    void FireBlack();

  protected:
    void paintEvent(QPaintEvent *) override;

  private:
    void drawLines(QPainter &p);
};

// The splash and About panel of the main window: the splash picture with
// the version line over a darkened window, the credits and, in the About
// view, an OK button and the support link. The instrument's input is taken
// while it shows, as after it: the panels are up before it, and the answer
// to a request made meanwhile (a Write pressed) must not be lost.
class IntroCon : public QWidget
{
    Q_OBJECT
  public:
    explicit IntroCon(QWidget *parent = nullptr);

    QImage BackPic;
    qint64 Picleft = 0, Pictop = 0;
    qint64 g3 = 0;
    qint64 DblC = 0;
    // True from the splash's or the About view's showing until it is hidden
    // or the splash's sequence ends: two presses in that time close it.
    bool AboutOn = false;
    const qint64 Credlab_Left = 340, Credlab_Top = 190;
    const qint64 CwkButOK_Left = 420, CwkButOK_Top = 400;
    const qint64 Version_Left = 400, Version_Top = 24;

    QWidget *SplImg;
    CreditClass *Credlab;
    QPushButton *CwkButOK;
    QLabel *SoftSupCap;
    QLabel *URLCAP;
    QTimer TimerStart, TimerCredit, TimerClose;

    void ShowIntro(qint64 width, qint64 height);
    void ShowAbout(qint64 width, qint64 height);
    void HideMe();
    void InitSplash();

    // What the splash's end does in the main window: bring it to the front,
    // and arm its edit-buffer request.
    Hook<void()> showMainWindow{"IntroCon::showMainWindow"};
    Hook<void()> armEditBufferRequest{"IntroCon::armEditBufferRequest"};

    void TimerStart_Action();
    void TimerCredit_Action();
    void TimerClose_Action();

    static QString productAddress();

  protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void placeCredits();
    void openSplash(qint64 width, qint64 height);
};
