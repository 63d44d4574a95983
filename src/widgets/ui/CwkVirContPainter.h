#pragma once

#include <QImage>

class CwkVirCont;
class QPainter;

// How a panel control looks. The state-dependent look (switch caps, the
// numbered switch) is painted into the control's own image buffer when its
// value, zoom or pressed state changes; the host canvas stamps that buffer
// and then draws the knob frame or the value-label box over it.
namespace CwkVirContPainter
{

// Makes every panel control paint through this painter.
void install();

// A QImage drawing straight into the control's image buffer (null without one).
QImage imageOf(CwkVirCont &c);

void PaintCnt(CwkVirCont &c);
void GetImage(CwkVirCont &c, QPainter &g);

void get_Paint_Knob(const CwkVirCont &c, QPainter &g);
void get_Paint_Label(const CwkVirCont &c, QPainter &g);
void Print_SwitchLab(CwkVirCont &c, QPainter &img);

void print_Switch(CwkVirCont &c, QPainter &img);
void print_Double(CwkVirCont &c, QPainter &img);
void OB_xLFOShape(CwkVirCont &c, QPainter &img);
void print_2pole(CwkVirCont &c);
void print_Quad(CwkVirCont &c, QPainter &img);

void OB_sSwitch(const CwkVirCont &c, QPainter &img, qint64 state, qint64 x, qint64 y, bool pressed);
void OB_2pSwitch(CwkVirCont &c, qint64 state);
void OB_SwitchX(CwkVirCont &c);
void OB_wSwitch(const CwkVirCont &c, QPainter &img, qint64 state, bool pressed);

} // namespace CwkVirContPainter
