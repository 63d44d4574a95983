#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

// The three-button question: "&Cancel", "&NO" and "&OK", any of them hidden
// by the caller. The pressed button's index (0 Cancel, 1 OK, 2 NO) is the
// answer. Each showing uses a fresh dialog.
class MesQ : public QDialog
{
    Q_OBJECT
  public:
    explicit MesQ(QWidget *parent = nullptr);

    QLabel *Label;
    std::array<QPushButton *, 3> cmdOK{};

    void cmdOK_Action(int index);

    // Fills, shows modally and returns the index of the pressed button.
    static int ask(const QString &text, bool showCancel, bool showOK, bool showNO);
    // Tests answer the dialog while it is up.
    static std::function<void(MesQ &)> whenShown;

  protected:
    // True once one of the buttons was pressed in this showing.
    bool answered = false;
    void keyPressEvent(QKeyEvent *event) override;
};

// Installs the real message boxes and file dialogs behind Dialogs, and the
// main window that a box or modal window belongs to when no window is active.
void installDialogs();
// The application windows' share of the wiring (Wiring::install() calls
// it): the dialogs, the control preferences, the Unknown SysEx window and the
// Compare data window's request and captions.
void installAppWindows();
