#pragma once

#include <QRect>
#include <QWidget>
#include <QtGlobal>

#include <map>

class CwkBut;
class CwkGridCont;

// What the morpher and the sound generator panels do alike: each is a view
// of the main window that fits its grids to the height it is given, plays
// typed keys as notes, and picks programs from grids of stored programs
// under rows of buttons. Each panel keeps its own controls and engine.
class ToolPanel : public QWidget
{
    Q_OBJECT
  public:
    using QWidget::QWidget;

    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);

  protected:
    // Fits the grids (and the exclusion panel) to the panel's height.
    virtual void fitToHeight() = 0;
    // The member of a button row at index; none for an index without one.
    static CwkBut *rowMember(const std::map<qint64, CwkBut *> &row, qint64 index);
    // A grid of stored programs, one bank and slot per row, in the tools'
    // style: its place and name, and with categories its category too.
    CwkGridCont *programGrid(const char *name, const QRect &at, bool categories);

    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
