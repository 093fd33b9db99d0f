/*
 * Widget tests for ImageList, Splitter and ProgressWindow, each of which first starts the shared
 * test QApplication. The Splitter fixture builds a 200x403 splitter with a fixed upper pane, a
 * stretching lower pane and an upper height of 150. Its tests check the snapping rules for a drag
 * and that a handle drag takes effect only on release.
 */
#include "UiTest.h"
#include "platform/Error.h"
#include "ui/qt/ImageList.h"
#include "ui/qt/ProgressWindow.h"
#include "ui/qt/Splitter.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace sweepora;

// A 64x64 transparent picture is scaled to 32x32 and drawn on the white background. A 16x16
// picture is refused with an Exception, which leaves one image. Indexes out of range, 1 and -1,
// give null results.
TEST(ImageList, AddsCopiesAndRefusesSmallerPictures) {
    test::TestApp();
    ImageList list(QSize(32, 32), Qt::white);
    QPixmap big(64, 64);
    big.fill(Qt::transparent);
    EXPECT_EQ(list.Add(big), 0);
    EXPECT_EQ(list.Image(0).size(), QSize(32, 32));
    EXPECT_EQ(list.Image(0).toImage().pixelColor(5, 5), QColor(Qt::white)); // drawn on white
    QPixmap small(16, 16);
    small.fill(Qt::red);
    try {
        list.Add(small);
        FAIL() << "a 16x16 picture was taken";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid image size");
    }
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Image(1).isNull());
    EXPECT_TRUE(list.Icon(-1).isNull());
    EXPECT_THROW(list.AddSvg(":/icons/no-such.svg"), Exception);
}

class SplitterTest : public testing::Test {
protected:
    SplitterTest() {
        test::TestApp();
        splitter.addWidget(upper = new QWidget);
        splitter.addWidget(lower = new QWidget);
        for (QWidget* w : {upper, lower})
            w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        // Stretch 0 above and 1 below sends any extra height to the lower pane, which is why the
        // upper pane stays at 150 when the splitter grows to 503.
        splitter.setStretchFactor(0, 0);
        splitter.setStretchFactor(1, 1);
        // This height is set before the splitter is shown or laid out; the first test checks that
        // it is applied once layout happens.
        splitter.SetUpperHeight(150);
        splitter.resize(200, 403); // 400 for the areas, 3 for the handle
        splitter.show();
        QApplication::processEvents();
    }
    Splitter splitter;
    QWidget* upper = nullptr;
    QWidget* lower = nullptr;
};

TEST_F(SplitterTest, AHeightSetBeforeLayoutIsAppliedAtTheFirstOne) {
    EXPECT_EQ(upper->height(), 150);
    EXPECT_EQ(lower->height(), 250);
    splitter.resize(200, 503); // the upper area keeps its height
    QApplication::processEvents();
    EXPECT_EQ(upper->height(), 150);
    EXPECT_EQ(splitter.handleWidth(), 3);
    EXPECT_FALSE(splitter.opaqueResize());
}

TEST_F(SplitterTest, DragRules) {
    // Pairs of drag position and resulting upper height within the 400 pixel area. A position of
    // 30 or less snaps to 0, while 31 stays. A position above 370 snaps to 370, which leaves the
    // lower pane at least 30. Positions outside the area clamp the same way.
    const std::pair<int, int> cases[] = {{31, 31},   {30, 0},    {5, 0},     {-20, 0},
                                         {200, 200}, {370, 370}, {371, 370}, {450, 370}};
    for (const auto& [pos, height] : cases)
        EXPECT_EQ(splitter.DraggedUpperHeight(pos), height) << pos;
    splitter.DropAt(20);
    EXPECT_EQ(upper->height(), 0);
    // 390 is in the bottom snap zone, so the upper pane takes 370 and the lower pane keeps 400 -
    // 370 = 30.
    splitter.DropAt(390);
    EXPECT_EQ(lower->height(), 30);
}

TEST_F(SplitterTest, ADragMovesOnlyALineUntilTheMouseIsReleased) {
    QWidget* handle = splitter.handle(1);
    ASSERT_TRUE(handle);

    // The press is at y=1 in the handle and the hand-built move goes 60 pixels up with the left
    // button held. The upper height changes only at release, from 150 to 90.
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 1));
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 1 - 60), handle->mapToGlobal(QPointF(10, -59)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    EXPECT_EQ(upper->height(), 150); // still where it was
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 1 - 60));
    EXPECT_EQ(upper->height(), 90);
    EXPECT_EQ(splitter.UpperHeight(), 90);

    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 1));
    // From 90, a drag of 65 gives 25, which falls in the snap zone at the top, so the upper pane
    // closes to 0.
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, QPoint(10, 1 - 65)); // to 25
    EXPECT_EQ(upper->height(), 0);
}

// A new progress window starts hidden, with no frame, stays on top, has a fixed size and a bold
// message label at a fixed place, and is set to centre over the main window.
TEST(ProgressWindowForm, ASmallBorderlessWindowOnTop) {
    test::TestApp();
    ProgressWindow splash;
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.size(), QSize(245, 112)); // room for the progress lines and Stop
    EXPECT_EQ(splash.Controls().MessageText->text(), "Processing - Please Wait...");
    EXPECT_EQ(splash.Controls().MessageText->geometry(), QRect(40, 24, 155, 13));
    EXPECT_TRUE(splash.Controls().MessageText->font().bold());
    EXPECT_TRUE(splash.CentreOverMainWindow);
}
