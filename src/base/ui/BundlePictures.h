#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class QCursor;
class QPainter;
class QPoint;
class QSize;

// The pictures every drawn panel, control and list paints from. Each has an
// accessor named after its file, x_<name>::<name>(), that returns one picture
// kept for the whole run: a file of that name in the resources folder when
// one is there and readable, otherwise the editor's own drawing of it. No
// accessor ever returns a null picture, so no painter needs a guard.
namespace BundlePictures
{

// The picture of a file name as listed below; an unknown name gives a small
// neutral picture rather than a null one.
const QImage &picture(const QString &fileName);
// The picture for a screen of ratio device pixels per pixel: a file of that
// name as it is, otherwise the editor's drawing at that ratio where it has one.
const QImage &picture(const QString &fileName, int ratio);
// The editor's own drawing of a picture, ignoring any file.
QImage drawn(const QString &fileName);
// Paints the picture of a name with its top left at a whole-pixel place of
// an unscaled painter, without keeping it: the kept picture when there is
// one, otherwise a file of that name or the editor's drawing. For the large
// faces that are painted once into a surface. True when the picture can be
// had again without drawing it (kept, a file, or in the cache of drawings).
bool paintOnce(QPainter &p, const QPoint &at, const QString &fileName);
// The size paintOnce paints the picture of a name at, found without making it.
QSize sizeOnce(const QString &fileName);
// All picture file names, in the order of the list below.
QStringList fileNames();
// Whether the kept picture of a name came from a file.
bool cameFromFile(const QString &fileName);
// Whether a picture of that name is kept.
bool isKept(const QString &fileName);
// While this object lives the pictures are read afresh: those kept before it
// are forgotten when it comes, and those kept while it lived when it goes
// (references handed out go stale then). For tests that change where the
// pictures come from; the running editor makes none.
class FreshPictures
{
  public:
    FreshPictures();
    ~FreshPictures();
    FreshPictures(const FreshPictures &) = delete;
    FreshPictures &operator=(const FreshPictures &) = delete;
};

} // namespace BundlePictures

// name of the accessor, file name
#define VAZ8_BUNDLE_PICTURES(X)                                                                              \
    X(appSplash, "ZA8_Splash.png")                                                                           \
    X(IledR01, "IledR0.png")                                                                                 \
    X(IledR11, "IledR1.png")                                                                                 \
    X(IledR21, "IledR2.png")                                                                                 \
    X(Ledpro3_off, "Ledpro3_off.png")                                                                        \
    X(Ledpro3_on, "Ledpro3_on.png")                                                                          \
    X(LED_Rect0, "LED_Rect0.png")                                                                            \
    X(LED_Rect1, "LED_Rect1.png")                                                                            \
    X(LabelBoxL, "LabelBoxL.png")                                                                            \
    X(LabelBoxR, "LabelBoxR.png")                                                                            \
    X(VAZ8Knobfilm26prc, "VAZ8 Knobfilm 26 prc.png")                                                         \
    X(VAZ8Knobfilm13prc, "VAZ8 Knobfilm 13 prc.png")                                                         \
    X(obc_knob, "jobc_knob.png")                                                                             \
    X(Labels_Param_15, "Labels_Param_15.png")                                                                \
    X(Labels_Param_Stack_15, "Labels_Param_Stack_15.png")                                                    \
    X(OB_Swith_58x58_blank, "OB_Swith_58x58_blank.png")                                                      \
    X(OB_Swith_58x58_blk_drk, "OB_Swith_58x58_blk_drk.png")                                                  \
    X(OB_Swith_58x58_dbl_R_off, "OB_Swith_58x58_dbl_R_off.png")                                              \
    X(OB_Swith_58x58_dbl_R_on, "OB_Swith_58x58_dbl_R_on.png")                                                \
    X(OB_Swith_58x58_dbl_Y_off, "OB_Swith_58x58_dbl_Y_off.png")                                              \
    X(OB_Swith_58x58_dbl_Y_on, "OB_Swith_58x58_dbl_Y_on.png")                                                \
    X(OB_RB_Sw_off, "OB_RB_Sw_off.png")                                                                      \
    X(OB_RB_Sw_off_down, "OB_RB_Sw_off_down.png")                                                            \
    X(OB_RB_Sw_on, "OB_RB_Sw_on.png")                                                                        \
    X(OB_RB_Sw_on_down, "OB_RB_Sw_on_down.png")                                                              \
    X(OB_Sw_Base, "OB_Sw_Base.png")                                                                          \
    X(OB_Sw_Base_down, "OB_Sw_Base_down.png")                                                                \
    X(OB_PM, "OB_PM.png")                                                                                    \
    X(OB_RB_Sw_0, "OB_RB_Sw_0.png")                                                                          \
    X(OB_RB_Sw_0_down, "OB_RB_Sw_0_down.png")                                                                \
    X(OB_RB_Sw_1, "OB_RB_Sw_1.png")                                                                          \
    X(OB_RB_Sw_1_down, "OB_RB_Sw_1_down.png")                                                                \
    X(OB_RB_Sw_2, "OB_RB_Sw_2.png")                                                                          \
    X(OB_RB_Sw_2_down, "OB_RB_Sw_2_down.png")                                                                \
    X(OB_RB_Sw_3, "OB_RB_Sw_3.png")                                                                          \
    X(OB_RB_Sw_3_down, "OB_RB_Sw_3_down.png")                                                                \
    X(LabelPro2, "LabelPro2.bmp")                                                                            \
    X(LED_Ch0, "LED_Ch0.bmp")                                                                                \
    X(LED_Ch1, "LED_Ch1.bmp")                                                                                \
    X(ButtSlvL, "ButtSlvL.png")                                                                              \
    X(ButtSlvR, "ButtSlvR.png")                                                                              \
    X(ButtSlvL18, "ButtSlvL18.png")                                                                          \
    X(ButtSlvR18, "ButtSlvR18.png")                                                                          \
    X(msButtSlvL, "msButtSlvL.png")                                                                          \
    X(msButtSlvR, "msButtSlvR.png")                                                                          \
    X(msButtSlvL18, "msButtSlvL18.png")                                                                      \
    X(msButtSlvR18, "msButtSlvR18.png")                                                                      \
    X(ButtSver, "ButtSver.png")                                                                              \
    X(ButtSver_T, "ButtSver_T.png")                                                                          \
    X(ButtSver_B, "ButtSver_B.png")                                                                          \
    X(Left_Hor, "Left_Hor.png")                                                                              \
    X(right_Hor, "right_Hor.png")                                                                            \
    X(Thumb_Hor, "Thumb_Hor.bmp")                                                                            \
    X(Arrowleft, "Arrowleft.png")                                                                            \
    X(Arrowright, "Arrowright.png")                                                                          \
    X(m_wood_L, "m_wood_L.bmp")                                                                              \
    X(m_wood_R, "m_wood_R.bmp")                                                                              \
    X(ob_page1, "ob_page1.png")                                                                              \
    X(ob_page2A, "ob_page2A.png")                                                                            \
    X(ob_page2B, "ob_page2B.png")                                                                            \
    X(ob_page_stack, "ob_page_stack.png")                                                                    \
    X(shadow_sm_mask, "shadow_sm_mask.bmp")                                                                  \
    X(Upper_Lab, "Upper_Lab.png")                                                                            \
    X(Lower_Lab, "Lower_Lab.png")                                                                            \
    X(EnvBack, "EnvBack.png")                                                                                \
    X(VAZ8_logo_160, "VAZ8_logo_160.png")                                                                    \
    X(Reraduzo_logoFNwhite300, "Reraduzo_logoFNwhite300.png")                                                \
    X(MoLCD, "MoLCD.bmp")                                                                                    \
    X(MoLCD_sm, "MoLCD_sm.bmp")                                                                              \
    X(Plistrow, "Plistrow.bmp")                                                                              \
    X(SendPh_up, "SendPh_up.png")                                                                            \
    X(morphpic, "morphpic.png")                                                                              \
    X(lockBut, "lockBut.png")                                                                                \
    X(key_Ad, "key_Ad.png")                                                                                  \
    X(key_Au, "key_Au.png")                                                                                  \
    X(key_Bd, "key_Bd.png")                                                                                  \
    X(key_Bu, "key_Bu.png")                                                                                  \
    X(key_Cd, "key_Cd.png")                                                                                  \
    X(key_Cu, "key_Cu.png")                                                                                  \
    X(key_Dd, "key_Dd.png")                                                                                  \
    X(key_Du, "key_Du.png")                                                                                  \
    X(key_Ed, "key_Ed.png")                                                                                  \
    X(key_Eu, "key_Eu.png")                                                                                  \
    X(key_Fd, "key_Fd.png")                                                                                  \
    X(key_Fu, "key_Fu.png")                                                                                  \
    X(key_Gd, "key_Gd.png")                                                                                  \
    X(key_Gu, "key_Gu.png")                                                                                  \
    X(key_Sd, "key_Sd.bmp")                                                                                  \
    X(key_Su, "key_Su.bmp")                                                                                  \
    X(SliderVBlue, "SliderVBlue.bmp")                                                                        \
    X(ThumbBlue, "ThumbBlue.bmp")

#define VAZ8_DECLARE_BUNDLE_PICTURE(name, file)                                                              \
    namespace x_##name                                                                                       \
    {                                                                                                        \
        const QImage &name();                                                                                \
    }
VAZ8_BUNDLE_PICTURES(VAZ8_DECLARE_BUNDLE_PICTURE)
#undef VAZ8_DECLARE_BUNDLE_PICTURE

// The link label of the About view asks for a cursor of its own and gets
// none: the label keeps the default pointer.
namespace x_MousePointer_Cross
{
const QCursor *MousePointer_Cross();
}
