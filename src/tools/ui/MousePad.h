#pragma once

#include "base/Keeper.h"
#include "base/ui/SingleWindow.h"

#include <QByteArray>
#include <QWidget>

class PadControl;

// "X-Y Pad": one X-Y pad in a small floating window beside the main window.
// The pad's set-up is read from "Vaz8soundPadT.prfn" when the window is made
// and written back a few seconds after it changes and when the editor quits.
// Closing only hides the window.
class MousePad : public QWidget, public SingleWindow<MousePad>
{
    Q_OBJECT
    friend class SingleWindow<MousePad>;

  public:
    // The "Pad" command: makes and centres the window the first time, then
    // shows it again where it was.
    static void showPad();

    PadControl *PadC;
    // The pad record last read from or written to the set-up file.
    QByteArray GF_PADSET;

    // Reads the set-up file into the pad; false when it holds less than a
    // whole record.
    // A file that cannot be read, holds less or more than one record is
    // named once and kept (Keeper) until the set-up changes or the user agrees.
    bool File_Load_Pad();
    // Writes the pad's current set-up as exactly one record, when it is not
    // what the file holds already; false when the file could not be written.
    bool File_Save_Pad();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

  private:
    MousePad();
    void Event_Open();
    // Handed to the run's list of keepers as the window is made: the list
    // writes it soon after a change and at the quit.
    Keeper file_;
    void keepFile();
};
