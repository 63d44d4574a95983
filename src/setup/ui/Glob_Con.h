#pragma once

#include "base/ui/SingleWindow.h"
#include "widgets/ui/GesturePanel.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

class QLabel;
class VirMainCont;

// The instrument's global settings drawn as a panel: a title, a caption
// beside every setting and the settings' value boxes. A click on a box offers
// its values, the wheel steps them; each change goes to the instrument. The
// values it shows come from the global table, which dumps and received
// global parameters keep current.
class Glob_Con : public GesturePanel, public SingleWindow<Glob_Con>
{
    Q_OBJECT
    friend class SingleWindow<Glob_Con>;

  public:
    explicit Glob_Con(QWidget *parent = nullptr);

    QLabel *Stat;
    QTimer TimerStat;

    // Position in the global table of the element the last press reached.
    qint64 CurControl = 0;
    qint64 ParEnd = 0;
    QVector<qint64> CntNo;
    qint64 msX = 0;
    qint64 msY = 0;

    void Display_Main();
    void MAIN_Parameter(qint64 nrpn, qint64 value);
    void Par_SetValue(qint64 index, qint64 value);
    void TurnOnStat(const QString &text);
    void setBounds(qint64 left, qint64 top, qint64 width, qint64 height);

    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp(qint64 x, qint64 y);
    void Event_MouseMove(qint64 x, qint64 y);
    bool Event_MouseWheel(qint64 x, qint64 y, qint64 deltaX, qint64 deltaY);
    void TimerStat_Action();

    qint64 FindControl(qint64 x, qint64 y) const;
    // Draws the whole panel (tests render it through here as well).
    void PaintBUFF(QPainter &g);
    // Redraws the boxes whose value text changed.
    void refresh();

  protected:
    void paintEvent(QPaintEvent *event) override;
    bool pressGesture(QPoint p, const QMouseEvent &) override { return Event_MouseDown(p.x(), p.y()); }
    void dragGesture(QPoint p) override { Event_MouseDrag(p.x(), p.y()); }
    void moveGesture(QPoint p) override { Event_MouseMove(p.x(), p.y()); }
    void releaseGesture(QPoint p) override { Event_MouseUp(p.x(), p.y()); }
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

  private:
    void InitializeMe();
    void Print_Labels(QPainter &g);
    // One element's box, drawn at the screen's pixel ratio.
    QImage boxPicture(const VirMainCont &e) const;
    void refused(const VirMainCont &e);

    bool wasShown_ = false;
    QHash<qint64, QString> shownCaption_;
    QHash<qint64, QImage> boxes_;
};
