// Pictures with as many pixels as the screen shows per point: the About picture and the drive
// list's icons. ctest runs these once as they are and once at QT_SCALE_FACTOR=2.
#include "DialogTestSupport.h"
#include "platform/qt/ShellIcon.h"
#include "ui/qt/AboutBox.h"
#include "ui/qt/ImageList.h"
#include "ui/qt/Jpeg.h"
#include "ui/qt/ShellIcons.h"
#include "ui_AboutBox.h"

#include <QFile>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

using namespace sweepora;

namespace {

// 2 at a scale of 2 (or more), else 1: the pictures are drawn for one or two pixels per point.
qreal DrawnRatio() {
    return ScreenPixelRatio() > 1 ? 2 : 1;
}

TEST(SharpPictures, DoubleResolutionPathNamesTheTwiceDrawnPicture) {
    const struct {
        const char* path;
        const char* twice;
    } cases[] = {{":/dialogs/about.jpg", ":/dialogs/about@2x.jpg"},
                 {"/tmp/a.b/picture.jpeg", "/tmp/a.b/picture@2x.jpeg"},
                 {"/tmp/a.b/picture", "/tmp/a.b/picture@2x"},
                 {"/tmp/.jpg", "/tmp/.jpg@2x"}};
    for (const auto& c : cases)
        EXPECT_EQ(DoubleResolutionPath(c.path), QString(c.twice)) << c.path;
}

TEST(SharpPictures, TheAboutPictureIsDrawnForTheScreen) {
    AboutBox box;
    QFile twice(DoubleResolutionPath(AboutPicture));
    ASSERT_TRUE(twice.open(QIODevice::ReadOnly));
    EXPECT_EQ(DecodeJpeg(twice.readAll()).size(), QSize(180, 272));

    const QPixmap shown = box.Controls().Picture->pixmap();
    EXPECT_EQ(shown.devicePixelRatio(), DrawnRatio());
    EXPECT_EQ(shown.size(), QSize(90, 136) * DrawnRatio());
    EXPECT_EQ(box.Controls().Picture->size(), QSize(90, 136)); // the same place in points
}

TEST(SharpPictures, AMissingTwiceDrawnPictureFallsBackToTheOneGiven) {
    test::DialogSandbox box;
    QFile shipped(AboutPicture);
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    box.File("about.jpg", shipped.readAll().toStdString());
    AboutBox about(nullptr, QString::fromStdString(box.Path("about.jpg")));
    const QPixmap shown = about.Controls().Picture->pixmap();
    EXPECT_EQ(shown.size(), QSize(90, 136));
    EXPECT_EQ(about.Controls().Picture->size(), QSize(90, 136));
}

TEST(SharpPictures, TheShellsIconsHaveTheScreensPixels) {
    test::DialogSandbox box;
    box.File("a.tmp", "x");
    const QPixmap file = ShellIcon(box.Path("a.tmp"));
    ASSERT_FALSE(file.isNull());
    EXPECT_EQ(file.size(), QSize(32, 32) * ScreenPixelRatio());
    EXPECT_EQ(file.devicePixelRatio(), ScreenPixelRatio());

    // A drive row: the theme's icon, or without a theme our own picture, at the screen's pixels.
    for (const DriveType type : {DriveType::Fixed, DriveType::Removable}) {
        InstallDriveTable({test::TestDrive('T', box.Root(), type)});
        ImageList images(QSize(32, 32));
        QTreeWidgetItem row;
        AddShellIcon(box.Path(), &row, images);
        const QPixmap drive = ShellIcon(box.Path());
        const QPixmap picture =
            drive.isNull() ? RenderSvg(type == DriveType::Removable ? ":/icons/drive-removable.svg"
                                                                    : ":/icons/drive-fixed.svg",
                                       QSize(32, 32))
                           : drive;
        EXPECT_EQ(picture.size(), QSize(32, 32) * ScreenPixelRatio());
        const QImage shown = images.Image(RowImage(&row)).toImage();
        EXPECT_EQ(shown.size(), QSize(32, 32) * ScreenPixelRatio());
        EXPECT_EQ(shown, picture.toImage().convertToFormat(shown.format()));
    }
}

} // namespace
