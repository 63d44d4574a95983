#pragma once

#include "base/ui/AskingWindow.h"
#include "base/ui/SingleWindow.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// "Global Settings": reminds the user, on leaving the global settings, that
// the instrument applies them only after its Global mode was entered and left.
// The dialog exists only while it is shown; each showing starts afresh.
class GlbWarning : public AboveAsking<QDialog>, public SingleWindow<GlbWarning>
{
    Q_OBJECT
    friend class SingleWindow<GlbWarning>;

  public:
    // Once the user asked not to see the reminder again, it stays away for the
    // rest of the run; it is never saved.
    static bool GlbNoShow;

    // Shows the reminder modally unless the user asked not to see it.
    static void remind();

    QCheckBox *CheckBox1;
    QPushButton *PushButton1;
    QLabel *StaticText1;

    void CheckBox1_Action();
    void PushButton1_Action();

  private:
    GlbWarning();
};
