// The scheduled clean's task of the Task Scheduler: made through a stand-in for schtasks.exe
// (support/timer_tool_standin.cpp) that records its arguments and the task's XML. Runs under
// Wine in the cross-build.
#include "platform/Files.h"
#include "platform/PathRules.h"
#include "platform/UserTimer.h"
#include "support/ScopedEnv.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

// Reads the whole file in binary mode, so the recorded UTF-16 bytes arrive unchanged; a file that
// is not there gives an empty string, since the failed stream makes the iterator range empty.
std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The task's XML as UTF-8 (the tool reads UTF-16 with its byte order mark).
std::string Utf8Of(const std::string& utf16) {
    std::string out;
    // Without the leading FF FE byte order mark the result is a marker text that none of the finds
    // below can match, so a failing expectation prints it.
    if (utf16.size() < 2 || utf16.compare(0, 2, "\xFF\xFE") != 0)
        return "<no UTF-16 mark>";
    // Steps two bytes at a time past the mark; the i + 1 bound drops a trailing odd byte.
    for (std::size_t i = 2; i + 1 < utf16.size(); i += 2) {
        // Low byte first, then the high byte shifted by 8: bytes E9 00 give the unit 0xE9.
        const unsigned c = static_cast<unsigned char>(utf16[i]) |
                           static_cast<unsigned>(static_cast<unsigned char>(utf16[i + 1])) << 8;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Each test gets its own folder under the temp folder, and the timer calls are sent to
// timer_tool_standin.exe, which records each call into record_ as SWEEPORA_STANDIN_RECORD tells
// it.
class TaskScheduler : public testing::Test {
protected:
    TaskScheduler() {
        fs::create_directories(folder_);
        // FolderOf keeps the test program's folder, so the tool must lie beside the test
        // executable.
        SetTimerToolProgram(FolderOf(GetModuleFileName()) + "timer_tool_standin.exe");
    }
    // Resets the tool to "" so later tests get the default, and removes the folder with an
    // error_code so that a failed removal cannot throw from the destructor.
    ~TaskScheduler() override {
        SetTimerToolProgram("");
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Removing the record after reading means each call sees only what ran since the previous one;
    // a call line reads like "[/Query][/TN][Sweepora Clean]" plus a newline.
    std::string Calls() {
        std::string calls = Contents(record_);
        fs::remove(record_);
        return calls;
    }

    // The steady clock's tick count makes the folder name differ from run to run.
    fs::path folder_ =
        fs::temp_directory_path() /
        ("sweepora-task-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::path record_ = folder_ / "calls";
    // Members start in declaration order, so folder_ and record_ already hold their values when
    // this reads record_.
    test::ScopedEnv recordEnv_{"SWEEPORA_STANDIN_RECORD", record_.string()};
};

TEST_F(TaskScheduler, SavingChangingAndTurningOff) {
    const TimerCommand command{"C:\\Program Files\\Sweepora\\sweepora-cli.exe",
                               {"--scheduled", "--config", "C:\\Users\\Ann & Bob\\\"q\" \\"}};
    // As the XML below shows, true with 2 gives a weekly task on Wednesday, and 7 and 30 give the
    // time 07:30.
    TimerResult result = InstallUserTimer({true, 2, 7, 30}, command);
    EXPECT_EQ(result.status, TimerStatus::Done) << result.detail;
    const std::string calls = Calls();
    EXPECT_TRUE(calls.starts_with("[/Create][/TN][Sweepora Clean][/XML]["));
    EXPECT_TRUE(calls.ends_with("][/F]\n")) << calls;
    // The XML is read from the record path plus ".xml", because the file passed with /XML is gone
    // after the call, as checked below.
    const std::string xml = Utf8Of(Contents(record_.string() + ".xml"));
    EXPECT_NE(xml.find("<StartBoundary>2024-01-03T07:30:00</StartBoundary>"), std::string::npos)
        << xml; // a Wednesday
    EXPECT_NE(xml.find("<ScheduleByWeek><WeeksInterval>1</WeeksInterval><DaysOfWeek><Wednesday/>"),
              std::string::npos)
        << xml;
    EXPECT_NE(xml.find("<StartWhenAvailable>true</StartWhenAvailable>"), std::string::npos);
    EXPECT_NE(xml.find("<Command>C:\\Program Files\\Sweepora\\sweepora-cli.exe</Command>"),
              std::string::npos)
        << xml;
    // Each argument as the program's command line reads it back, and XML-escaped.
    EXPECT_NE(xml.find("<Arguments>\"--scheduled\" \"--config\" \"C:\\Users\\Ann &amp; "
                       "Bob\\\\\\\"q\\\" \\\\\"</Arguments>"),
              std::string::npos)
        << xml;
    // The definition is the tool's to read only while it runs.
    const std::string xmlPath = calls.substr(calls.find("[/XML][") + 7);
    // The path starts 7 characters after "[/XML][" and runs up to the next ']'.
    EXPECT_FALSE(fs::exists(xmlPath.substr(0, xmlPath.find(']'))));

    EXPECT_TRUE(UserTimerInstalled());
    // Asking whether the task is installed is a /Query by the task's name.
    EXPECT_EQ(Calls(), "[/Query][/TN][Sweepora Clean]\n");

    // false with 0 gives a daily task, and 6 and 5 give 06:05.
    result = InstallUserTimer({false, 0, 6, 5}, command);
    EXPECT_EQ(result.status, TimerStatus::Done);
    EXPECT_NE(Utf8Of(Contents(record_.string() + ".xml"))
                  .find("<StartBoundary>2024-01-01T06:05:00</StartBoundary><Enabled>true</"
                        "Enabled><ScheduleByDay><DaysInterval>1</DaysInterval>"),
              std::string::npos);
    // Drops the record of this second install so that the removal's calls are checked alone.
    Calls();

    EXPECT_EQ(RemoveUserTimer().status, TimerStatus::Done);
    // Removal queries first and deletes only a task the query found.
    EXPECT_EQ(Calls(), "[/Query][/TN][Sweepora Clean]\n[/Delete][/TN][Sweepora Clean][/F]\n");
}

TEST_F(TaskScheduler, RefusalsAreReportedAndAMissingToolIsNoScheduler) {
    {
        // With this variable at "1" every tool call fails: install reports Failed, the failed
        // query reads as no task, so removal has nothing to do and reports Done.
        test::ScopedEnv refuse("SWEEPORA_STANDIN_EXIT", "1");
        EXPECT_EQ(InstallUserTimer({}, {"C:\\x.exe", {}}).status, TimerStatus::Failed);
        EXPECT_FALSE(UserTimerInstalled());
        EXPECT_EQ(RemoveUserTimer().status, TimerStatus::Done); // none there: nothing to remove
    }
    // A tool program that does not exist counts as NoScheduler, not as Failed.
    SetTimerToolProgram((folder_ / "none.exe").string());
    EXPECT_EQ(InstallUserTimer({}, {"C:\\x.exe", {}}).status, TimerStatus::NoScheduler);
}

} // namespace
