/*
 * Paints the drawn controls on one sheet and saves it as PNG files, in two states and at two
 * scales, four pictures in all. The Sheet constructor creates, sets and places the controls for
 * one state, and the test then shows, grabs and renders the sheet. What is asserted is that the
 * files could be saved, so the look itself has to be judged from the pictures.
 */
#include <gtest/gtest.h>

#include "app/CoreWiring.h"
#include "common/TestOutput.h"
#include "library/Libraries.h"
#include "model/ProgramSession.h"
#include "widgets/ui/ArrowButton.h"
#include "widgets/ui/CwkBut.h"
#include "widgets/ui/Graph_Module.h"
#include "widgets/ui/HorScrollClass.h"
#include "widgets/ui/LedCheck.h"
#include "widgets/ui/LedCheckClassStack.h"
#include "widgets/ui/LscrollClass.h"
#include "widgets/ui/MChannelClass.h"
#include "widgets/ui/MSButton.h"
#include "widgets/ui/ScrollCont.h"
#include "widgets/ui/Wood_Class.h"

#include <QPainter>

namespace
{

// One sheet with every drawn control on the grey face of the windows.
class Sheet : public QWidget
{
  public:
    // The flag picks the state of the controls: values at the other end, buttons down, lights
    // swapped. It is read while building, so each state needs a sheet of its own.
    explicit Sheet(bool second)
    {
        resize(980, 330);
        // The sheet becomes the parent and deletes the control later. Placing has to happen before
        // the sheet is shown, since Qt shows existing children along with their parent but leaves
        // those added afterwards hidden.
        auto place = [this](QWidget *w, int x, int y, int width, int height) {
            w->setParent(this);
            w->setGeometry(x, y, width, height);
            return w;
        };

        const char *captions[] = {"BANKS", "SPLIT", "DOUBLE", "VIEW A", "LOAD FROM..."};
        for (int i = 0; i < 5; ++i) {
            auto *b = new CwkBut;
            // The settings are made when the button raises OpenMe, which may be after this
            // constructor has returned. The captures are therefore copies, the caption array
            // included; a reference would dangle.
            QObject::connect(b, &CwkBut::OpenMe, b, [b, i, second, captions] {
                b->SetMe(QString::fromLatin1(captions[i]), i == 0 ? 99 : 9999, i < 3 ? 201 : 202);
                // One of SPLIT and DOUBLE is down in either state: DOUBLE in the first, SPLIT in
                // the second.
                if (i == 1 || i == 2)
                    b->SetButValue(second ? i == 1 : i == 2);
            });
            place(b, 10 + 90 * i, 10, i == 4 ? 100 : 80, i < 3 ? 15 : 18);
            if (second && i == 3)
                b->Down = true;
        }

        auto *led = new LedCheckClass;
        QObject::connect(led, &LedCheckClass::OpenMe, led, [led, second] { led->Value = second; });
        place(led, 10, 45, 30, 12);
        auto *auto1 = new LedCheckClassLb;
        QObject::connect(auto1, &LedCheckClassLb::OpenMe, auto1, [auto1, second] {
            auto1->Caption = QStringLiteral("Auto Audition");
            auto1->tSize = 10;
            // Opposite to the plain light before it, so each picture shows one lit and one dark.
            auto1->Value = !second;
        });
        place(auto1, 60, 43, 130, 16);
        auto *square = new msCheckClass;
        square->mValue = second;
        place(square, 200, 41, 20, 20);

        auto *stack = new LedCheckClassStack;
        place(stack, 240, 41, 488, 18);
        stack->setCaptions(QStringLiteral("Warm Strings"), second ? 5 : 0, second ? 127 : 9);
        QObject::connect(stack, &LedCheckClassStack::OpenMe, stack,
                         [stack, second] { stack->ValueC = !second; });

        auto *zoom = new HorScrollClass;
        zoom->Orient = 1;
        // The range is set before the value, so that 50 is within it. The caption adds 50 to the
        // position and reads 50% in the first state and 100% in the second.
        zoom->Max = 50;
        zoom->slidSize = 40;
        zoom->SetValue(second ? 50 : 0);
        zoom->GetCaption = [zoom] { return QString::number(zoom->mValue + 50) + QLatin1Char('%'); };
        place(zoom, 10, 80, 156, 15);
        auto *vertical = new HorScrollClass;
        vertical->Max = 100;
        vertical->SetValue(second ? 80 : 10);
        place(vertical, 180, 80, 16, 200);

        auto *morph = new LscrollClass;
        morph->Orient = 1;
        morph->SetPosition(second ? 100 : 50);
        morph->GetCaption = [morph] { return QString::number(morph->Value) + QStringLiteral(" %"); };
        place(morph, 210, 80, 280, 16);
        auto *side = new LscrollClass;
        // Set first, as the position 12 of the second state is the very end of this range.
        side->Max = 12;
        side->SetPosition(second ? 12 : 0);
        place(side, 500, 80, 15, 200);

        // Lies at y = 300, on the dark band that paintEvent draws from 290 down.
        auto *strip = new ScrollCont;
        place(strip, 10, 300, 950, 16);
        strip->HorEScr()->SetValue(second ? 3 : 0);
        strip->HorScale()->SetValue(second ? 50 : 25);

        auto *woodL = new Wood_Class;
        place(woodL, 530, 80, 22, 200);
        auto *woodR = new Wood_Class;
        woodR->woodType = 1;
        place(woodR, 556, 80, 22, 200);

        const char *ms[] = {"MIDI PORTS", "MIDI IN - KEYBOARD CONTROLLER"};
        for (int i = 0; i < 2; ++i) {
            auto *b = new MSButton;
            b->Style = 16;
            b->SetCaption(QString::fromLatin1(ms[i]));
            place(b, 600, 110 + 22 * i, 198, 16);
            // Down is set for the first button in the second state, so that picture shows a
            // pressed and a raised one together.
            QObject::connect(b, &MSButton::OpenMe, b, [b, i, second] { b->Down = second && i == 0; });
        }

        for (int i = 0; i < 2; ++i) {
            auto *a = new ArrowButton;
            a->Facing = i;
            a->Arbdowm = second && i == 1;
            place(a, 820 + 40 * i, 80, 34, 141);
        }
        // A smaller arrow than the pair above, to show the drawing at a second size.
        auto *small = new ArrowButton;
        small->Facing = 1;
        place(small, 900, 80, 28, 84);

        auto *channel = new MChannelClass;
        place(channel, 600, 170, 100, 16);
        channel->SetChannel(second ? 16 : 0);
    }

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        g.fillRect(rect(), QColor::fromRgb(0x959595));
        g.fillRect(QRect(0, 290, width(), 40), QColor::fromRgb(0x202020));
    }
};

TEST(WidgetRender, EveryDrawnControlAtTwoScalesAndTwoStates)
{
    Libraries libraries;
    // The libraries, the bank contents and the grey backing are prepared before the first sheet
    // exists, as its controls may draw from them.
    CoreWiring::joinFloors(libraries);
    ProgramSession::current().fillBanks(0, 5);
    Graph_Module::MakeGrayBack();
    for (bool second : {false, true}) {
        Sheet sheet(second);
        sheet.show();
        const QString state = second ? QStringLiteral("b") : QStringLiteral("a");
        // grab uses the pixel ratio of the screen, so this picture is 980 x 330 pixels where that
        // ratio is 1.
        const QImage one = sheet.grab().toImage();
        ASSERT_TRUE(one.save(testOutputPath(QStringLiteral("widgets-1x-%1.png").arg(state))));

        // Holds 1960 x 660 pixels. With the ratio set to 2 the sheet still paints in its own
        // coordinates, so the controls draw finer detail instead of being enlarged afterwards.
        QImage two(sheet.size() * 2, QImage::Format_ARGB32_Premultiplied);
        two.setDevicePixelRatio(2);
        // A new QImage holds undefined pixels until it is filled.
        two.fill(Qt::black);
        sheet.render(&two);
        ASSERT_TRUE(two.save(testOutputPath(QStringLiteral("widgets-2x-%1.png").arg(state))));
    }
    CoreWiring::joinFloors(libraries);
}

} // namespace
