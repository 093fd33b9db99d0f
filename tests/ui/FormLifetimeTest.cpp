/*
 * Checks that CreateForms makes the main, about, progress and settings windows without showing
 * any, and that DestroyForms sets all four pointers back to null and writes the main window's
 * position into config.ini.
 */
#include "app/FormLifetime.h"
#include "UiTest.h"
#include "support/ProgramSandbox.h"
#include "ui/qt/AboutBox.h"
#include "ui/qt/MainWindow.h"
#include "ui/qt/ProgressWindow.h"
#include "ui/qt/SettingsDialog.h"

#include <gtest/gtest.h>

using namespace sweepora;

TEST(Forms, CreatedHiddenAndDestroyedWithTheMainWindowLast) {
    test::TestApp();
    test::ProgramSandbox box;
    box.File("prog/config/ext.ini", "*.tmp;\r\n");
    test::MessageRecorder boxes;
    CreateForms();
    ASSERT_TRUE(MainForm && AboutForm && ProgressForm && SettingsForm);
    for (QWidget* form :
         std::initializer_list<QWidget*>{MainForm, AboutForm, ProgressForm, SettingsForm})
        EXPECT_FALSE(form->isVisible());
    // This position is what the [WPos] section must then hold. rfind with position 0 matches only
    // at the very start, so the section has to open config.ini.
    MainForm->move(21, 22);
    DestroyForms();
    EXPECT_TRUE(!MainForm && !AboutForm && !ProgressForm && !SettingsForm);
    // The main window's end saved its bounds.
    EXPECT_EQ(box.Read("prog/config/config.ini").rfind("[WPos]\r\nx=21\r\ny=22\r\n", 0), 0u);
    EXPECT_TRUE(boxes.errors.empty());
}
