#pragma once

#include <QWidget>

#include <array>
#include <functional>

class OLEDClass;
class QLabel;
class Section_STK_Class;

// The stack parameter panel: its five sections, the stack display inside
// the programmer section and the captions of the stack's two programs. It
// builds, scales, places, shows and hides them; the sections draw and edit.
class StackCont : public QWidget
{
    Q_OBJECT
  public:
    explicit StackCont(QWidget *parent = nullptr);

    qint64 mWidth = 0;
    qint64 mHeight = 0;
    qint64 mLeft = -1;
    qint64 mTop = -1;
    float mScale = 0;

    // Told after every arrangement (the editor area's scroll bar and side panel).
    std::function<void()> arranged;

    // Sections 20 to 24; null for any other number.
    Section_STK_Class *StackSection(qint64 index) const;
    OLEDClass *OLED() const { return oled_; }
    QLabel *lowerCap() const { return lowerCap_; }
    QLabel *upperCap() const { return upperCap_; }

    void Event_Open();
    void ScaleSplit();
    void ArrangeSTK_Edit(qint64 view);
    void setSTKBounds(qint64 left, qint64 top, qint64 width, qint64 height);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    std::array<Section_STK_Class *, 5> sections_{};
    OLEDClass *oled_;
    QLabel *lowerCap_;
    QLabel *upperCap_;
    bool opened_ = false;
};
