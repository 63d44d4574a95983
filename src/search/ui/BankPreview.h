#pragma once

#include "base/ui/SingleWindow.h"

#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// "Program Bank Names": the user program banks as text, one bank or all
// six, with or without places and categories, ready for the clipboard.
// Closing discards it.
class BankPreview : public QWidget, public SingleWindow<BankPreview>
{
    Q_OBJECT
    friend class SingleWindow<BankPreview>;

  public:
    static void showPreview();

    // The listing a bank button or "All Banks" made last.
    QString Result;
    std::array<QPushButton *, 6> CwkBut{};
    QPushButton *CwkButU;
    QPlainTextEdit *EditField1;
    QCheckBox *CheckB_num;
    QCheckBox *CheckB_cat;
    QPushButton *scl;
    QPushButton *oks;

    QString PrintBank(qint64 bank) const;
    void CwkBut_Action(qint64 index);
    void CwkButU_Action();
    void CheckB_cat_Action();
    void scl_Action();

  protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

  private:
    BankPreview();
};
