#pragma once

#include "transfer/ui/WriteDialog.h"

#include <QWidget>
#include <QtGlobal>

class PhantomBankListClass;
class PhantomClass;
class PhantomProgListClass;

// The phantom page of the Write Program dialog: a new name and category for
// the edit program and a phantom bank and slot. Its selection is the phantom
// store's (the one it is made with), shared with the Phantom Banks window;
// nothing is sent.
class WritePhantomContainer : public QWidget, public WriteFields
{
    Q_OBJECT
  public:
    explicit WritePhantomContainer(PhantomClass *store, QWidget *parent = nullptr);

    static constexpr int RowHeight = 22;

    // A category chosen here is the program page's too.
    void Categ_MouseDown();
    void resizeMe();
    // The store: the edit program, renamed, into the selected phantom slot;
    // false (nothing changed) without a bank and a slot.
    bool action();

    PhantomBankListClass *Combo_Bank = nullptr;
    PhantomProgListClass *Combo_Prog = nullptr;

  signals:
    // A category was chosen here: the other page takes it too.
    void categoryChosen(qint64 category);

  protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    PhantomClass *const store_;
};
