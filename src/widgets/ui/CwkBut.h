#pragma once

#include "widgets/ui/OpenOnShow.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "base/Hook.h"

// The general push button, drawn from silver plates. A click sends an
// application command, or raises Changed when CommandFlag is 9999. It can
// carry a pop-up menu instead, and its host can take over a contextual click.
class CwkBut : public OpenOnShow
{
    Q_OBJECT
  public:
    explicit CwkBut(QWidget *parent = nullptr);

    qint64 CommandFlag = 0;
    QColor ForeColor = QColor::fromRgb(0x000000);
    qint64 Style = 0;
    qint64 FontSize = 0;
    qint64 topOffset = 0;
    qint64 Justific = 0;
    bool Value = false;
    QString Caption;
    bool Down = false;
    QStringList Menu_Item{QString()};
    qint64 MenuItemsCount = 0;
    QList<bool> Menu_Check{false};
    qint64 tag = 0;
    // Index in the host's control array; -1 for a single button.
    qint64 Index = -1;

    // Answered by the host at a contextual click on a button without a menu;
    // True takes the click over.
    std::function<bool()> Pop_Right;

    // Sends an application command (the editor's command dispatcher; tests record).
    static Hook<void(qint64 index, qint64 command, qint64, qint64)> &SendCommandMessage();

    void SetCaption(const QString &text);
    void SetButValue(bool value);
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);
    void SetMe(const QString &caption, qint64 command, qint64 style);
    void Clicked();
    void AddMenuItem(const QString &text, bool check, bool unused = false);
    void reDraw(bool erase = false);
    void SetJustific(qint64 justific, qint64 fontSize, qint64 offset);

  signals:
    void OpenMe();
    void Changed();
    void PopMenu(qint64 item);
    void MenuStatus();

  protected:
    void opening() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    void PaintMe(QPainter &g);
    void PopUp_Menu(qint64 x, qint64 y);

    bool pressAccepted_ = false;
};
