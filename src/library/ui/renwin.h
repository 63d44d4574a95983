#pragma once

#include "base/ui/AskingWindow.h"
#include "base/ui/SingleWindow.h"

#include <QDialog>
#include <QString>
#include <QtGlobal>

class Libraries;
class PhantomClass;
class QLabel;
class QLineEdit;
class QPushButton;
class STK_Program;
class VAV_Program;

// The Rename dialog: a new name, and for programs and stacks a new category,
// for one program, stack, library entry or snapshot. The opener fills it
// with one Set operation; OK does all of the work and closes it. It is
// shown the moment it is made and deleted when it closes.
class renwin : public AboveAsking<QDialog>, public SingleWindow<renwin>
{
    Q_OBJECT
    friend class SingleWindow<renwin>;

  public:
    QString Typex;
    qint64 BankX = 0;
    qint64 ProgX = 0;
    qint64 categX = 0;

    QPushButton *PushButton1; // Cancel
    QPushButton *PushButton2; // OK
    QLabel *SText;
    QLineEdit *EText;
    QLabel *Categ;
    QLabel *Categ1;

    void Set_Rename(const VAV_Program &program, qint64 bank, qint64 slot, const QString &mode);
    // Snapshot n of the libraries' snapshot list.
    void Set_RenameSnap(Libraries &libraries, qint64 snap);
    void Set_RenameSTK(const STK_Program &stack, qint64 bank, qint64 slot, const QString &mode);
    void Set_RenameLib(Libraries &libraries, qint64 category, qint64 entry, const QString &mode);
    // A stack library entry: the entry number comes first.
    void Set_RenamePATCH_in_LIB(Libraries &libraries, qint64 entry, qint64 category, const QString &mode);
    // Work program n of the selected bank of store; its category stays.
    void Set_RenamePhan(PhantomClass &store, qint64 program);
    // The category pop-up's choice.
    void setCategory(qint64 category, const QString &label);

    void PushButton2_Action();
    void PushButton1_Action();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    renwin();
    void showName(const QString &name, bool categoryShown);
    // Where the entry or snapshot being renamed lives; none for the others.
    Libraries *libraries_ = nullptr;
    // The store of a phantom program's rename.
    PhantomClass *phantoms_ = nullptr;
};
