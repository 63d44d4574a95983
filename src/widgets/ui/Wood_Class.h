#pragma once

#include <QWidget>

#include "base/Hook.h"

class LscrollClass;

// What the side panels need of the main window and its editor area.
struct WoodHooks {
    // The editor area: True (and LS's Max set) when its content is taller than its room.
    Hook<bool()> set_ScrollVertic{"Wood_Class::set_ScrollVertic"};
    Hook<void(qint64 v)> set_EDIT_TOP{"Wood_Class::set_EDIT_TOP"};
    Hook<qint64()> windowWidth{"Wood_Class::windowWidth"};
    Hook<qint64()> Wood_Height{"Wood_Class::Wood_Height"};
    Hook<qint64()> ToolBarHeight{"Wood_Class::ToolBarHeight", 62};
};

// A wooden side panel of the main window. The right one (woodType not 0)
// carries the vertical scroll bar of the program editor, shown while the
// pointer is over the panel and the editor's content does not fit.
class Wood_Class : public QWidget
{
    Q_OBJECT
  public:
    explicit Wood_Class(QWidget *parent = nullptr);

    // Each side's wood is this wide, in pixels, at every zoom.
    static constexpr qint64 Wood_Width = 22;

    static WoodHooks &hooks();

    qint64 woodType = 0;

    LscrollClass *LS() const { return ls_; }
    void LS_Changed();
    void ScaleMe();
    void reDraw(bool erase = false);

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

  private:
    LscrollClass *ls_;
};
