// A pass broken off while it moved files to another file system is settled when a window starts.
#include "disposal/FileOperations.h"
#include "disposal/Journal.h"
#include "disposal/JournalSandbox.h"
#include "disposal/PassLock.h"
#include "platform/Files.h"
#include "session/UnattendedReport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace sweepora {
namespace {

namespace fs = std::filesystem;
using test::JournalSandbox;

// A Move pass that copied a.tmp into the holding folder, noted the copy and was cut off before
// its source went. Returns the journal file's path.
std::string BrokenPass(JournalSandbox& s) {
    s.box.File("src/a.tmp", "the file's bytes");
    const std::string source = s.box.Path("src/a.tmp");
    const FileStamp stamp = GetFileStamp(source);
    s.box.Folder("held/box");
    const std::string copy = s.box.Path("held/box/a.tmp");
    FolderHandle folder;
    EXPECT_TRUE(folder.Open(s.box.Path("held/box/")));
    EXPECT_EQ(CopyFileInto(source, folder, "a.tmp", copy, false), CopyOutcome::Done);
    JournalWriter writer; // dropped without its end
    JournalFile file;
    file.original = source;
    file.size = stamp.size;
    file.modified = stamp.modified;
    file.plannedFolder = s.box.Path("held/box/");
    EXPECT_TRUE(writer.Begin(s.Journal(), JournalMethod::Move, 1, {file}));
    EXPECT_TRUE(writer.Copied({{0, copy}}));
    return writer.Path();
}

TEST(SettleAtStart, ABrokenPassIsFinishedUnlessAnotherPassHoldsTheLock) {
    for (const bool otherPassRuns : {false, true}) {
        SCOPED_TRACE(otherPassRuns ? "another pass runs" : "no other pass");
        JournalSandbox s;
        const std::string journal = BrokenPass(s);
        FileLock other;
        if (otherPassRuns) {
            ASSERT_EQ(TakePassLock(other, s.Journal()), FileLock::Result::Taken);
        }
        const SettleSummary summary = SettleBrokenPassesAtStart(s.Journal());
        EXPECT_EQ(summary.passes, otherPassRuns ? 0 : 1);
        EXPECT_EQ(summary.finished, otherPassRuns ? 0 : 1);
        // Never neither: the copy stays; the source goes only once the move is finished.
        EXPECT_TRUE(fs::exists(s.NativeOf(s.box.Path("held/box/a.tmp"))));
        EXPECT_EQ(fs::exists(s.NativeOf(s.box.Path("src/a.tmp"))), otherPassRuns);
        EXPECT_EQ(fs::exists(s.NativeOf(journal + std::string(JournalCopiesSuffix))),
                  otherPassRuns);
    }
}

TEST(SettleAtStart, NoJournalFolderIsMadeForIt) {
    JournalSandbox s;
    ASSERT_FALSE(fs::exists(s.JournalNative()));
    EXPECT_EQ(SettleBrokenPassesAtStart(s.Journal()).passes, 0);
    EXPECT_FALSE(fs::exists(s.JournalNative()));
}

} // namespace
} // namespace sweepora
