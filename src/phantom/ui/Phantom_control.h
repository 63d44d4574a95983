#pragma once

#include <QWidget>

#include "base/Hook.h"

class CwkBut;
class PhantomClass;
class PhantomBankListClass;
class PhantomProgListClass;
class QLabel;
class QTimer;

// The panel that fills the Phantom Banks window: the phantom banks (or the
// factory banks) above the programs of the chosen bank, a status line, the
// two view buttons and EDIT. Its data is the store's; it keeps none. The
// store is the one it is made with; none (null) when the run has no store.
class Phantom_control : public QWidget
{
    Q_OBJECT
  public:
    explicit Phantom_control(PhantomClass *store, QWidget *parent = nullptr);

    static constexpr int RowHeight = 22;

    // Shows the phantom banks (true) or the factory banks (false).
    void SwitchPhan(bool phantom);
    // Lays the lists out for the panel's height: whole program rows only.
    void ResizeMe();
    // The status line shows text for a second.
    void Combo_Prog_updateStatus(const QString &text);
    void TimerStat_Action();
    void Event_Open();

    QTimer *TimerStat = nullptr;
    PhantomProgListClass *Combo_Prog = nullptr;
    PhantomBankListClass *Combo_Bank = nullptr;
    QLabel *Stat = nullptr;
    PhantomBankListClass *FacList = nullptr;
    CwkBut *ButPhantomBanks = nullptr;
    CwkBut *But_Factory = nullptr;
    CwkBut *But_Edit = nullptr;
    QLabel *LabelB = nullptr;
    QLabel *LabelP = nullptr;

  signals:
    void Switch_Panels();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    PhantomClass *const store_;
};
