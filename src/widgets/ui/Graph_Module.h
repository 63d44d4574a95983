#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVector>

class CwkVirCont;
class QPainter;

// The panel faces of the program and stack editors, the small pictures many
// drawn controls share, and the drawing helpers used around the editor.
namespace Graph_Module
{

// The faces, the grey tile (200 x 100, #959595), the knob shadow and the
// drawing ratio are the panel pictures' (PanelPictures::current()).

void MakeGrayBack();
// Tiles the grey background over w x h (both bounds inclusive; g clips).
void MakeBackGroundGray(QPainter &g, qint64 w, qint64 h);
// A caption with its baseline at y + size, in #FDFDFD.
void PrintLabel(QPainter &g, const QString &text, qint64 x, qint64 y, qint64 size, bool bold);
void PrintALabel(QPainter &g, const QString &text, qint64 x, qint64 y, qint64 size, bool bold);
void Load_Knob_PH();
// The whole picture at (x, y) scaled by the editor zoom.
void ScalePic(QPainter &g, const QImage &pic, qint64 x, qint64 y);
// The caption row of a panel parameter in the caption strip; 0 for none.
qint64 get_Label_top(qint64 par, qint64 section);
// Builds the program face for the current arrangement (and refills its geometry).
void set_Surface();
void set_Stack_Surface();
// The faces for the sections to draw from. A face whose pages can be had
// again without drawing them (from files or the cache of drawings) is let
// go at the next turn of the event loop and made again here when asked for.
const QImage &programFace();
const QImage &stackFace();
// The program and stack faces and the knob shadow, made once the section
// geometry and the zoom exist (start-up, and panels built by a test).
void makeFaces();

// The ratio a panel widget draws at: the panel pictures' PanelRatio, or the widget's own.
qreal ratioFor(qreal widgetRatio);

// The captions printed on a section's face beside its controls, drawn at the
// zoom into a painter whose origin is the section's top-left corner.
void PrintSectionCaptions(QPainter &g, qint64 kind, qint64 layer, float zoom);
// The same for any controls, each captioned by its Label (the switch pairs by their halves' words).
void PrintCaptions(QPainter &g, const QVector<const CwkVirCont *> &controls, float zoom);
// The line of a caption as printed: its text and the rectangle its letters
// take (zoomed pixels, section coordinates), for the checks of a picture.
struct CaptionText {
    QString text;
    QRectF rect;
};
QVector<CaptionText> captionTexts(const QVector<const CwkVirCont *> &controls, float zoom);
QVector<CaptionText> sectionCaptionTexts(qint64 kind, qint64 layer, float zoom);
// The box (in panel units, section coordinates) a control's caption is fitted into.
QRectF captionBox(qint64 index);
QRectF captionBox(const CwkVirCont &c);

} // namespace Graph_Module

namespace ModelSelect
{
// The dark background of the editor window and its panels.
QColor back_edit_color();
} // namespace ModelSelect
