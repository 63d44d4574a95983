#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class EditACon;
class Libraries;
class StackList_cont;
class ScrollCont;
class StackCont;
class Wood_Class;

// A panel of a subsystem that is not built yet: the dark editor background
// with the panel's name, so the view it stands for is visibly there.
class PlaceholderPanel : public QWidget
{
    Q_OBJECT
  public:
    PlaceholderPanel(const QString &name, QWidget *parent = nullptr);
    QString name;

  protected:
    void paintEvent(QPaintEvent *event) override;
};

// The editor area of the main window: both layer panels, the stack panel
// and its bank list, and the strip with the sideways scroll bar, the zoom
// bar and the layout and view buttons. It decides for the edit mode, the
// layout, the view, the zoom and the scroll position what is shown where.
class VoicesCont : public QWidget
{
    Q_OBJECT
  public:
    explicit VoicesCont(Libraries &libraries, QWidget *parent = nullptr);

    qint64 offset_TOP = 0;
    float mSC = 0;
    // The right side panel carrying the vertical scroll bar (set by the window).
    Wood_Class *WoodR = nullptr;
    Wood_Class *WoodL = nullptr;

    EditACon *EdPA() const { return edPA_; }
    EditACon *EdPB() const { return edPB_; }
    ScrollCont *ScrollC() const { return scrollC_; }
    QTimer *TimerSc() { return &timerSc_; }
    StackCont *StackC() const { return stackC_; }
    StackList_cont *SBL() const { return sbl_; }

    void EdPB_OpenMe();
    void TimerSc_Action();
    void Event_Open();
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);
    void Change_ViewMode(bool horizontal, float scale, bool deferred);
    void ToggleView();
    // View A with the button offering view B; the panels are placed by the caller.
    void ReturnToViewA();
    void set_EDIT_LEFT(qint64 position);
    void set_Arragement(qint64 arrangement);
    void set_EDIT_TOP(qint64 position);
    bool set_ScrollVertic();
    void Set_StackBankExpanded(bool expanded);

    // The geometry of the layout (the container's size, the strip, the offset, the zoom).
    qint64 Edit_Left() const;
    qint64 Edit_Width() const;
    qint64 Edit_Top_A() const;
    qint64 Edit_Height_A() const;
    qint64 Edit_Top_B() const;
    qint64 Edit_Height_B() const;
    qint64 Edit_Height_S() const;
    void setBounds_ED();
    void adjust_Scroll();

    // The strip's height.
    static constexpr qint64 StripHeight = 16;

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    EditACon *edPB_;
    EditACon *edPA_;
    ScrollCont *scrollC_;
    QTimer timerSc_;
    StackCont *stackC_;
    StackList_cont *sbl_;
    bool opened_ = false;
};
