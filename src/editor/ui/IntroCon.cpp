/*
 * Shows the splash picture over the darkened window, either as a timed start-up sequence or as an
 * About view that stays until dismissed. Both go through openSplash, which composes BackPic,
 * centres it and rewinds the credits. TimerCredit then moves the credits one step per tick. At
 * start-up TimerStart counts the ticks, calls showMainWindow and starts the one-shot TimerClose,
 * which arms the edit-buffer request and hides the panel. Both hooks have to be bound before
 * ShowIntro runs its course.
 */
#include "editor/ui/IntroCon.h"

#include "base/ui/FitText.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include "base/ui/BundlePictures.h"

namespace
{
// The picture canvas shows BackPic as its backdrop.
class PictureCanvas : public QWidget
{
  public:
    explicit PictureCanvas(IntroCon *panel) : QWidget(panel), panel(panel)
    {
        // Presses on the picture fall through to IntroCon, whose mousePressEvent counts them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, panel->BackPic);
    }

  private:
    IntroCon *panel;
};

QFont introFont(int points, bool bold = false, bool italic = false)
{
    QFont f = QGuiApplication::font();
    // The number is used as a pixel size, whatever the parameter's name suggests, so text keeps
    // its size on screens of different DPI.
    f.setPixelSize(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}
} // namespace

CreditClass::CreditClass(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(164, 80);
    NSS = GetCredits();
    CRPIC = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    CRPIC.fill(Qt::transparent);
}

QStringList CreditClass::GetCredits()
{
    // Twelve roles, kept short enough for the 164-pixel canvas.
    return {QStringLiteral("Special thanks to:"),
            QString(),
            QStringLiteral("Sound designers"),
            QStringLiteral("Panel artists"),
            QStringLiteral("Firmware team"),
            QStringLiteral("Hardware engineers"),
            QStringLiteral("MIDI specialists"),
            QStringLiteral("Beta testers"),
            QStringLiteral("Manual writers"),
            QStringLiteral("Translators"),
            QStringLiteral("Support staff"),
            QStringLiteral("Factory crew"),
            QStringLiteral("Dealers"),
            QStringLiteral("Every player"),
            QString(),
            QString()};
}

void CreditClass::InitCredit(qint64 sourceLeft, qint64 sourceTop)
{
    // The offset is kept because MakeCredit copies the same piece of the splash again at every
    // step. It must match the place the canvas is moved to, or the backdrop would not line up with
    // the picture around it.
    source = QPoint(int(sourceLeft), int(sourceTop));
    CRPIC = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    CRPIC.fill(Qt::transparent);
    QPainter p(&CRPIC);
    p.drawImage(QPoint(0, 0), x_appSplash::appSplash(), QRect(source, size()));
}

void CreditClass::drawLines(QPainter &p)
{
    QFont f = introFont(10, false, true);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(Qt::white);
    // Row i has its baseline at 16 * i - CR + 25, so a growing CR moves the text up. With CR = 0
    // row 2 sits at 57; with CR = 30 it sits at 27. Rows outside the 80-pixel canvas are clipped
    // by the painter.
    for (int i = 0; i < NSS.size(); ++i)
        p.drawText(10, int(16 * i - CR + 25), NSS.at(i));
}

void CreditClass::MakeCredit()
{
    CRPIC = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    CRPIC.fill(Qt::transparent);
    QPainter p(&CRPIC);
    // The clean piece of the splash is painted first, which wipes the lines of the step before. It
    // comes from the splash itself and not from BackPic.
    p.drawImage(QPoint(0, 0), x_appSplash::appSplash(), QRect(source, size()));
    drawLines(p);
    // The sum is cut back to a whole number, so each step adds 3 and not 3.5: 0, 3, 6.
    CR = qint64(CR + 3.5);
}

void CreditClass::FireImg()
{
    MakeCredit();
    update();
}

void CreditClass::FireBlack()
{
    CRPIC = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    CRPIC.fill(Qt::black);
    QPainter p(&CRPIC);
    drawLines(p);
    CR += 1;
    // The sixteen rows of GetCredits give a limit of 15 * 15 = 225. There the last row with text,
    // row 13, has its baseline at 208 - 225 + 25 = 8, almost off the top, and the roll starts
    // again.
    if (CR > 15 * (NSS.size() - 1))
        CR = 0;
    repaint();
}

void CreditClass::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, CRPIC);
}

IntroCon::IntroCon(QWidget *parent) : QWidget(parent)
{
    hide();
    setGeometry(-42, 101, 33, 52);
    SplImg = new PictureCanvas(this);
    SplImg->resize(419, 161);
    Credlab = new CreditClass(this);
    CwkButOK = new QPushButton(QStringLiteral("OK"), this);
    CwkButOK->resize(80, 22);
    CwkButOK->setAutoDefault(false);
    CwkButOK->hide();
    SoftSupCap = new QLabel(QStringLiteral("For software support and updates visit:"), this);
    SoftSupCap->resize(299, 21);
    SoftSupCap->setFont(QFont(QStringLiteral("Arial")));
    FitText::fit(SoftSupCap, 12);
    SoftSupCap->setStyleSheet(QStringLiteral("color: rgb(255,255,255)"));
    SoftSupCap->setAlignment(Qt::AlignCenter);
    SoftSupCap->hide();
    URLCAP = new QLabel(productAddress(), this);
    URLCAP->resize(299, 21);
    QFont link(QStringLiteral("Arial"));
    link.setBold(true);
    link.setUnderline(true);
    URLCAP->setFont(link);
    FitText::fit(URLCAP, 14);
    URLCAP->setStyleSheet(QStringLiteral("color: rgb(140,198,255)"));
    URLCAP->setAlignment(Qt::AlignCenter);
    URLCAP->hide();
    // The label has no click signal of its own, so eventFilter watches it for presses.
    URLCAP->installEventFilter(this);
    TimerStart.setInterval(400);
    TimerCredit.setInterval(70);
    TimerClose.setInterval(150);
    TimerClose.setSingleShot(true);
    connect(&TimerStart, &QTimer::timeout, this, &IntroCon::TimerStart_Action);
    connect(&TimerCredit, &QTimer::timeout, this, &IntroCon::TimerCredit_Action);
    connect(&TimerClose, &QTimer::timeout, this, &IntroCon::TimerClose_Action);
    connect(CwkButOK, &QPushButton::clicked, this, &IntroCon::HideMe);
}

QString IntroCon::productAddress()
{
    return QStringLiteral("www.reraduzo.example/va-z8");
}

void IntroCon::InitSplash()
{
    const QImage &splash = x_appSplash::appSplash();
    // The version and notice are painted on a copy, since the splash picture itself is shared with
    // the credits.
    BackPic = QImage(splash.size(), QImage::Format_ARGB32_Premultiplied);
    BackPic.fill(Qt::black);
    QPainter p(&BackPic);
    p.drawImage(0, 0, splash);
    QFont f = introFont(12, true);
    p.setFont(f);
    p.setPen(QColor(215, 215, 215));
    // The application object carries the version it was started with.
    const QString version = QStringLiteral("Version. ") + QCoreApplication::applicationVersion();
    p.drawText(int(Version_Left), int(Version_Top), version);
    const QString notice = QStringLiteral("Calderwick Inc.");
    // The width is measured with the font set on the painter above, so the font has to be set
    // before this.
    const int tw = p.fontMetrics().horizontalAdvance(notice);
    p.drawText(int((BackPic.width() - tw) / 2), BackPic.height() - 10, notice);
}

void IntroCon::placeCredits()
{
    // Credlab_Left - 330 gives 10, so the canvas lies 10 pixels right of the picture's left edge.
    // InitCredit gets the same two offsets without Picleft and Pictop, because it counts from the
    // picture's corner and not from the panel's.
    Credlab->move(int(Picleft + Credlab_Left - 330), int(Pictop + Credlab_Top));
    Credlab->InitCredit(Credlab_Left - 330, Credlab_Top);
    Credlab->CR = 0;
}

// Both the start-up splash and the About panel centre the picture in the
// given area and restart the credits.
void IntroCon::openSplash(qint64 width, qint64 height)
{
    AboutOn = true;
    // BackPic must exist before the centring below, which uses its size: a 600-pixel picture in a
    // 1000-pixel area gets Picleft = 200. placeCredits in turn needs Picleft and Pictop.
    InitSplash();
    Picleft = (width - BackPic.width()) / 2;
    Pictop = (height - BackPic.height()) / 2;
    setGeometry(0, 0, int(width), int(height));
    placeCredits();
}

void IntroCon::ShowIntro(qint64 width, qint64 height)
{
    openSplash(width, height);
    SoftSupCap->hide();
    URLCAP->hide();
    CwkButOK->hide();
    SplImg->setGeometry(int(Picleft), int(Pictop), BackPic.width(), BackPic.height());
    show();
    raise();
    // A step of 3 pixels every 60 ms moves the credits about 50 pixels a second; the About view's
    // 150 ms gives about 20.
    TimerCredit.setInterval(60);
    TimerStart.start();
    TimerCredit.start();
}

void IntroCon::ShowAbout(qint64 width, qint64 height)
{
    openSplash(width, height);
    CwkButOK->move(int(Picleft + CwkButOK_Left), int(Pictop + CwkButOK_Top));
    CwkButOK->show();
    SplImg->setGeometry(int(Picleft), int(Pictop), BackPic.width(), BackPic.height());
    SplImg->update();
    // Presses counted earlier must not close the new view at its first press.
    DblC = 0;
    show();
    raise();
    SoftSupCap->move(int(Picleft), int(Pictop + BackPic.height()));
    URLCAP->move(int(Picleft), int(Pictop + BackPic.height() + 20));
    SoftSupCap->show();
    URLCAP->show();
    TimerCredit.setInterval(150);
    TimerCredit.start();
}

void IntroCon::HideMe()
{
    // TimerStart is not stopped here, so a splash dismissed early still goes on to showMainWindow
    // and armEditBufferRequest.
    hide();
    setGeometry(-100, -1000, 10, 10);
    AboutOn = false;
    DblC = 0;
}

void IntroCon::TimerCredit_Action()
{
    Credlab->FireImg();
}

void IntroCon::TimerStart_Action()
{
    ++g3;
    // The sixth tick ends the wait: 6 * 400 ms, about 2.4 seconds after ShowIntro. The panel then
    // stays up another 150 ms, until TimerClose fires, while the main window comes forward.
    if (g3 < 6)
        return;
    TimerStart.stop();
    TimerCredit.stop();
    TimerClose.start();
    showMainWindow();
}

void IntroCon::TimerClose_Action()
{
    armEditBufferRequest();
    AboutOn = false;
    hide();
}

void IntroCon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 128));
    // Only the About view shows the support labels, so the splash gets no plate. The plate runs
    // from 6 pixels above the first label to 54 below its top, which takes in the link placed 20
    // pixels lower.
    if (!SoftSupCap->isHidden()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRoundedRect(QRect(SoftSupCap->x(), SoftSupCap->y() - 6, SoftSupCap->width() + 70, 60), 5, 5);
    }
}

void IntroCon::mousePressEvent(QMouseEvent *event)
{
    ++DblC;
    // The first press only counts; the second one closes the panel.
    if (AboutOn && DblC > 1)
        HideMe();
    event->accept();
}

bool IntroCon::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == URLCAP && event->type() == QEvent::MouseButtonPress) {
        QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + productAddress()));
        // Returning true consumes the press, so opening the link does not count towards closing
        // the panel.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
