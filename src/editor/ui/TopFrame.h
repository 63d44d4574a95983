#pragma once

#include <QWidget>

#include "base/Hook.h"

class CwkBut;
class MIDIIndicator;
class QLabel;
class QListWidget;
class StatusLabel;

// The strip along the top of the main window: the MIDI activity lamps with
// the on-line text under them, the three view buttons, the five stack-mode
// buttons and, at its right end, the maker's and the instrument's logos.
// It keeps no state of its own: it shows the edit mode, the on-line state
// and the bank view as the model and the view switching set them.
class TopFrame : public QWidget
{
    Q_OBJECT
  public:
    explicit TopFrame(QWidget *parent = nullptr);

    StatusLabel *StatT;
    StatusLabel *StatR;
    QListWidget *LBUG;
    MIDIIndicator *M_INDI;
    CwkBut *BUTM;
    CwkBut *BUTB;
    CwkBut *BUTG;
    QLabel *is_on_line;
    CwkBut *MODE_SPLIT;
    CwkBut *MODE_DOUBLE;
    CwkBut *MODE_RESET;
    CwkBut *MODE_LOWER;
    CwkBut *MODE_UPPER;

    void Event_Open();
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);
    void showVCnt() {}
    // Lights, darkens, shows and hides the mode buttons for the edit mode.
    void showEditMode();
    void showOnLine(bool online);
    // The bank button reads "VOICE" (992) while the bank browser is shown.
    void setBankButton(const QString &caption, qint64 command);
    // Left edge of the maker's logo for the bar's width.
    int logoLeft() const;

    // Gives the keyboard focus back to the main window after a mode click.
    Hook<void()> focusWindow{"TopFrame::focusWindow"};

    void MODE_SPLIT_Changed();
    void MODE_DOUBLE_Changed();
    void MODE_RESET_Changed();
    void MODE_LOWER_Changed();
    void MODE_UPPER_Changed();

  protected:
    void paintEvent(QPaintEvent *event) override;
};
