/*
 * Tests the About box's fixed layout, its link labels and its key handling. The fixture swaps the
 * shell-open hook for a recorder, so link clicks are checked by the calls they produce, not by
 * launching anything. Other tests cover the JPEG decoder, the box's placement on its first and
 * later openings, and that a missing or broken picture leaves the box usable. Modal tests run
 * through WhileModal, whose second callback must close the box so the loop ends.
 */
#include "ui/qt/AboutBox.h"

#include "DialogTestSupport.h"
#include "ui/qt/Jpeg.h"
#include "ui/qt/ShellHelpers.h"
#include "ui_AboutBox.h"

#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace sweepora;
using namespace sweepora::test;

namespace {

// Reads the picture from the AboutPicture resource, and returns an empty array when it cannot be
// opened. Callers construct an AboutBox first so that the resource can be found.
QByteArray ShippedPicture() {
    QFile file(AboutPicture);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One recorded call to the replaced shell-open function, with its four arguments.
struct ShellCall {
    std::string file, parameters, folder;
    int show;
};

// The constructor body runs after box is built, so the recorder is in place before any click. The
// destructor installs an empty function so that later tests reach the real shell again.
class AboutBoxTest : public ::testing::Test {
protected:
    AboutBoxTest() {
        // Each call is stored in calls and answered with 42; the tests look only at the recorded
        // arguments.
        InstallShellOpen([this](const std::string& file, const std::string& parameters,
                                const std::string& folder, int show) {
            calls.push_back({file, parameters, folder, show});
            return 42;
        });
    }
    ~AboutBoxTest() override { InstallShellOpen({}); }

    // Reports a missing child under its object name as a test failure instead of failing silently.
    QLabel* Label(const char* name) const {
        auto* label = box.findChild<QLabel*>(name);
        EXPECT_NE(label, nullptr) << name;
        return label;
    }
    // Clicks the OK button, which hides the box and ends a surrounding WhileModal loop.
    void Close() { QTest::mouseClick(box.Controls().OkButton, Qt::LeftButton); }

    std::vector<ShellCall> calls;
    AboutBox box;
};

} // namespace

TEST(Jpeg, DecodesTheShippedPictureAndRejectsAnythingElse) {
    AboutBox box; // makes the resources available
    const QByteArray jpeg = ShippedPicture();
    ASSERT_FALSE(jpeg.isEmpty());
    const QImage picture = DecodeJpeg(jpeg);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(90, 136));
    // The card is drawn white on a blue gradient: a corner is bluish, the card's middle bright.
    const QColor corner = picture.pixelColor(1, 134), card = picture.pixelColor(45, 124);
    EXPECT_GT(corner.blue(), corner.red() + 40);
    EXPECT_GT(card.lightness(), 200);

    // Each entry must decode to a null QImage: no data, foreign bytes, a prefix too short to hold
    // the image, half the file, and a body with bytes overwritten.
    const struct {
        const char* what;
        QByteArray data;
    } broken[] = {
        {"empty", {}},
        {"not a JPEG", QByteArray("GIF89a this is not a picture")},
        {"header only", jpeg.left(200)},
        {"cut in the middle", jpeg.left(jpeg.size() / 2)},
        {"scrambled body",
         [&] {
             QByteArray d = jpeg;
             // Starting a third of the way in, every seventh byte is set to 0xFF, stopping two
             // bytes before the end.
             for (qsizetype i = d.size() / 3; i < d.size() - 2; i += 7)
                 d[i] = static_cast<char>(0xFF);
             return d;
         }()},
    };
    for (const auto& b : broken)
        EXPECT_TRUE(DecodeJpeg(b.data).isNull()) << b.what;
}

TEST_F(AboutBoxTest, IsABorderlessOnTopBoxWithTheDesignedControls) {
    EXPECT_EQ(box.size(), QSize(335, 182));
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_FALSE(box.testAttribute(Qt::WA_DeleteOnClose));

    QLabel* image = Label("Picture");
    EXPECT_EQ(image->parentWidget()->objectName(), "PictureFrame");
    EXPECT_EQ(image->geometry(), QRect(2, 2, 90, 136));
    EXPECT_EQ(image->toolTip(), "Quonel Software Home page");
    EXPECT_EQ(image->pixmap().size(), QSize(90, 136));
    // The 94 by 140 frame holds the 90 by 136 picture at (2, 2), leaving a 2-pixel border on every
    // side: 2 + 90 + 2 = 94.
    EXPECT_EQ(box.findChild<QWidget*>("PictureFrame")->geometry(), QRect(8, 8, 94, 140));
    EXPECT_EQ(box.findChild<QWidget*>("Frame")->geometry(), QRect(0, 0, 335, 182));

    const struct {
        const char* name;
        QPoint topLeft;
        const char* text;
    } labels[] = {
        {"MakerText", {136, 8}, "Quonel® Software in WWW"},
        {"HomePageCaption", {136, 40}, "Home page"},
        {"SupportCaption", {136, 72}, "Tech. support"},
        {"FeedbackCaption", {136, 104}, "Feedback"},
        {"CopyrightText", {8, 160}, nullptr},
    };
    for (const auto& l : labels) {
        QLabel* label = Label(l.name);
        EXPECT_EQ(label->pos(), l.topLeft) << l.name;
        if (l.text) {
            EXPECT_EQ(label->text(), QString::fromUtf8(l.text)) << l.name;
        }
        // Size equal to sizeHint shows the label is sized to fit its text.
        EXPECT_EQ(label->size(), label->sizeHint()) << l.name; // sized to its text
    }
    EXPECT_FALSE(Label("CopyrightText")->text().isEmpty());
    EXPECT_EQ(Label("CopyrightText")->cursor().shape(), Qt::ArrowCursor);

    const struct {
        const char* name;
        int top;
        const char* text;
    } links[] = {
        {"HomePageLink", 43, "www.qsw.example"},
        {"SupportLink", 72, "help@qsw.example"},
        {"FeedbackLink", 104, "ideas@qsw.example"},
    };
    for (const auto& l : links) {
        QLabel* link = Label(l.name);
        EXPECT_EQ(link->text(), l.text) << l.name;
        EXPECT_EQ(link->y(), l.top) << l.name;
        // Links of different widths still end at x = 318, so the layout aligns them on their right
        // edges.
        EXPECT_EQ(link->x() + link->width(), 318) << l.name; // right edges in line
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << l.name;
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << l.name;
    }
    auto* ok = box.findChild<QPushButton*>("OkButton");
    EXPECT_EQ(ok->geometry(), QRect(245, 148, 75, 25));
    EXPECT_EQ(ok->text(), "&Ok");
    EXPECT_TRUE(ok->isDefault());
}

// The first callback opens the box modally over a 750 by 550 rectangle. The second runs inside
// that modal loop, clicks the three links and the picture, records the state, then closes the box.
TEST_F(AboutBoxTest, LinksGoToTheShellAndTheBoxStaysOpenAndModal) {
    bool openAfterClicks = false, modalAfterClicks = false;
    WhileModal(
        [&] { box.ShowOver(QRect(0, 0, 750, 550)); },
        [&] {
            for (const char* name : {"HomePageLink", "SupportLink", "FeedbackLink", "Picture"})
                QTest::mouseClick(Label(name), Qt::LeftButton);
            openAfterClicks = box.isVisible();
            modalAfterClicks = QApplication::activeModalWidget() == &box;
            Close();
        });
    EXPECT_TRUE(openAfterClicks);
    EXPECT_TRUE(modalAfterClicks);
    EXPECT_FALSE(box.isVisible());
    ASSERT_EQ(calls.size(), 3u); // the picture does nothing on a click
    const char* expected[] = {"https://www.qsw.example/", "mailto:help@qsw.example",
                              "mailto:ideas@qsw.example"};
    // Every link passes empty parameters and folder and the show value 5.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].file, expected[i]);
        EXPECT_EQ(calls[i].parameters, "");
        EXPECT_EQ(calls[i].folder, "");
        EXPECT_EQ(calls[i].show, 5);
    }
    // The shown texts are the addresses handed over.
    EXPECT_EQ("mailto:" + Label("SupportLink")->text().toStdString(), expected[1]);
    EXPECT_EQ("mailto:" + Label("FeedbackLink")->text().toStdString(), expected[2]);
    // The home page label's text needs only to appear inside the address handed over, not to equal
    // it.
    EXPECT_NE(std::string(expected[0]).find(Label("HomePageLink")->text().toStdString()),
              std::string::npos);
}

// While the replacement is installed, ShellOpen returns its value of 33. Once it is cleared, the
// call goes to the real shell, and seen must not grow. The sandbox never creates a.txt, so the
// replacement is reached even for a file that does not exist.
TEST(ShellOpen, WithoutAReplacementGoesToTheRealShell) {
    Sandbox sandbox;
    std::vector<std::string> seen;
    InstallShellOpen([&](const std::string& file, const std::string&, const std::string&, int) {
        seen.push_back(file);
        return 33;
    });
    EXPECT_EQ(ShellOpen(sandbox.Path("a.txt"), "", "", 5), 33);
    InstallShellOpen({});
    // A file that is not there: the real shell answers "not found" and opens nothing.
    EXPECT_EQ(ShellOpen(sandbox.Path("missing.txt"), "", "", 5), 2);
    EXPECT_EQ(seen, std::vector<std::string>{sandbox.Path("a.txt")});
}

// The press is on the link but the release lands at (-5, -5), outside it, and a right-button click
// follows. Neither counts as a click that opens a link.
TEST_F(AboutBoxTest, APressThatLeavesTheLinkBeforeReleaseOpensNothing) {
    QLabel* link = Label("SupportLink");
    QTest::mousePress(link, Qt::LeftButton);
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-5, -5));
    QTest::mouseClick(link, Qt::RightButton);
    EXPECT_TRUE(calls.empty());
}

// The highlight colour must differ from the links' blue; otherwise the check could not tell hover
// from rest.
TEST_F(AboutBoxTest, LinkLabelsTakeTheHighlightColourUnderThePointerAndTurnBlueAgain) {
    const QColor highlight = box.palette().color(QPalette::Highlight);
    ASSERT_NE(highlight, QColor(0, 0, 255));
    for (const char* name : {"SupportLink", "HomePageLink", "FeedbackLink"}) {
        QLabel* link = Label(name);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(link, &enter);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), highlight) << name;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255)) << name;
    }
}

// Escape must leave the box open, while Return triggers the default OK button and closes it.
TEST_F(AboutBoxTest, EnterClosesItThroughTheOkButtonAndEscDoesNot) {
    bool openAfterEsc = false;
    WhileModal([&] { box.ShowOver(QRect(0, 0, 750, 550)); },
               [&] {
                   QTest::keyClick(&box, Qt::Key_Escape);
                   openAfterEsc = box.isVisible();
                   QTest::keyClick(&box, Qt::Key_Return);
               });
    EXPECT_TRUE(openAfterEsc);
    EXPECT_FALSE(box.isVisible());
}

// The first opening centres the box on the main window: (100 + 208, 80 + 184) = (308, 264). The
// second uses the window's centre minus (170, 105): (100 + 375 - 170, 80 + 275 - 105) = (305,
// 250). The third reads frameGeometry after the move.
TEST_F(AboutBoxTest, FirstOpeningIsCentredLaterOnesFollowTheFixedOffsets) {
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 751, 551);
    std::vector<QPoint> seen;
    for (int i = 0; i < 3; ++i) {
        // Moving the window before the third opening shows that later placements follow the
        // window, not the first position.
        if (i == 2)
            mainWindow.move(300, 200);
        WhileModal([&] { box.ShowOver(&mainWindow); },
                   [&] {
                       seen.push_back(box.pos());
                       Close();
                   });
    }
    const QRect m = mainWindow.frameGeometry();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], QPoint(100 + (751 - 335) / 2, 80 + (551 - 182) / 2));
    EXPECT_EQ(seen[1], QPoint(100 + 751 / 2 - 170, 80 + 551 / 2 - 105));
    EXPECT_EQ(seen[2], QPoint(m.x() + m.width() / 2 - 170, m.y() + m.height() / 2 - 105));
}

// Centring clamps at zero: for a 200 by 100 window, (200 - 335) / 2 is negative and becomes 0. For
// the third case, x is -300 + 33 clamped to 0, and y is -50 + 59 = 9. The later rule is not
// clamped, so 100 - 170 gives -70.
TEST(AboutBoxPlacement, CentringNeverGoesBelowZeroButTheLaterRuleMay) {
    const struct {
        QRect main;
        QPoint first, later;
    } cases[] = {
        {{10, 10, 750, 550}, {10 + 207, 10 + 184}, {10 + 375 - 170, 10 + 275 - 105}},
        {{0, 0, 200, 100}, {0, 0}, {100 - 170, 50 - 105}},
        {{-300, -50, 401, 301}, {0, 9}, {-300 + 200 - 170, -50 + 150 - 105}},
    };
    for (const auto& c : cases) {
        AboutBox fresh;
        EXPECT_EQ(fresh.Placement(c.main), c.first) << c.main.x();
        // Placement depends on whether the box has been shown before; accept ends the first
        // opening, so the next Placement call uses the later rule.
        WhileModal([&] { fresh.ShowOver(c.main); }, [&] { fresh.accept(); });
        EXPECT_EQ(fresh.Placement(c.main), c.later) << c.main.x();
    }
}

// For each broken picture, the label's pixmap is null, yet the box still opens, its feedback link
// still reaches the shell hook, and OK still closes it.
TEST(AboutBoxPicture, AMissingOrCorruptPictureLeavesTheBoxUsable) {
    Sandbox sandbox;
    // The first 300 bytes of the picture make a file whose data stops early.
    sandbox.File("cut.jpg", ShippedPicture().left(300).toStdString());
    sandbox.File("text.jpg", "no picture here");
    std::vector<std::string> opened;
    InstallShellOpen([&](const std::string& file, const std::string&, const std::string&, int) {
        opened.push_back(file);
        return 42;
    });
    for (const char* name : {"missing.jpg", "cut.jpg", "text.jpg"}) {
        AboutBox box(nullptr, QString::fromStdString(sandbox.Native(name).string()));
        auto* image = box.findChild<QLabel*>("Picture");
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(image->pixmap().isNull()) << name;
        bool shown = false;
        WhileModal([&] { box.ShowOver(QRect(0, 0, 750, 550)); },
                   [&] {
                       shown = box.isVisible();
                       QTest::mouseClick(box.findChild<QLabel*>("FeedbackLink"), Qt::LeftButton);
                       QTest::mouseClick(box.Controls().OkButton, Qt::LeftButton);
                   });
        EXPECT_TRUE(shown) << name;
        EXPECT_FALSE(box.isVisible()) << name;
    }
    InstallShellOpen({});
    // One feedback click per box gives exactly three identical recorded files.
    EXPECT_EQ(opened, std::vector<std::string>(3, "mailto:ideas@qsw.example"));
}
