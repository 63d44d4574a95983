#include "widgets/ui/LedCheckClassStack.h"

#include "base/ui/BundlePictures.h"
#include "model/BankNames.h"
#include "model/BankText.h"
#include "model/ProgramSession.h"
#include "model/VAV_Program.h"
#include "widgets/ui/PanelPictures.h"
#include "widgets/ui/PopupMenu.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace
{

// A bank or slot outside the program banks, or an empty slot, has no name to
// show; the box must never read past the banks.
QString stackStoredName(qint64 bank, qint64 program)
{
    const auto p = ProgramSession::current().programAt(bank, program);
    return p ? p->trimName() : QString();
}

} // namespace

LedCheckClassStack::LedCheckClassStack(QWidget *parent) : OpenOnShow(parent) {}

void LedCheckClassStack::opening()
{
    ValueC = hasUserSlot();
    emit OpenMe();
}

void LedCheckClassStack::SetValue(bool value)
{
    ValueC = value && hasUserSlot();
    reDraw();
}

bool LedCheckClassStack::hasUserSlot() const
{
    return ProgramSession::isUserProgramSlot(toBn, toPn);
}

void LedCheckClassStack::reDraw()
{
    update();
}

void LedCheckClassStack::setCaptions(const QString &source, qint64 bank, qint64 program)
{
    capSrc = source;
    toBn = bank;
    toPn = program;
    reDraw();
}

QString LedCheckClassStack::destinationText(qint64 bank, qint64 program)
{
    if (ProgramSession::isUserProgramSlot(bank, program))
        return Declaration_Module::FormatBankProg(bank, program) + QStringLiteral("  ") +
               stackStoredName(bank, program);
    // Written nowhere until the user picks a slot; a reference past the
    // editor's banks (an unset one) names no slot at all.
    const bool inBanks = bank >= 0 && bank < Declaration_Module::BankCount && program >= 0 && program <= 127;
    if (!inBanks)
        return QStringLiteral("No user slot: pick one");
    return BankText::programSlot(bank, program) + QStringLiteral("  not a user slot: pick one");
}

void LedCheckClassStack::mousePressEvent(QMouseEvent *event)
{
    const double x = event->position().x();
    event->accept();
    // Without a user slot the layer cannot be switched on: either place
    // offers the slots instead.
    if (!hasUserSlot() && (x < 25 || x > 200)) {
        PopUp_gMenu();
    } else if (x < 25) {
        SetValue(!ValueC);
        emit Clicked();
    } else if (x > 200 && ValueC) {
        PopUp_gMenu();
    }
}

void LedCheckClassStack::PopUp_gMenu()
{
    static const char *const bankTexts[] = {"Bank VA-Z8",  "Bank VE-8 ", "Bank RO-Za ",
                                            "Bank DO-RE ", "Bank VA-V ", "Bank USER "};
    QMenu root;
    QMenu *banks[6];
    for (int b = 0; b < 6; ++b)
        banks[b] = root.addMenu(QString::fromLatin1(bankTexts[b]));
    for (qint64 i = 0; i < 128; ++i) {
        for (qint64 b = 0; b < 6; ++b) {
            QAction *item = banks[b]->addAction(Declaration_Module::FormatGroupProg_2(i) +
                                                QStringLiteral("  ") + stackStoredName(b, i));
            item->setData(128 * b + i);
        }
    }
    QAction *chosen = PopupMenu::exec(root, PopupMenu::pointerPos());
    if (!chosen)
        return;
    const qint64 t = chosen->data().toLongLong();
    const qint64 bank = t / 128;
    const bool hadSlot = hasUserSlot();
    emit SelectItem(bank, t - 128 * bank);
    // The first user slot picked for a layer that had none is what it waited
    // for: the layer is written there. A slot picked afresh keeps the LED.
    if (!hadSlot && hasUserSlot())
        SetValue(true);
    reDraw();
}

void LedCheckClassStack::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    PaintMe(g);
}

void LedCheckClassStack::PaintMe(QPainter &g)
{
    const QImage &tile = PanelPictures::current().BackGray;
    if (!tile.isNull())
        g.drawImage(QPointF(0, 0), tile, QRectF(0, 0, width(), height()));
    g.fillRect(QRect(20, 0, 180, 20), QColor::fromRgb(0x000000));
    g.fillRect(QRect(220, 0, width(), 20), ValueC ? QColor::fromRgb(0x808040) : QColor::fromRgb(0x000000));
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    font.setBold(false);
    g.setFont(font);
    g.setPen(QColor::fromRgb(0xFFFFFF));
    g.drawText(QPointF(30, 13), capSrc);
    capDes = destinationText(toBn, toPn);
    if (ValueC)
        g.setPen(QColor::fromRgb(0xD1D1D1));
    g.drawText(QPointF(230, 13), capDes);
    g.drawImage(QPointF(0, 3), (ValueC ? x_LED_Ch1::LED_Ch1() : x_LED_Ch0::LED_Ch0()));
}
