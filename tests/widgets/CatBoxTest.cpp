// The category box: what it draws from its host's answers, and which events
// a click, a hover or a drag raises.
#include <gtest/gtest.h>

#include "WidgetEvents.h"
#include "widgets/ui/CatBox_Class.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>

#include <vector>

namespace
{

// The events in the order the box raised them.
struct Recorder {
    QStringList seen;
    // The connections keep this recorder's address, so it must stay where it was built for as long
    // as the box can raise events.
    explicit Recorder(CatBox_Class &box)
    {
        QObject::connect(&box, &CatBox_Class::MouseDown_Name, [this] { seen << "Name"; });
        QObject::connect(&box, &CatBox_Class::MouseDown_NUM, [this] { seen << "NUM"; });
        QObject::connect(&box, &CatBox_Class::PopUp_Name,
                         [this](qint64 x, qint64) { seen << QStringLiteral("PopName %1").arg(x); });
        QObject::connect(&box, &CatBox_Class::PopUp_Num,
                         [this](qint64 x, qint64) { seen << QStringLiteral("PopNum %1").arg(x); });
        QObject::connect(&box, &CatBox_Class::MouseEnterCnt, [this] { seen << "Enter"; });
        QObject::connect(&box, &CatBox_Class::Notify,
                         [this](const QString &t) { seen << QStringLiteral("Notify[%1]").arg(t); });
    }
};

// True as soon as one pixel of r, edges included, has a gray level above 150. The 0x303030
// background has 48 and the blue highlight 93, so only light text passes. The rectangle must lie
// inside the image.
bool bright(const QImage &image, const QRect &r)
{
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) > 150)
                return true;
    return false;
}

} // namespace

TEST(CatBoxTest, ClicksAreSplitAtTheNameArea)
{
    // The name area ends at x 169. A press there raises the name event first and then the number
    // event; from 170 on only the number event comes. Right clicks follow the same split with the
    // popup events.
    const struct {
        int x;
        Qt::MouseButton button;
        QStringList expected;
    } cases[] = {
        {169, Qt::LeftButton, {"Name", "NUM"}},
        {170, Qt::LeftButton, {"NUM"}},
        {10, Qt::RightButton, {"PopName 10", "PopNum 10"}},
        {200, Qt::RightButton, {"PopNum 200"}},
    };
    for (const auto &c : cases) {
        CatBox_Class box(3);
        Recorder r(box);
        WidgetEvents::press(&box, QPointF(c.x, 10), c.button);
        EXPECT_EQ(r.seen, c.expected) << c.x;
    }
}

TEST(CatBoxTest, OnlyTheCurrentCategoryIsBlueAndTheCountSitsRight)
{
    qint64 current = 7;
    std::vector<std::unique_ptr<CatBox_Class>> boxes;
    for (int i : {0, 6, 7}) {
        auto box = std::make_unique<CatBox_Class>(i);
        // Captured by reference, so current must outlive the boxes; the answer is the same for all
        // three, and only Index tells them apart.
        box->getCurCat = [&current] { return current; };
        box->GetCaption = [] { return QStringLiteral("Pads"); };
        box->getNumOfItems = [] { return QStringLiteral("(12)"); };
        box->getBackColor = [] { return QColor(0x303030); };
        boxes.push_back(std::move(box));
    }
    for (auto &box : boxes) {
        box->DrawLab();
        const QImage &g = box->BackG;
        ASSERT_EQ(g.size(), QSize(210, 20));
        // Compares two booleans, so it demands blue for box 7 and also forbids it for 0 and 6. The
        // pixel lies in the name area, near the bottom edge.
        EXPECT_EQ(QColor(g.pixel(100, 18)) == QColor(0x0078D7), box->Index == 7) << box->Index;
        // The count area starts at 171 and keeps the host's background even in the current
        // category.
        EXPECT_EQ(QColor(g.pixel(171, 1)), QColor(0x303030));
        EXPECT_TRUE(bright(g, QRect(4, 2, 40, 16))) << "the caption";
        EXPECT_TRUE(bright(g, QRect(171, 2, 38, 16))) << "the count";
    }
    // A host without an answer: box 0 stands for the current category.
    CatBox_Class lone(0);
    lone.DrawLab();
    EXPECT_EQ(QColor(lone.BackG.pixel(100, 18)), QColor(0x0078D7));
}

TEST(CatBoxTest, HoverLightsTheNameAndDragsAreAnnounced)
{
    CatBox_Class box(2);
    Recorder r(box);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&box, &enter);
    EXPECT_EQ(box.textcolor, QColor(0xFFE9D2));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&box, &leave);
    EXPECT_EQ(box.textcolor, QColor(0xFFFFFF));

    QString dropped;
    // On a drop the host gets the text of the dragged data as the tag.
    box.DropObject = [&dropped](const QString &tag) { dropped = tag; };
    QMimeData data;
    data.setText("Lib Panel");
    QDragEnterEvent dragIn(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &dragIn);
    EXPECT_TRUE(dragIn.isAccepted());
    // The drag leaves and enters again before the move and the drop, the order in which Qt
    // delivers them to a widget.
    QDragLeaveEvent dragOut;
    QApplication::sendEvent(&box, &dragOut);
    QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &again);
    QDragMoveEvent move(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &drop);
    EXPECT_EQ(dropped, "Lib Panel");
    // The whole list is compared, so an extra notice or a changed order fails as well. Seven
    // events yield five entries: some of them are silent.
    EXPECT_EQ(r.seen, QStringList({"Enter", "Notify[]", "Notify[Drag to ]", "Notify[]", "Notify[Drag to ]"}));
    EXPECT_FALSE(box.PopUp(1, 1));
}
