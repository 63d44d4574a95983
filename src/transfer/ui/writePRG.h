#pragma once

#include "transfer/ui/WriteDialog.h"

#include <QWidget>
#include <QtGlobal>

class PhantomClass;
class QPushButton;
class QTableWidget;
class QTimer;
class WritePhantomContainer;

// The synthesizer page of the Write Program dialog: a new name and category
// for the edit program and a user bank and slot of the instrument.
class WriteProgContainer : public QWidget, public WriteFields
{
    Q_OBJECT
  public:
    explicit WriteProgContainer(QWidget *parent = nullptr);

    static constexpr int RowHeight = 22;

    // Fills the bank list with the six user banks.
    void Event_Open();
    // Lists the 128 programs of the selected bank and selects the layer's
    // current program number.
    void Combo_BNK_Change();
    void resizeMe();

    qint64 selectedBank() const;
    qint64 selectedSlot() const;

    QTableWidget *Combo_BNK = nullptr;
    QTableWidget *Combo_PRG = nullptr;

  protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// "Write Program to VA-Z8": stores the edit program of the layer in use into
// a chosen user bank slot of the instrument. Its fields are refilled from the
// edit program on every activation. Its phantom page stores into the phantom
// store it is made with; without one (null) there is no phantom page.
class writePRG : public WriteDialogOf<writePRG>
{
    Q_OBJECT
    friend class SingleWindow<writePRG>;

  public:
    // Shows the dialog (or brings the open one to the front) and fills it.
    static void showWrite(PhantomClass *phantoms);

    // Refills the page from the edit program and the layer's current place.
    void Event_Activate() override;
    void ResizeMe();
    // OK: the write; the dialog closes once the program went out, and stays
    // open, saying why, when it could not.
    void oks_Action();

    QPushButton *oks = nullptr;
    QPushButton *scl = nullptr;
    QPushButton *But_BANKS = nullptr;
    QPushButton *But_PHANTOM = nullptr;
    WriteProgContainer *WriteProg = nullptr;
    WritePhantomContainer *WritePhan = nullptr;
    QTimer *TimerResize = nullptr;

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    explicit writePRG(PhantomClass *phantoms, QWidget *parent = nullptr);
    PhantomClass *const phantoms_;
    // The phantom page (true) or the synthesizer page; the choice is kept
    // by the phantom store for the next opening.
    void set_Type(bool phantom);
};
