/*
 * Checks that CreateForms leaves General, About, Splash and SetFrm all created and hidden, and
 * that DestroyForms nulls the four and writes the moved position of General at the start of
 * config.ini.
 */
#include "app/Forms.h"
#include "UiTest.h"
#include "settings/ConfigSandbox.h"
#include "ui/Main.h"
#include "ui/Sett.h"
#include "ui/Spl.h"
#include "ui/abt.h"

#include <gtest/gtest.h>

using namespace sweepora;

TEST(Forms, CreatedHiddenAndDestroyedWithTheMainWindowLast) {
    test::TestApp();
    test::ConfigSandbox box;
    box.File("prog/config/ext.ini", "*.tmp;\r\n");
    test::MessageRecorder boxes;
    CreateForms();
    ASSERT_TRUE(General && About && Splash && SetFrm);
    for (QWidget* form : std::initializer_list<QWidget*>{General, About, Splash, SetFrm})
        EXPECT_FALSE(form->isVisible());
    // The coordinates 21 and 22 must come back as x=21 and y=22 in the [WPos] section that opens
    // the file.
    General->move(21, 22);
    DestroyForms();
    EXPECT_TRUE(!General && !About && !Splash && !SetFrm);
    // The main window's end saved its bounds.
    EXPECT_EQ(box.Read("prog/config/config.ini").rfind("[WPos]\r\nx=21\r\ny=22\r\n", 0), 0u);
    EXPECT_TRUE(boxes.errors.empty());
}
