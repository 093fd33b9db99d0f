// Moves to another file system: the copies of a batch are on the disk before any source goes,
// one flush per file system for the batch; within one file system nothing is flushed; a pass
// cut off between its copies and its removals is settled at the next pass.
#include "disposal/DisposeTickedFiles.h"
#include "disposal/FileOperations.h"
#include "disposal/JournalSandbox.h"
#include "disposal/MoveBatch.h"
#include "disposal/Restore.h"
#include "disposal/SettlePasses.h"
#include "platform/Files.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace sweepora;
namespace fs = std::filesystem;
using test::JournalSandbox;

namespace {

// Every flush and removal in order, with what the sources looked like at each file-system flush.
struct FlushRecorder : FileIoHook {
    std::vector<std::string> events; // "flush" (one file), "syncfs", "remove"
    std::vector<std::string> sources;
    int sourcesLeftAtSyncfs = -1;
    int failSyncfs = 0; // an error code for every file-system flush
    FlushRecorder() { SetFileIoHook(this); }
    ~FlushRecorder() override { SetFileIoHook(nullptr); }
    int BeforeFlush() override {
        events.push_back("flush");
        return 0;
    }
    int BeforeFlushFileSystem() override {
        events.push_back("syncfs");
        sourcesLeftAtSyncfs = 0;
        for (const std::string& source : sources)
            sourcesLeftAtSyncfs += fs::exists(source) ? 1 : 0;
        return failSyncfs;
    }
    int BeforeRemove() override {
        events.push_back("remove");
        return 0;
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events)
            n += e == event ? 1 : 0;
        return n;
    }
};

// A sandbox with a holding folder on a second file system; skips where there is none.
struct OtherVolume {
    JournalSandbox s;
    fs::path other = s.box.AddOtherVolume('O');
    std::string holding = other.empty() ? "" : WithFinalSeparator(other.string());
};

std::vector<std::string> MakeFiles(JournalSandbox& s, int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        const std::string name = "src/f" + std::to_string(i) + ".tmp";
        s.box.File(name, std::string(100 + static_cast<std::size_t>(i), 'a'));
        paths.push_back(s.box.Path(name));
    }
    return paths;
}

} // namespace

// The journal is flushed by its own writer; what is counted here is what the moves add.
TEST(CrossVolumeMove, ABatchOfCopiesIsFlushedOnceBeforeAnySourceGoes) {
    OtherVolume v;
    if (v.other.empty())
        GTEST_SKIP() << "no second file system for a sandbox";
    const std::vector<std::string> paths = MakeFiles(v.s, 50);
    FlushRecorder recorder;
    recorder.sources = paths;
    test::TickedRows rows(paths);
    const DisposeResult result = DisposeTickedFiles(rows, test::MoveMethod, v.holding);
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_EQ(rows.RowCount(), 0);
    EXPECT_EQ(recorder.Count("syncfs"), FileSystemFlush::CoversFiles() ? 1 : 0);
    EXPECT_EQ(recorder.Count("flush"), FileSystemFlush::CoversFiles() ? 0 : 50);
    EXPECT_EQ(recorder.sourcesLeftAtSyncfs, 50) << "a source went before its copy was flushed";
    EXPECT_EQ(recorder.Count("remove"), 50);
    EXPECT_EQ(recorder.events.front(), FileSystemFlush::CoversFiles() ? "syncfs" : "flush");
    for (int i = 0; i < 50; ++i) {
        const fs::path held =
            v.other / FlatPathName(v.s.box.Path("src/")) / ("f" + std::to_string(i) + ".tmp");
        EXPECT_EQ(test::FileContents(held), std::string(100 + static_cast<std::size_t>(i), 'a'));
        EXPECT_FALSE(fs::exists(paths[static_cast<std::size_t>(i)]));
    }
}

TEST(CrossVolumeMove, WithinOneFileSystemNothingIsFlushed) {
    JournalSandbox s;
    s.box.Folder("held");
    const std::vector<std::string> paths = MakeFiles(s, 20);
    FlushRecorder recorder;
    test::TickedRows rows(paths);
    const DisposeResult result = DisposeTickedFiles(rows, test::MoveMethod, s.Holding());
    EXPECT_EQ(result.notDisposed, 0);
    EXPECT_EQ(recorder.Count("syncfs"), 0);
    EXPECT_EQ(recorder.Count("flush"), 0);
    EXPECT_EQ(recorder.Count("remove"), 0); // renames: nothing is removed
}

TEST(CrossVolumeMove, ManyFilesAreFlushedInBatches) {
    OtherVolume v;
    if (v.other.empty())
        GTEST_SKIP() << "no second file system for a sandbox";
    const std::vector<std::string> paths = MakeFiles(v.s, 7);
    FlushRecorder recorder;
    MoveBatch batch(3);
    FolderHandle folder;
    ASSERT_TRUE(folder.Open(v.holding));
    int moved = 0, completed = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ASSERT_EQ(
            batch.Move(i, paths[i], FileKind::RegularFile, folder, NameOf(paths[i]), v.holding),
            MoveBatch::Step::Waiting);
        if (batch.Full()) {
            ++completed;
            for (const MoveBatch::Outcome& done : batch.Complete())
                moved += done.moved ? 1 : 0;
        }
    }
    for (const MoveBatch::Outcome& done : batch.Complete())
        moved += done.moved ? 1 : 0;
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(moved, 7);
    EXPECT_EQ(recorder.Count("syncfs"), FileSystemFlush::CoversFiles() ? 3 : 0); // 3 + 3 + 1
}

// A flush that fails leaves every source where it was and takes the copies back.
TEST(CrossVolumeMove, AFailedFlushKeepsEverySourceAndTakesTheCopiesBack) {
    OtherVolume v;
    if (v.other.empty())
        GTEST_SKIP() << "no second file system for a sandbox";
    if (!FileSystemFlush::CoversFiles())
        GTEST_SKIP() << "each copy is flushed by itself here";
    const std::vector<std::string> paths = MakeFiles(v.s, 5);
    FlushRecorder recorder;
    recorder.failSyncfs = EIO;
    test::TickedRows rows(paths);
    const DisposeJournal journal{v.s.Journal(), {}};
    const DisposeResult result =
        DisposeTickedFiles(rows, test::MoveMethod, v.holding, {}, &journal);
    EXPECT_EQ(result.notDisposed, 5);
    EXPECT_EQ(rows.RowCount(), 5);
    EXPECT_EQ(recorder.Count("remove"), 5); // the five copies, never a source
    for (const std::string& path : paths)
        EXPECT_TRUE(fs::exists(path));
    EXPECT_TRUE(fs::is_empty(v.other / FlatPathName(v.s.box.Path("src/"))));
    const JournalPass pass = ReadJournalFile(result.journalFile);
    ASSERT_TRUE(pass.readable) << pass.problem;
    for (const JournalFile& file : pass.files)
        EXPECT_EQ(file.outcome, JournalOutcome::Kept);
    EXPECT_FALSE(fs::exists(result.journalFile + std::string(JournalCopiesSuffix)));
}

// A source changed after its copy was made is no longer the file copied: it stays, the copy
// goes.
TEST(CrossVolumeMove, ASourceChangedWhileItsCopyWaitsStays) {
    OtherVolume v;
    if (v.other.empty())
        GTEST_SKIP() << "no second file system for a sandbox";
    const std::vector<std::string> paths = MakeFiles(v.s, 2);
    MoveBatch batch;
    FolderHandle folder;
    ASSERT_TRUE(folder.Open(v.holding));
    for (std::size_t i = 0; i < 2; ++i)
        ASSERT_EQ(
            batch.Move(i, paths[i], FileKind::RegularFile, folder, NameOf(paths[i]), v.holding),
            MoveBatch::Step::Waiting);
    v.s.box.File("src/f1.tmp", "written since");
    const std::vector<MoveBatch::Outcome> done = batch.Complete();
    ASSERT_EQ(done.size(), 2u);
    EXPECT_TRUE(done[0].moved);
    EXPECT_FALSE(done[1].moved);
    EXPECT_EQ(test::FileContents(paths[1]), "written since");
    EXPECT_FALSE(fs::exists(v.other / "f1.tmp"));
    EXPECT_TRUE(fs::exists(v.other / "f0.tmp"));
}

// What a broken pass's noted copy becomes at the next pass, by what the disk shows: the move is
// finished when the copy is whole, undone when only the source is, and nothing is touched when
// neither is.
TEST(SettleBrokenPasses, EachNotedCopyIsFinishedOrUndoneNeverLost) {
    struct Case {
        const char* name;
        bool sourceThere;
        const char* copy; // "whole", "short", "none"
        JournalOutcome outcome;
        bool sourceAfter;
        bool copyAfter;
        FileState state;
    };
    const std::vector<Case> cases = {
        {"both whole", true, "whole", JournalOutcome::Moved, false, true, FileState::Held},
        {"only the copy", false, "whole", JournalOutcome::Moved, false, true, FileState::Held},
        {"only the source", true, "none", JournalOutcome::Kept, true, false, FileState::InPlace},
        {"a copy cut short", true, "short", JournalOutcome::Kept, true, false, FileState::InPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JournalSandbox s;
        s.box.File("src/a.tmp", "the file's bytes");
        const std::string source = s.box.Path("src/a.tmp");
        const FileStamp stamp = GetFileStamp(source);
        s.box.Folder("held/box");
        const std::string copy = s.box.Path("held/box/a.tmp");
        if (std::string(c.copy) != "none") {
            FolderHandle folder;
            ASSERT_TRUE(folder.Open(s.box.Path("held/box/")));
            ASSERT_EQ(CopyFileInto(source, folder, "a.tmp", copy, false), CopyOutcome::Done);
            if (std::string(c.copy) == "short")
                fs::resize_file(s.NativeOf(copy), 3);
        }
        std::string journalPath;
        {
            JournalWriter writer; // dropped without its end: a pass cut off
            JournalFile file;
            file.original = source;
            file.size = stamp.size;
            file.modified = stamp.modified;
            file.plannedFolder = s.box.Path("held/box/");
            ASSERT_TRUE(writer.Begin(s.Journal(), JournalMethod::Move, 1, {file}));
            ASSERT_TRUE(writer.Copied({{0, copy}}));
            journalPath = writer.Path();
        }
        if (!c.sourceThere) {
            ASSERT_TRUE(fs::remove(s.NativeOf(source)));
        }
        const SettleSummary summary = SettleBrokenPasses(s.Journal());
        EXPECT_EQ(summary.passes, 1);
        JournalPass pass = ReadJournalFile(journalPath);
        ASSERT_TRUE(pass.readable) << pass.problem;
        EXPECT_EQ(pass.files.at(0).outcome, c.outcome);
        EXPECT_EQ(fs::exists(s.NativeOf(source)), c.sourceAfter);
        EXPECT_EQ(fs::exists(s.NativeOf(copy)), c.copyAfter);
        EXPECT_EQ(LocateFile(pass, pass.files[0]).state, c.state);
        EXPECT_FALSE(fs::exists(s.NativeOf(journalPath + std::string(JournalCopiesSuffix))));
        EXPECT_EQ(SettleBrokenPasses(s.Journal()).passes, 0); // settled once
        if (c.state == FileState::Held) {
            EXPECT_EQ(RestorePass(pass).restored, 1);
            EXPECT_EQ(test::FileContents(s.NativeOf(source)), "the file's bytes");
        }
    }
}

#ifndef _WIN32
// Killed between the flush of its copies and the removal of their sources: the files are whole
// in both places; the next pass finishes the moves, and Restore brings every file back.
TEST(SettleBrokenPasses, APassKilledAmongItsRemovalsIsFinishedByTheNextPass) {
    OtherVolume v;
    if (v.other.empty())
        GTEST_SKIP() << "no second file system for a sandbox";
    const std::vector<std::string> paths = MakeFiles(v.s, 6);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        struct DieAtThirdRemoval : FileIoHook {
            int n = 0;
            int BeforeRemove() override {
                if (++n == 3)
                    ::_exit(0);
                return 0;
            }
        } hook;
        SetFileIoHook(&hook);
        test::TickedRows rows(paths);
        const DisposeJournal journal{v.s.Journal(), {}};
        DisposeTickedFiles(rows, test::MoveMethod, v.holding, {}, &journal);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<JournalPass> passes = ReadJournal(v.s.Journal());
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_FALSE(passes[0].finished);
    ASSERT_TRUE(fs::exists(passes[0].path + std::string(JournalCopiesSuffix)));
    // Before it is settled, each file reads where it is: two moved, four still in place.
    const std::vector<FileWhere> before = LocateFiles(passes[0]);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i].state, i < 2 ? FileState::Held : FileState::InPlace) << i;

    v.s.box.File("next/b.tmp", "b");
    test::TickedRows next({v.s.box.Path("next/b.tmp")});
    const DisposeJournal journal{v.s.Journal(), {}};
    DisposeTickedFiles(next, test::MoveMethod, v.holding, {}, &journal);
    JournalPass settled = ReadJournalFile(passes[0].path);
    for (const JournalFile& file : settled.files)
        EXPECT_EQ(file.outcome, JournalOutcome::Moved);
    for (const std::string& path : paths)
        EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(passes[0].path + std::string(JournalCopiesSuffix)));
    const RestoreSummary summary = RestorePass(settled);
    EXPECT_EQ(summary.restored, 6) << RestoreSummaryText(summary);
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(test::FileContents(paths[i]), std::string(100 + i, 'a'));
}

// Restore from another file system brings a pass back with one flush for all of it.
TEST(CrossVolumeMove, RestoreFromAnotherFileSystemFlushesOnceBeforeTheHeldCopiesGo) {
    OtherVolume v;
    if (v.other.empty())
        GTEST_SKIP() << "no second file system for a sandbox";
    const std::vector<std::string> paths = MakeFiles(v.s, 30);
    std::vector<std::string> relatives;
    for (int i = 0; i < 30; ++i)
        relatives.push_back("src/f" + std::to_string(i) + ".tmp");
    JournalPass pass = v.s.Dispose(relatives, test::MoveMethod, v.holding);
    FlushRecorder recorder;
    for (const JournalFile& file : pass.files)
        recorder.sources.push_back(file.destination);
    const RestoreSummary summary = RestorePass(pass);
    EXPECT_EQ(summary.restored, 30);
    EXPECT_EQ(recorder.Count("syncfs"), 1);
    EXPECT_EQ(recorder.sourcesLeftAtSyncfs, 30);
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(test::FileContents(paths[i]), std::string(100 + i, 'a'));
}
#endif
