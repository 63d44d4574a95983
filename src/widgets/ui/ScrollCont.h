#pragma once

#include <QString>
#include <QWidget>

#include "base/Hook.h"

class CwkBut;
class HorScrollClass;

// What the strip needs of the editor area it sits in; the wiring place
// installs them, tests record.
struct ScrollContHooks {
    Hook<void(qint64 position)> set_EDIT_LEFT{"ScrollCont::set_EDIT_LEFT"};
    Hook<void(bool horizontal, float zoom, bool deferred)> Change_ViewMode{"ScrollCont::Change_ViewMode"};
    Hook<void()> ToggleView{"ScrollCont::ToggleView"};
    Hook<bool()> stackPanelVisible{"ScrollCont::stackPanelVisible"};
    Hook<QString(qint64 section)> SectionName{"ScrollCont::SectionName"};
};

// The thin strip along the bottom of the program editor: the sideways
// scroll bar (one position per panel section), the A/B view and layout
// toggles and the zoom bar (50 to 100 per cent).
class ScrollCont : public QWidget
{
    Q_OBJECT
  public:
    explicit ScrollCont(QWidget *parent = nullptr);

    static ScrollContHooks &hooks();

    HorScrollClass *HorEScr() const { return horEScr_; }
    HorScrollClass *HorScale() const { return horScale_; }
    CwkBut *TOGGLE_HV() const { return toggleHV_; }
    CwkBut *TOGGLE_AB() const { return toggleAB_; }

    void HorEScr_Changed(qint64 position);
    QString HorEScr_GetCaption();
    void HorScale_Open();
    void HorScale_Changed(qint64 position);
    QString HorScale_GetCaption();
    void TOGGLE_HV_OpenMe();
    void TOGGLE_HV_Changed();
    void TOGGLE_AB_Changed();
    void TOGGLE_AB_OpenMe();

    void ResizeS();

    // The panel section a scroll position brings to the left edge; 0 for none.
    static qint64 sectionAt(qint64 position, bool horizontalLayout);

  protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    HorScrollClass *horEScr_;
    HorScrollClass *horScale_;
    CwkBut *toggleHV_;
    CwkBut *toggleAB_;
    bool opened_ = false;
};
