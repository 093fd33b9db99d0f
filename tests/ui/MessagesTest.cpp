#include "ui/Messages.h"
#include "UiTest.h"
#include "platform/Error.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace sweepora;

TEST(Messages, ErrorBoxAppendsAPeriodAfterCharactersAboveIt) {
    EXPECT_EQ(ErrorBoxText("Unable to write to C:\\x\\config.ini"),
              "Unable to write to C:\\x\\config.ini.");
    EXPECT_EQ(ErrorBoxText("'[' is an invalid mask at (2)"), "'[' is an invalid mask at (2)");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
    EXPECT_EQ(ErrorBoxText("dash-"), "dash-");
    EXPECT_EQ(ErrorBoxText("slash/"), "slash/.");
    EXPECT_EQ(ErrorBoxText(""), "");
}

TEST(Messages, HandlersShowOrSwallowTheirErrors) {
    test::MessageRecorder recorder;
    bool after = false;
    EXPECT_FALSE(RunHandler([&] {
        throw Exception("Cannot open file \"C:\\config\\ext.ini\". No such file or directory");
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(RunHandler([] {}));
    EXPECT_FALSE(RunSilently([] { throw std::runtime_error("quiet"); }));
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0],
              "Cannot open file \"C:\\config\\ext.ini\". No such file or directory.");
}
