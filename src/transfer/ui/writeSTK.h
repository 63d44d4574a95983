#pragma once

#include "base/Hook.h"
#include "transfer/ui/WriteDialog.h"

#include <QString>
#include <QtGlobal>

class QComboBox;
class QPushButton;
class QTableWidget;
class QTimer;

// "Write Stack to VA-Z8": a new name and category for the stack being edited
// and a user bank and slot of the current stack mode. OK hands the four
// values to the main window's timed stack writer, which closes the dialog
// when its write has ended. The fields are refilled from the edit stack on
// every activation.
class writeSTK : public WriteDialogOf<writeSTK>, public WriteFields
{
    Q_OBJECT
    friend class SingleWindow<writeSTK>;

  public:
    static constexpr int ListTop = 97;

    struct Hooks {
        // A key typed into the dialog (not into its name field) plays its
        // computer-keyboard note.
        Hook<void(const QString &key)> playKey{"writeSTK::playKey"};
    };
    static Hooks &hooks();

    // Shows the dialog (or brings the open one to the front) and fills it.
    static void ShowMe();
    // Closes the open dialog, if there is one.
    static void closeIfOpen();

    void Event_Activate() override;
    // Lists the 128 stacks of a bank of the current stack mode.
    void Display_Bank(qint64 bank);
    void oks_Action();

    qint64 selectedBank() const;
    qint64 selectedSlot() const;

    QComboBox *Bank_Num = nullptr;
    QTableWidget *Bank_List = nullptr;
    QPushButton *scl = nullptr;
    QPushButton *oks = nullptr;
    QTimer *TimerClose = nullptr;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    explicit writeSTK(QWidget *parent = nullptr);
    void Bank_Num_Open();
};
