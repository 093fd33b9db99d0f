/*
 * Tests that a disposal pass recorded in a journal can be located, restored, emptied and
 * forgotten. Each test builds files in a JournalSandbox and disposes of them by moving, deleting
 * or trashing. It then reads the pass back and checks three things: the per-file states from
 * LocateFile and LocateFiles, the counts in RestoreSummary, and what the disk holds afterwards.
 * Restored passes are read again from their journal file, which proves the new marks were written
 * to disk. On POSIX, some tests fork a child that exits partway through a pass, leaving records
 * without outcomes; on Windows, a sandbox recycle shell supplies the bin.
 */
#include "disposal/Restore.h"
#include "disposal/JournalSandbox.h"
#include "platform/Files.h"
#ifndef _WIN32
#include "platform/posix/TrashSystem.h"
#else
#include "platform/win32/RecycleBin.h"
#include "support/SandboxRecycleBin.h"
#endif

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace sweepora;
namespace fs = std::filesystem;
using test::JournalSandbox;

namespace {

// Each file's state, looked at one by one; looking at them all together must agree.
std::vector<FileState> States(const JournalPass& pass) {
    std::vector<FileState> states;
    // The whole-pass lookup must give one entry per journal file in the same order, so index i
    // pairs with pass.files[i]. The loop stops at the shorter size, so a count mismatch reported
    // just above never indexes past the end.
    const std::vector<FileWhere> together = LocateFiles(pass);
    EXPECT_EQ(together.size(), pass.files.size());
    for (std::size_t i = 0; i < pass.files.size() && i < together.size(); ++i) {
        const FileWhere one = LocateFile(pass, pass.files[i]);
        EXPECT_EQ(together[i].state, one.state) << "file " << i;
        EXPECT_EQ(together[i].path, one.path) << "file " << i;
        EXPECT_EQ(together[i].info, one.info) << "file " << i;
        // Returns the one-by-one answer; any disagreement with the whole-pass answer has already
        // been recorded as a test failure.
        states.push_back(one.state);
    }
    return states;
}

#ifndef _WIN32
// Uses lstat, so a symlink's own mode is read, not its target's. If the call fails, st stays
// zeroed and the mode reads as 0.
unsigned ModeOf(const fs::path& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits, so it can be compared with 0600.
    return st.st_mode & 07777;
}

long long MtimeOf(const fs::path& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    // Joins seconds and nanoseconds into one count, so a restore that keeps only whole seconds
    // fails the check: 1600000000 s plus 123456789 ns gives 1600000000123456789, which fits in a
    // long long.
    return st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
}

void SetModeAndTime(const fs::path& path, unsigned bits, long long seconds) {
    ASSERT_EQ(::chmod(path.c_str(), bits), 0);
    // Access and modification times both get the given second plus 123456789 ns, a non-zero
    // fraction, so the later mtime equality also covers the nanoseconds.
    const struct timespec times[2] = {{seconds, 123456789}, {seconds, 123456789}};
    // A flags value of 0 follows symlinks; this is only ever called on regular files here.
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}
#endif

// A move's holding folder on the sandbox's own file system, then on a second one (the move and
// the restore copy). Skips when no second file system can be made.
void OnBothVolumes(const std::function<void(JournalSandbox& s, const std::string& holding)>& body) {
    // Each round makes a fresh sandbox, so the second round never sees files left by the first.
    for (const bool otherVolume : {false, true}) {
        SCOPED_TRACE(otherVolume ? "other volume" : "same volume");
        JournalSandbox s;
        s.box.Folder("held");
        std::string holding = s.Holding();
        if (otherVolume) {
            const fs::path other = s.box.AddOtherVolume('O');
            // An empty path means no second volume could be added. GTEST_SKIP returns from this
            // function, so the same-volume round has already run and its checks still count.
            if (other.empty())
                GTEST_SKIP() << "no second file system for a sandbox";
            holding = WithFinalSeparator(other.string());
        }
        body(s, holding);
    }
}

} // namespace

TEST(Restore, AMovePassComesBackByteForByteWithItsModeTimesAndLinks) {
    OnBothVolumes([](JournalSandbox& s, const std::string& holding) {
        s.box.File("a/x.tmp", "private bytes\n");
        // A file one folder deeper, so the restore must also bring back the nested path under a/.
        s.box.File("a/sub/y.tmp", std::string(100000, 'y'));
        std::vector<std::string> files = {"a/x.tmp", "a/sub/y.tmp"};
#ifndef _WIN32
        // Mode 0600 and a fixed timestamp differ from what a freshly written file gets, so the
        // checks after the restore show they were carried over rather than defaulted.
        SetModeAndTime(s.box.Native("a/x.tmp"), 0600, 1600000000);
        const long long mtime = MtimeOf(s.box.Native("a/x.tmp"));
        // A relative symlink, disposed as an entry of its own. It must come back as a link with
        // the same target text, not as a copy of x.tmp.
        fs::create_symlink("x.tmp", s.box.Native("a/link.tmp"));
        files.push_back("a/link.tmp");
#endif
        JournalPass pass = s.Dispose(files, test::MoveMethod, holding);
        ASSERT_TRUE(pass.readable) << pass.problem;
        EXPECT_TRUE(pass.finished);
        EXPECT_FALSE(fs::exists(s.box.Native("a/x.tmp")));
        // Every entry, the link included, is Held while it sits in the holding folder.
        EXPECT_EQ(States(pass), std::vector<FileState>(files.size(), FileState::Held));

        const RestoreSummary summary = RestorePass(pass);
        // RestoreSummaryText is streamed only when the check fails, to show what the summary
        // counted.
        EXPECT_EQ(summary.restored, static_cast<int>(files.size())) << RestoreSummaryText(summary);
        EXPECT_EQ(summary.renamed, 0);
        EXPECT_EQ(test::FileContents(s.box.Native("a/x.tmp")), "private bytes\n");
        EXPECT_EQ(test::FileContents(s.box.Native("a/sub/y.tmp")), std::string(100000, 'y'));
#ifndef _WIN32
        EXPECT_EQ(ModeOf(s.box.Native("a/x.tmp")), 0600u);
        EXPECT_EQ(MtimeOf(s.box.Native("a/x.tmp")), mtime);
        ASSERT_TRUE(fs::is_symlink(s.box.Native("a/link.tmp")));
        EXPECT_EQ(fs::read_symlink(s.box.Native("a/link.tmp")), "x.tmp");
#endif
        // Marked in the journal: a second restore touches nothing.
        JournalPass again = ReadJournalFile(pass.path);
        EXPECT_EQ(States(again), std::vector<FileState>(files.size(), FileState::Restored));
        const RestoreSummary second = RestorePass(again);
        EXPECT_EQ(second.restored, 0);
        // On the second restore, files already marked Restored are counted in restoredBefore, not
        // in restored.
        EXPECT_EQ(second.restoredBefore, static_cast<int>(files.size()));
    });
}

TEST(Restore, ANameTakenAtTheOriginalPlaceIsNeverReplaced) {
    JournalSandbox s;
    s.box.Folder("held");
    s.box.File("a.tmp", "old");
    // Takes the first free-name candidate in advance. With a.tmp and a (2).tmp both taken, the
    // restore must go on to a (3).tmp.
    s.box.File("a (2).tmp", "also there");
    JournalPass pass = s.Dispose({"a.tmp"}, test::MoveMethod);
    // A new file takes the original name after the disposal; the restore must leave it as it is.
    s.box.File("a.tmp", "new");
    const RestoreSummary summary = RestorePass(pass);
    EXPECT_EQ(summary.restored, 1);
    EXPECT_EQ(summary.renamed, 1);
    EXPECT_NE(RestoreSummaryText(summary).find("took a free name"), std::string::npos);
    EXPECT_EQ(test::FileContents(s.box.Native("a.tmp")), "new");
    EXPECT_EQ(test::FileContents(s.box.Native("a (2).tmp")), "also there");
    EXPECT_EQ(test::FileContents(s.box.Native("a (3).tmp")), "old");
    // The restore writes the place it chose back into the in-memory file entry.
    EXPECT_EQ(pass.files[0].restoredTo, s.box.Path("a (3).tmp"));
}

TEST(Restore, MissingFoldersAreMadeAgain) {
    JournalSandbox s;
    s.box.Folder("held");
    s.box.File("d/e/a.tmp", "a");
    JournalPass pass = s.Dispose({"d/e/a.tmp"}, test::MoveMethod);
    // Removes the whole d/e tree, so both folder levels must be made before a.tmp can go back.
    fs::remove_all(s.box.Native("d"));
    EXPECT_EQ(RestorePass(pass).restored, 1);
    EXPECT_EQ(test::FileContents(s.box.Native("d/e/a.tmp")), "a");
}

TEST(Restore, AHeldFileGoneOrChangedIsNotRestored) {
    JournalSandbox s;
    s.box.Folder("held");
    s.box.File("a.tmp", "a");
    s.box.File("b.tmp", "b");
    s.box.File("c.tmp", "c");
    JournalPass pass = s.Dispose({"a.tmp", "b.tmp", "c.tmp"}, test::MoveMethod);
    // Deleting the first held copy makes it Gone. Appending to the second alters it from what the
    // journal recorded, which makes it Changed.
    fs::remove(s.NativeOf(pass.files.at(0).destination));
    std::ofstream(s.NativeOf(pass.files.at(1).destination), std::ios::app) << "more";
    EXPECT_EQ(States(pass),
              (std::vector<FileState>{FileState::Gone, FileState::Changed, FileState::Held}));
    std::vector<FileState> picked;
    // With a list of indexes, the answers come back in the order asked. Index 99 is past the three
    // files and yields Unknown rather than an error.
    for (const FileWhere& where : LocateFiles(pass, {2, 99, 0}))
        picked.push_back(where.state);
    EXPECT_EQ(picked,
              (std::vector<FileState>{FileState::Held, FileState::Unknown, FileState::Gone}));
    const RestoreSummary summary = RestorePass(pass);
    EXPECT_EQ(summary.restored, 1);
    EXPECT_EQ(summary.gone, 1);
    EXPECT_EQ(summary.changed, 1);
    // Neither the gone file nor the changed one is put back. The changed one stays in the holding
    // folder, still holding its appended bytes.
    EXPECT_FALSE(fs::exists(s.box.Native("a.tmp")));
    EXPECT_FALSE(fs::exists(s.box.Native("b.tmp")));
    EXPECT_EQ(test::FileContents(s.NativeOf(pass.files.at(1).destination)), "bmore");
    EXPECT_EQ(test::FileContents(s.box.Native("c.tmp")), "c");
}

TEST(Restore, ADeletePassIsRecordedAsNotRestorable) {
    JournalSandbox s;
    s.box.File("a.tmp", "a");
    JournalPass pass = s.Dispose({"a.tmp"}, test::DeleteMethod);
    ASSERT_EQ(pass.method, JournalMethod::Delete);
    EXPECT_EQ(States(pass), std::vector<FileState>{FileState::Deleted});
    EXPECT_EQ(RestorePass(pass).notRestorable, 1);
    // Nothing is held after a delete, so the pass may be forgotten at once.
    EXPECT_TRUE(CanForget(pass));
}

TEST(Restore, EmptyDeletesTheHeldFilesForGoodThenThePassCanBeForgotten) {
    JournalSandbox s;
    s.box.Folder("held");
    s.box.File("a.tmp", "a");
    s.box.File("b.tmp", "b");
    JournalPass pass = s.Dispose({"a.tmp", "b.tmp"}, test::MoveMethod);
    const std::string held = pass.files.at(0).destination;
    // While files are still held, the pass cannot be forgotten, and ForgetPass refuses and returns
    // false.
    EXPECT_FALSE(CanForget(pass));
    EXPECT_FALSE(ForgetPass(pass));
    // FolderTreeSize gives 2 while the two files are held and 0 once the pass is emptied.
    EXPECT_EQ(FolderTreeSize(s.Holding()), 2u);
    EXPECT_EQ(EmptyPass(pass), 2);
    EXPECT_FALSE(fs::exists(s.NativeOf(held)));
    EXPECT_EQ(FolderTreeSize(s.Holding()), 0u);
    // Read again from its journal file, so the Emptied marks are checked on disk and not only in
    // memory.
    const JournalPass reread = ReadJournalFile(pass.path);
    EXPECT_EQ(States(reread), (std::vector<FileState>{FileState::Emptied, FileState::Emptied}));
    EXPECT_TRUE(CanForget(reread));
    EXPECT_TRUE(ForgetPass(reread));
    // After forgetting, reading the journal finds no pass at all.
    EXPECT_TRUE(ReadJournal(s.Journal()).empty());
}

TEST(Restore, ADamagedJournalFileCanBeForgottenAndRestoresNothing) {
    JournalSandbox s;
    s.box.Folder("held");
    s.box.File("a.tmp", "a");
    const JournalPass good = s.Dispose({"a.tmp"}, test::MoveMethod);
    const fs::path bad = s.JournalNative() / "20000101T000000Z-001.journal";
    // A header, a start time and a method, followed by a file line with a single field. The reader
    // marks this pass unreadable.
    std::ofstream(bad) << "sweepora journal 1\nstarted\t1\nmethod\tmove\nfile\tf\n";
    std::vector<JournalPass> passes = ReadJournal(s.Journal());
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_TRUE(passes[0].readable);
    EXPECT_FALSE(passes[1].readable);
    EXPECT_EQ(RestorePass(passes[1]).restored, 0);
    // An unreadable pass can still be forgotten, and forgetting it deletes its journal file.
    EXPECT_TRUE(ForgetPass(passes[1]));
    EXPECT_FALSE(fs::exists(bad));
    // The readable pass beside it still restores.
    EXPECT_EQ(RestorePass(passes[0]).restored, 1);
}

TEST(DisposeJournal, AnUnwritableJournalAsksAndNoMeansNothingIsTouched) {
    for (const bool goOn : {false, true}) {
        JournalSandbox s;
        s.box.Folder("held");
        s.box.File("a.tmp", "a");
        // A plain file named data is in the way where the journal's folders would be made. Writing
        // the journal fails, and the callback is asked.
        s.box.File("data", "a file where the journal's folders should be");
        test::TickedRows rows({s.box.Path("a.tmp")});
        std::string asked;
        // The callback receives a reason naming the journal path. Its return value decides whether
        // the pass goes on without a journal.
        DisposeJournal journal{s.Journal(), [&](const std::string& why) {
                                   asked = why;
                                   return goOn;
                               }};
        const DisposeResult result =
            DisposeTickedFiles(rows, test::MoveMethod, s.Holding(), {}, &journal);
        EXPECT_NE(asked.find(s.Journal()), std::string::npos) << asked;
        // On no, the result is refused, a.tmp stays and its row stays ticked. On yes, the move
        // happens and the row is removed.
        EXPECT_EQ(result.refused, !goOn);
        EXPECT_EQ(fs::exists(s.box.Native("a.tmp")), !goOn);
        EXPECT_EQ(rows.Paths().size(), goOn ? 0u : 1u);
    }
    // No one to ask: the pass does not go on.
    JournalSandbox s;
    s.box.File("a.tmp", "a");
    s.box.File("data", "in the way");
    test::TickedRows rows({s.box.Path("a.tmp")});
    // An empty function, so there is no one to answer the question.
    DisposeJournal journal{s.Journal(), {}};
    EXPECT_TRUE(DisposeTickedFiles(rows, test::DeleteMethod, "", {}, &journal).refused);
    EXPECT_TRUE(fs::exists(s.box.Native("a.tmp")));
}

#ifndef _WIN32
TEST(Restore, ATrashPassLeavesTheHomeTrashWithItsRecords) {
    JournalSandbox s;
    s.box.File("a/x.tmp", "x");
    s.box.File("a/y.tmp", "y");
    JournalPass pass = s.Dispose({"a/x.tmp", "a/y.tmp"}, test::TrashMethod);
    ASSERT_EQ(pass.files.at(0).outcome, JournalOutcome::Trashed);
    // The trash under the sandbox's data folder uses the files and info subfolders; each item's
    // record is its name plus .trashinfo.
    const fs::path trash = s.real / "data/Trash";
    EXPECT_EQ(pass.files[0].destination, (trash / "files/x.tmp").string());
    EXPECT_EQ(pass.files[0].info, (trash / "info/x.tmp.trashinfo").string());
    EXPECT_EQ(RestorePass(pass).restored, 2);
    EXPECT_EQ(test::FileContents(s.box.Native("a/x.tmp")), "x");
    EXPECT_EQ(test::FileContents(s.box.Native("a/y.tmp")), "y");
    // Restoring removes each item and also its .trashinfo record, leaving both folders empty.
    EXPECT_TRUE(fs::is_empty(trash / "files"));
    EXPECT_TRUE(fs::is_empty(trash / "info"));
}

TEST(Restore, ATrashPassLeavesAVolumesOwnTrash) {
    // Reports every path as off the home volume, with top as that volume's top folder, so trashing
    // takes the volume's own trash.
    struct VolumeTrash : posix::TrashSystem {
        fs::path top;
        bool OnHomeVolume(const std::string&, const std::string&) const override { return false; }
        std::string TopDir(const std::string&) const override { return top.string(); }
    };
    JournalSandbox s;
    VolumeTrash system;
    system.top = s.real / "vol";
    s.box.File("vol/d/x.tmp", "x");
    // Installed only for the Dispose call and cleared right after, so the restore and later tests
    // use the default trash system.
    posix::SetTrashSystem(&system);
    JournalPass pass = s.Dispose({"vol/d/x.tmp"}, test::TrashMethod);
    posix::SetTrashSystem(nullptr);
    // A volume's own trash is .Trash- followed by the effective user id, under its top folder.
    const fs::path trash = system.top / (".Trash-" + std::to_string(::geteuid()));
    ASSERT_EQ(pass.files.at(0).destination, (trash / "files/x.tmp").string());
    EXPECT_TRUE(fs::exists(trash / "info/x.tmp.trashinfo"));
    EXPECT_EQ(RestorePass(pass).restored, 1);
    EXPECT_EQ(test::FileContents(s.box.Native("vol/d/x.tmp")), "x");
    EXPECT_FALSE(fs::exists(trash / "files/x.tmp"));
    EXPECT_FALSE(fs::exists(trash / "info/x.tmp.trashinfo"));
}

TEST(Restore, APassKilledBetweenItsRecordsAndItsOutcomeShowsEachFileWhereItIs) {
    JournalSandbox s;
    s.box.Folder("held");
    const std::vector<std::string> names = {"a.tmp", "b.tmp", "c.tmp", "d.tmp"};
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        s.box.File("src/" + name, name);
        paths.push_back(s.box.Path("src/" + name));
    }
    // An older b.tmp already in the holding subfolder for src/, so moving src/b.tmp must take a
    // free name.
    s.box.File("held/" + FlatFolderName(s.box.Path("src/")) + "/b.tmp", "an older b");
    // The child runs the pass and leaves from the progress callback once two files are done. The
    // journal then holds records for all four files but no outcome for any.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) { // dies after two files, before any outcome reached the disk
        test::TickedRows rows(paths);
        DisposeJournal journal{s.Journal(), {}};
        DisposeTickedFiles(
            rows, test::MoveMethod, s.Holding(),
            [](const DisposeStep& step) {
                // _exit ends the child at once, without running destructors or exit handlers.
                if (step.done == 2)
                    ::_exit(0);
                return true;
            },
            &journal);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit status 0 shows the child stopped inside the callback; status 1 would mean
    // DisposeTickedFiles returned.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<JournalPass> passes = ReadJournal(s.Journal());
    ASSERT_EQ(passes.size(), 1u);
    JournalPass& pass = passes[0];
    ASSERT_TRUE(pass.readable) << pass.problem;
    EXPECT_TRUE(pass.recorded);
    EXPECT_FALSE(pass.finished);
    // With no outcomes recorded, the first two files are found moved and the last two are still in
    // place.
    EXPECT_EQ(States(pass), (std::vector<FileState>{FileState::Held, FileState::Held,
                                                    FileState::InPlace, FileState::InPlace}));
    // The second file is found at its free name, b (2).tmp, not at the older b.tmp beside it.
    EXPECT_EQ(NameOf(LocateFile(pass, pass.files[1]).path), "b (2).tmp");
    const RestoreSummary summary = RestorePass(pass);
    EXPECT_EQ(summary.restored, 2);
    // The two files that never left are counted as not restorable.
    EXPECT_EQ(summary.notRestorable, 2);
    for (const std::string& name : names)
        EXPECT_EQ(test::FileContents(s.box.Native("src/" + name)), name);
    // The older held b.tmp is not mistaken for this pass's file and stays untouched.
    EXPECT_EQ(
        test::FileContents(s.box.Native("held/" + FlatFolderName(s.box.Path("src/")) + "/b.tmp")),
        "an older b");
}
#endif

#ifndef _WIN32
TEST(Restore, ATrashPassKilledBeforeItsOutcomeFindsItsFilesInTheTrashByTheirRecords) {
    JournalSandbox s;
    const std::vector<std::string> names = {"a.tmp", "b.tmp", "c.tmp"};
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        s.box.File("src/" + name, name);
        paths.push_back(s.box.Path("src/" + name));
    }
    // An older b.tmp of another folder already in the trash: its record names another path.
    s.box.File("other/b.tmp", "another b");
    {
        test::TickedRows other({s.box.Path("other/b.tmp")});
        // Trashed without a journal, this leaves a b.tmp in the trash whose record names
        // other/b.tmp.
        DisposeTickedFiles(other, test::TrashMethod, "");
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        test::TickedRows rows(paths);
        DisposeJournal journal{s.Journal(), {}};
        DisposeTickedFiles(
            rows, test::TrashMethod, "",
            [](const DisposeStep& step) {
                if (step.done == 2)
                    ::_exit(0);
                return true;
            },
            &journal);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<JournalPass> passes = ReadJournal(s.Journal());
    ASSERT_EQ(passes.size(), 1u);
    JournalPass& pass = passes[0];
    EXPECT_EQ(States(pass),
              (std::vector<FileState>{FileState::Held, FileState::Held, FileState::InPlace}));
    // This pass's b took the free trash name b.tmp.2 and is matched by the original path in its
    // record, not by its name.
    EXPECT_EQ(NameOf(LocateFile(pass, pass.files[1]).path), "b.tmp.2");
    EXPECT_EQ(RestorePass(pass).restored, 2);
    for (const std::string& name : names)
        EXPECT_EQ(test::FileContents(s.box.Native("src/" + name)), name);
    const fs::path trash = s.real / "data/Trash";
    // The other folder's b.tmp keeps its place in the trash.
    EXPECT_EQ(test::FileContents(trash / "files/b.tmp"), "another b");
    // Each restored item's record is removed along with it.
    EXPECT_FALSE(fs::exists(trash / "info/b.tmp.2.trashinfo"));
    EXPECT_FALSE(fs::exists(trash / "info/a.tmp.trashinfo"));
}
#endif

#ifdef _WIN32
// A Recycle Bin pass into the sandbox drive's bin (a shell of the test's own, never the machine's
// bin): each file comes back as any trashed one does, a taken name gives a free one, a missing
// folder is made again, and the $I records leave with their items, so the bin shows no ghost.
TEST(Restore, ARecycleBinPassComesBackAndLeavesNoRecordBehind) {
    JournalSandbox s;
    // Counts the shell operations made during the test; three files give three calls.
    test::SandboxRecycleShell shell;
    s.box.File("a/x.tmp", "x");
    s.box.File("a/y.tmp", "y");
    s.box.File("b/c/z.tmp", "z");
    JournalPass pass = s.Dispose({"a/x.tmp", "a/y.tmp", "b/c/z.tmp"}, test::TrashMethod);
    ASSERT_TRUE(pass.readable) << pass.problem;
    EXPECT_EQ(shell.calls, 3);
    const std::string bin = win32::RecycleBinFor(s.box.Path("a"));
    for (const JournalFile& file : pass.files) {
        EXPECT_EQ(file.outcome, JournalOutcome::Trashed);
        // Each item lies in the drive's bin under a name starting with $R.
        EXPECT_EQ(file.destination.rfind(bin + "\\$R", 0), 0u) << file.destination;
        // bin.size() + 3 skips the backslash and the two letters of $R. For bin\$RABC.tmp, the
        // record must be bin\$IABC.tmp.
        EXPECT_EQ(file.info, bin + "\\$I" + file.destination.substr(bin.size() + 3));
    }
    EXPECT_EQ(States(pass), std::vector<FileState>(3, FileState::Held));
    // A new x.tmp takes the old name and folder b is removed, so one file needs a free name and
    // another needs its folders made again.
    s.box.File("a/x.tmp", "a new x");
    fs::remove_all(s.box.Native("b"));

    const RestoreSummary summary = RestorePass(pass);
    EXPECT_EQ(summary.restored, 3) << RestoreSummaryText(summary);
    EXPECT_EQ(summary.renamed, 1);
    EXPECT_EQ(test::FileContents(s.box.Native("a/x.tmp")), "a new x");
    EXPECT_EQ(test::FileContents(s.box.Native("a/x (2).tmp")), "x");
    EXPECT_EQ(test::FileContents(s.box.Native("a/y.tmp")), "y");
    EXPECT_EQ(test::FileContents(s.box.Native("b/c/z.tmp")), "z");
    EXPECT_EQ(pass.files[0].restoredTo, s.box.Path("a\\x (2).tmp"));
    // Every item and record left the bin with the restore.
    EXPECT_TRUE(fs::is_empty(s.NativeOf(bin)));
    EXPECT_EQ(States(ReadJournalFile(pass.path)), std::vector<FileState>(3, FileState::Restored));
}

// An item that cannot go back stays in the bin with its record, and is counted as failed; an
// item gone from the bin is not restored.
TEST(Restore, ARecycleBinItemThatCannotGoBackKeepsItsRecord) {
    JournalSandbox s;
    test::SandboxRecycleShell shell;
    s.box.File("d/a.tmp", "a");
    s.box.File("b.tmp", "b");
    JournalPass pass = s.Dispose({"d/a.tmp", "b.tmp"}, test::TrashMethod);
    ASSERT_EQ(pass.files.size(), 2u);
    fs::remove(s.box.Native("d"));
    // A file now stands where folder d was, so d/a.tmp has no folder to go back to.
    s.box.File("d", "a file where the folder was");
    // The second item is removed from the bin, which makes it Gone.
    fs::remove(s.NativeOf(pass.files[1].destination));

    const RestoreSummary summary = RestorePass(pass);
    EXPECT_EQ(summary.restored, 0) << RestoreSummaryText(summary);
    EXPECT_EQ(summary.failed, 1);
    EXPECT_EQ(summary.gone, 1);
    EXPECT_EQ(test::FileContents(s.NativeOf(pass.files[0].destination)), "a");
    EXPECT_TRUE(fs::exists(s.NativeOf(pass.files[0].info)));
    // A failed restore leaves restoredTo empty.
    EXPECT_TRUE(pass.files[0].restoredTo.empty());
    EXPECT_EQ(States(pass), (std::vector<FileState>{FileState::Held, FileState::Gone}));
}

// A pass that broke off before its outcomes: a file is found in the bin of its drive by the
// newest record naming its path (pairs made by hand), restored, and its record leaves with it;
// the older pair of the same path stays.
TEST(Restore, ARecycleBinPassCutShortFindsItsFilesByTheirRecords) {
    JournalSandbox s;
    const std::string bin = win32::RecycleBinFor(s.box.Path("src/a.tmp"));
    // The native form of the path, as the bin's records hold it.
    const std::string original = *ToNativePath(s.box.Path("src/a.tmp")); // as the shell has it
    const FileTime t = test::SystemNow();
    const std::string older =
        test::AddRecycledPair(bin, "OLDER1.tmp", original, "an older a", t - 10000000ull, 1);
    const std::string item = test::AddRecycledPair(bin, "NEWER1.tmp", original, "a", t);
    const FileStamp stamp = GetFileStamp(item);
    ASSERT_EQ(stamp.kind, FileKind::RegularFile);
    std::vector<JournalFile> files(2);
    files[0].original = s.box.Path("src\\a.tmp");
    files[1].original = s.box.Path("src\\b.tmp"); // never reached the bin
    for (JournalFile& file : files) {
        // Both entries get the newer item's size and modification time, so the record for a.tmp
        // matches that item.
        file.size = stamp.size;
        file.modified = stamp.modified;
    }
    std::string journal;
    {
        JournalWriter writer; // closed without an outcome or its end, as a crash leaves it
        // Begin writes the header and every file record. The writer then goes out of scope with
        // neither outcomes nor an end written.
        ASSERT_TRUE(writer.Begin(s.Journal(), JournalMethod::Trash, 1700000000, files));
        journal = writer.Path();
    }
    JournalPass pass = ReadJournalFile(journal);
    ASSERT_TRUE(pass.readable) << pass.problem;
    EXPECT_TRUE(pass.recorded);
    EXPECT_FALSE(pass.finished);
    // b.tmp has no record in the bin, so its state is Unknown.
    EXPECT_EQ(States(pass), (std::vector<FileState>{FileState::Held, FileState::Unknown}));
    // Of the two records naming the same path, the one pointing to the newer item is chosen.
    EXPECT_EQ(LocateFile(pass, pass.files[0]).path, item);

    const RestoreSummary summary = RestorePass(pass);
    EXPECT_EQ(summary.restored, 1) << RestoreSummaryText(summary);
    EXPECT_EQ(summary.notRestorable, 1);
    EXPECT_EQ(test::FileContents(s.box.Native("src/a.tmp")), "a");
    EXPECT_FALSE(fs::exists(s.NativeOf(item)));
    EXPECT_FALSE(fs::exists(s.NativeOf(bin + "\\$INEWER1.tmp")));
    EXPECT_EQ(test::FileContents(s.NativeOf(older)), "an older a");
    EXPECT_TRUE(fs::exists(s.NativeOf(bin + "\\$IOLDER1.tmp")));
}
#endif
