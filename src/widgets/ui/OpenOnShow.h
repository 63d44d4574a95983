#pragma once

#include <QWidget>

// A drawn control that sets itself up the first time it is shown, unless its
// host has already done so by calling Open(). Open() may be called again at
// any time to set the control up afresh.
class OpenOnShow : public QWidget
{
  public:
    explicit OpenOnShow(QWidget *parent = nullptr) : QWidget(parent) {}

    void Open()
    {
        opened_ = true;
        opening();
    }

  protected:
    // The control's own setting up, run by every Open().
    virtual void opening() = 0;

    void showEvent(QShowEvent *event) override
    {
        if (!opened_)
            Open();
        QWidget::showEvent(event);
    }

  private:
    bool opened_ = false;
};
