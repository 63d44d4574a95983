#pragma once

#include "base/ui/SingleWindow.h"

#include <QDialog>
#include <QtGlobal>

#include <memory>

class Libraries;
class QLabel;
class QLineEdit;
class QPushButton;
class VAV_Program;

// The Add-to-library dialog: names a copy of a program, gives it a category
// and appends it to the program library. The edit buffer it came from is
// never changed.
class AddToWin : public QDialog, public SingleWindow<AddToWin>
{
    Q_OBJECT
    friend class SingleWindow<AddToWin>;

  public:
    std::shared_ptr<VAV_Program> ATL;
    qint64 categX = 0;

    QLabel *SText;
    QLineEdit *EText;
    QLabel *Categ1;
    QLabel *Categ;
    QPushButton *PushButton1; // Cancel
    QPushButton *PushButton2; // OK

    // Fills the dialog with a copy of the program and shows it.
    void AddToLib(const VAV_Program &program);
    void PopCatAP();
    void PushButton2_Action();
    void PushButton1_Action();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    explicit AddToWin(Libraries &libraries);
    // The program library takes the copy.
    Libraries &libraries_;
};
