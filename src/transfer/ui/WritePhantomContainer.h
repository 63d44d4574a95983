#pragma once

#include <QWidget>
#include <QtGlobal>

class PhantomBankListClass;
class PhantomProgListClass;
class QLabel;
class QLineEdit;

// The phantom page of the Write Program dialog: a new name and category for
// the edit program and a phantom bank and slot. Its selection is the phantom
// store's, shared with the Phantom Banks window; nothing is sent.
class WritePhantomContainer : public QWidget
{
    Q_OBJECT
  public:
    explicit WritePhantomContainer(QWidget *parent = nullptr);

    static constexpr int RowHeight = 22;

    void setCategory(qint64 category);
    void Categ_MouseDown();
    void resizeMe();
    // The store: the edit program, renamed, into the selected phantom slot;
    // false (nothing changed) without a bank and a slot.
    bool action();

    qint64 categX = 0;
    QLineEdit *sper = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Categ11 = nullptr;
    QLabel *Categ = nullptr;
    QLabel *Label1 = nullptr;
    PhantomBankListClass *Combo_Bank = nullptr;
    PhantomProgListClass *Combo_Prog = nullptr;

  signals:
    // A category was chosen here: the other page takes it too.
    void categoryChosen(qint64 category);

  protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
