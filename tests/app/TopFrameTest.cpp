/*
 * Checks the texts a StatusLabel shows for parameter and controller messages, and the layout and
 * drawing of a TopFrame. Each test joins the floors to its own Libraries before it builds a
 * widget, and again as its last step. The label test takes its numbers from the session's table
 * and sends them to one label in a fixed order. The bar test never shows a window: it sets sizes,
 * reads positions back, then renders into images and looks at the pixels.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "app/CoreWiring.h"
#include "base/ui/BundlePictures.h"
#include "common/TestOutput.h"
#include "editor/ui/StatusLabel.h"
#include "editor/ui/TopFrame.h"
#include "library/Libraries.h"
#include "model/CwkVirCont.h"
#include "model/ModelState.h"
#include "model/ProgramSession.h"
#include "model/VAV_Mode_Module.h"
#include "model/Zov_2_Module.h"
#include "widgets/ui/CwkBut.h"

TEST(StatusLabel, MessagesDescribeSentAndReceivedChangesInTheirFixedForms)
{
    Libraries libraries;
    CoreWiring::joinFloors(libraries);
    ModelState::startUp();
    // A parameter the table carries, found by its NRPN.
    qint64 nrpn = -1;
    qint64 index = -1;
    // PAMP gives a parameter's index for an NRPN, and a negative value where there is none. The
    // first index found ends the loop, so nrpn and index stay a pair.
    for (qint64 n = 0; n < 1280 && index < 0; ++n) {
        if (ProgramSession::current().PAMP[size_t(n)] >= 0) {
            nrpn = n;
            index = ProgramSession::current().PAMP[size_t(n)];
        }
    }
    ASSERT_GE(index, 0);
    qint64 unknown = 0;
    while (ProgramSession::current().PAMP[size_t(unknown)] >= 0)
        ++unknown;
    const QString name = ProgramSession::current().ParV[size_t(index)]->getCaption();

    StatusLabel label;
    label.setBounds(0, 0, 260, 28);
    label.InitializeMe(QStringLiteral("start"), QStringLiteral("System"), 12, Qt::white, false, 0, Qt::black);
    struct Case {
        int kind; // 0 sent, 1 received, 2 controller
        // For a parameter change a is the NRPN and b the value; for a controller a is its number,
        // b the channel and c the value.
        qint64 a, b, c;
        QString first, second;
    };
    // A received 1300 is told as main parameter 20, which is 1300 - 1280. The last row sends 4444
    // and expects the text of the row before it, so it must stay directly after the 1280 row.
    const Case cases[] = {
        {1, unknown, 5, 0, QStringLiteral("Rec PAR: ? - NRPN: %1 Val: 5").arg(unknown), QString()},
        {1, 1300, 5, 0, QStringLiteral("Rec MAIN PAR:20 - NRPN: 1300 Val: 5"), QString()},
        {1, nrpn, 7, 0, QStringLiteral("Rec PAR:%1 - NRPN: %2 Val: 7").arg(index).arg(nrpn), name},
        {2, 7, 0, 100, QStringLiteral("Rec CC:7 - Ch: 0 Val: 100"), QString()},
        {0, nrpn, -3, 0, QStringLiteral("Trn PAR:%1 - NRPN: %2 Val: -3").arg(index).arg(nrpn), name},
        {0, 1280, 9, 0, QStringLiteral("Trn  NRPN: 1280 Val: 9"), QString()},
        {0, 4444, 0, 0, QStringLiteral("Trn  NRPN: 1280 Val: 9"), QString()},
    };
    for (const Case &c : cases) {
        if (c.kind == 0)
            label.CaptionTRN(c.a, c.b);
        else if (c.kind == 1)
            label.CaptionREC(c.a, c.b);
        else
            label.CaptionCC(c.a, c.b, c.c);
        EXPECT_EQ(label.xCaption, c.first);
        EXPECT_EQ(label.secondLine, c.second) << c.first.toStdString();
        EXPECT_EQ(label.FontSize, 14);
    }
    // A sent change of a number no control carries changes nothing at all.
    const QImage before = label.PPP;
    label.CaptionTRN(unknown, 1);
    EXPECT_EQ(label.xCaption, QStringLiteral("Trn  NRPN: 1280 Val: 9"));
    EXPECT_EQ(label.PPP, before);
    CoreWiring::joinFloors(libraries);
}

TEST(TopFrame, RendersItsButtonsLampsAndLogosUnclipped)
{
    Libraries libraries;
    CoreWiring::joinFloors(libraries);
    TopFrame bar;
    bar.setBounds(0, 0, 980, 62);
    bar.showEditMode();
    // As the bar is not shown, isVisible() would be false for its children; isVisibleTo() tells
    // whether a child would appear if the bar did.
    EXPECT_FALSE(bar.MODE_RESET->isVisibleTo(&bar));
    EXPECT_TRUE(bar.BUTB->isVisibleTo(&bar));
    EXPECT_EQ(bar.BUTB->Caption, QStringLiteral("BANKS"));
    EXPECT_EQ(bar.BUTG->CommandFlag, 106);
    EXPECT_FALSE(bar.StatR->isVisibleTo(&bar));
    // The on-line text fits its label in every form it takes.
    for (const char *t : {"OFF LINE", "ON-LINE", "OFF-LINE"}) {
        bar.is_on_line->setText(QString::fromLatin1(t));
        EXPECT_LE(bar.is_on_line->fontMetrics().horizontalAdvance(bar.is_on_line->text()),
                  bar.is_on_line->width())
            << t;
    }
    // The logos end 10 pixels before a wide bar's right edge and never
    // start left of 612 on a narrow one.
    const int maker = x_Reraduzo_logoFNwhite300::Reraduzo_logoFNwhite300().width();
    const int logo = x_VAZ8_logo_160::VAZ8_logo_160().width();
    bar.setBounds(0, 0, 1200, 62);
    // At 1200 this puts the left edge at 1180 less both logo widths. The same sum at 640 gives 620
    // less both, which is under 612 once they pass 8 pixels together.
    EXPECT_EQ(bar.logoLeft() + maker + 10 + logo, 1200 - 10);
    bar.setBounds(0, 0, 640, 62);
    EXPECT_EQ(bar.logoLeft(), 612);
    bar.setBounds(0, 0, 1200, 62);
    VAV_Mode_Module::Change_Edit_SD(1, false);
    bar.showEditMode();
    for (const qreal ratio : {1.0, 2.0}) {
        // At ratio 2 the image has 2400 by 124 pixels, while the bar still draws in its own 1200
        // by 62 units.
        QImage image(bar.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A new QImage holds undefined pixels, which drawn() could take for a picture.
        image.fill(Qt::black);
        bar.render(&image);
        // What a fault would break: each shown button drawn with its caption
        // inside it, and both logos drawn where they stand.
        auto drawn = [&image, ratio](const QRect &r) {
            const QImage part = image.copy(QRect(r.topLeft() * ratio, r.size() * ratio));
            // One pixel unlike the top left one is enough; an evenly filled area counts as not
            // drawn.
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x)
                    if (part.pixel(x, y) != part.pixel(0, 0))
                        return true;
            return false;
        };
        for (CwkBut *b : {bar.BUTM, bar.BUTB, bar.BUTG, bar.MODE_SPLIT, bar.MODE_DOUBLE, bar.MODE_RESET,
                          bar.MODE_LOWER, bar.MODE_UPPER}) {
            if (!b->isVisibleTo(&bar))
                continue;
            EXPECT_TRUE(drawn(b->geometry())) << b->Caption.toStdString();
            QFont f = b->font();
            f.setPixelSize(int(b->FontSize));
            EXPECT_LE(QFontMetricsF(f).horizontalAdvance(b->Caption), b->width()) << b->Caption.toStdString();
        }
        EXPECT_TRUE(drawn(QRect(bar.logoLeft(), 0, maker, bar.height()))) << "maker's logo";
        EXPECT_TRUE(drawn(QRect(bar.logoLeft() + maker + 10, 0, logo, bar.height()))) << "instrument's logo";
        EXPECT_TRUE(image.save(testOutputPath(QStringLiteral("topframe_%1x.png").arg(int(ratio)))));
    }
    CoreWiring::joinFloors(libraries);
}
