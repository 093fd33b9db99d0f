#include "app/Forms.h"
#include "UiTest.h"
#include "settings/ConfigSandbox.h"
#include "ui/Main.h"
#include "ui/Spl.h"

#include <gtest/gtest.h>

using namespace sweepora;

TEST(Forms, CreatedHiddenAndDestroyedWithTheMainWindowLast) {
    test::TestApp();
    test::ConfigSandbox box;
    box.File("cwd/config/ext.ini", "*.tmp;\r\n");
    test::MessageRecorder boxes;
    CreateForms();
    ASSERT_TRUE(General);
    ASSERT_TRUE(Splash);
    EXPECT_FALSE(General->isVisible());
    EXPECT_FALSE(Splash->isVisible());
    EXPECT_EQ(About, nullptr); // not plugged in on this branch
    EXPECT_EQ(SetFrm, nullptr);
    General->move(21, 22);
    DestroyForms();
    EXPECT_EQ(General, nullptr);
    EXPECT_EQ(Splash, nullptr);
    // The main window's end saved its bounds.
    EXPECT_EQ(box.Read("prog/config/config.ini").rfind("[WPos]\r\nx=21\r\ny=22\r\n", 0), 0u);
    EXPECT_TRUE(boxes.errors.empty());
}
