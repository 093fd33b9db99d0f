/*
 * Checks how error texts are finished for a message box, and that a thrown error makes a handler
 * return false while a handler that throws nothing returns true.
 */
#include "ui/qt/Messages.h"
#include "UiTest.h"
#include "platform/Error.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using namespace sweepora;

namespace {
// Only the texts matter here; they name paths as each system does.
#ifdef _WIN32
const std::string ConfigIni = "C:\\x\\config.ini";
const std::string ExtIni = "C:\\config\\ext.ini";
#else
const std::string ConfigIni = "/home/ann/.config/sweepora/config.ini";
const std::string ExtIni = "/home/ann/.config/sweepora/ext.ini";
#endif
} // namespace

// The expectations show a period added after a letter or '/', but not after ')', '.' or '-', nor
// to an empty text.
TEST(Messages, ErrorBoxAppendsAPeriodAfterCharactersAboveIt) {
    EXPECT_EQ(ErrorBoxText("Unable to write to " + ConfigIni),
              "Unable to write to " + ConfigIni + ".");
    EXPECT_EQ(ErrorBoxText("'[' is an invalid mask at (2)"), "'[' is an invalid mask at (2)");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("dash-"), "dash-");
    EXPECT_EQ(ErrorBoxText("slash/"), "slash/.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

TEST(Messages, HandlersShowOrSwallowTheirErrors) {
    test::MessageRecorder recorder;
    bool after = false;
    // The throw leaves the lambda at once, so after stays false; RunHandler returns false and
    // shows the text with a period appended.
    EXPECT_FALSE(RunHandler([&] {
        throw Exception("Cannot open file \"" + ExtIni + "\". No such file or directory");
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(RunHandler([] {}));
    // RunSilently also returns false but records nothing, so the recorder holds only the first
    // error.
    EXPECT_FALSE(RunSilently([] { throw std::runtime_error("quiet"); }));
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0],
              "Cannot open file \"" + ExtIni + "\". No such file or directory.");
}
