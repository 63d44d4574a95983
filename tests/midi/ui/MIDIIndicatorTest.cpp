/*
 * Grabs the indicator widget as an image and reads one pixel per lamp, so triggers are judged by
 * what is painted, then waits for the IN lamp to time out.
 */
#include "midi/ui/MIDIIndicator.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTest>

namespace
{
// Colour at the centre of a lamp (lamps at x 0, 16, 32; 7 x 7 at y 2).
QColor lampColour(MIDIIndicator &m, int left)
{
    const QImage img = m.grab().toImage();
    // The centre is 3 pixels in from each edge, so y is 2 + 3 = 5.
    return img.pixelColor(left + 3, 5);
}
} // namespace

TEST(MIDIIndicator, EachTriggerLightsItsOwnLampInItsColour)
{
    MIDIIndicator m;
    m.resize(59, 12);
    EXPECT_EQ(lampColour(m, 0), MIDIIndicator::unlitColour());
    EXPECT_EQ(lampColour(m, 16), MIDIIndicator::unlitColour());
    EXPECT_EQ(lampColour(m, 32), MIDIIndicator::unlitColour());

    m.Trigger_OUT();
    EXPECT_EQ(lampColour(m, 32), MIDIIndicator::litOutColour());
    EXPECT_EQ(lampColour(m, 0), MIDIIndicator::unlitColour());
    m.Trigger_KBD();
    EXPECT_EQ(lampColour(m, 16), MIDIIndicator::litInColour());
    m.Trigger_IN();
    EXPECT_EQ(lampColour(m, 0), MIDIIndicator::litInColour());

    EXPECT_TRUE(m.Timer_IN().isActive());
    EXPECT_EQ(m.Timer_IN().interval(), 500);
    // With its timer stopped the OUT lamp cannot expire during the wait, so M_OUT must still be
    // set afterwards.
    m.Timer_OUT().stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m.M_IN; }, 3000));
    EXPECT_EQ(lampColour(m, 0), MIDIIndicator::unlitColour());
    EXPECT_TRUE(m.M_OUT);
}
