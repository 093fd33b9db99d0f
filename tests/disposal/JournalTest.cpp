/*
 * Tests the text journal of a disposal pass from both ends: JournalWriter writes and names journal
 * files, and ParseJournal, ReadJournalFile and ReadJournal read them back. The texts show the line
 * order a journal must keep: a header, one file line per ticked file, a recorded count, at most
 * one outcome per file, an end line, then restored and emptied marks. Each check pairs a write
 * with a read, or an escape with an unescape, so the writer and the parser are held to the same
 * grammar.
 */
#include "disposal/Journal.h"
#include "disposal/JournalSandbox.h"
#include "platform/Files.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace sweepora;
namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Header shared by the parser tests: format line, start time in seconds and method; each test
// appends its own file lines and marks.
const std::string Head = "sweepora journal 1\nstarted\t1765609509\nmethod\tmove\n";

// A Move pass of one file, a.tmp, its outcome given but not yet finished.
void BeginOneMovedFile(test::JournalSandbox& s, JournalWriter& writer) {
    // Begin writes the record of the one file; Outcome adds its moved line, but with no Finish the
    // pass has no end line yet.
    std::vector<JournalFile> files(1);
    files[0].original = s.box.Path("a.tmp");
    ASSERT_TRUE(writer.Begin(s.Journal(), JournalMethod::Move, 1, files));
    writer.Outcome(0, JournalOutcome::Moved, s.box.Path("held/a.tmp"));
}

} // namespace

// Each case is checked both ways. A backslash is doubled, and tab, newline and carriage return get
// letter escapes. Other control bytes and 0x7F become uppercase \x escapes, NUL included, and
// bytes from 0x80 up pass through unchanged.
TEST(JournalField, EscapesWhatWouldBreakALineAndComesBackWhole) {
    struct Case {
        std::string text, field;
    } cases[] = {
        {"/home/ann/a.tmp", "/home/ann/a.tmp"},
        {"/a b/c\\d", "/a b/c\\\\d"},
        {"/x\ty\nz\r", "/x\\ty\\nz\\r"},
        {"/\x01\x1f\x7f", "/\\x01\\x1F\\x7F"},
        {"/caf\xc3\xa9/\xff\xfe", "/caf\xc3\xa9/\xff\xfe"}, // not UTF-8: the bytes stay
        {"\0"s, "\\x00"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeJournalField(c.text), c.field) << c.field;
        EXPECT_EQ(UnescapeJournalField(c.field), c.text) << c.field;
    }
}

// Each field is one no escaper produces: a trailing lone backslash, an unknown escape, a short or
// non-hex \x escape, or a raw tab or control byte.
TEST(JournalField, RefusesWhatNoWriterMakes) {
    for (const std::string field : {"a\\", "a\\q", "\\x4", "\\xG0", "a\tb", "a\x01"})
        EXPECT_FALSE(UnescapeJournalField(field)) << field;
}

// A file line holds kind (f, or l for a link), size, modified time, escaped original and planned
// folder. An outcome line names its file by index, and end finishes the pass, after which restored
// and emptied marks may follow.
TEST(ParseJournal, ReadsRecordsOutcomesAndMarks) {
    const JournalPass pass = ParseJournal(
        Head + "file\tf\t12\t133000000000000000\t/a/x.tmp\t/h/_a_/\n"
               "file\tl\t3\t5\t/a/y\\ty\t\nrecorded\t2\nmoved\t0\t/h/_a_/x (2).tmp\nkept\t1\n"
               "end\nrestored\t0\t/a/x.tmp\nemptied\t1\n");
    ASSERT_TRUE(pass.readable) << pass.problem;
    EXPECT_EQ(pass.started, 1765609509);
    EXPECT_EQ(pass.method, JournalMethod::Move);
    EXPECT_TRUE(pass.recorded);
    EXPECT_TRUE(pass.finished);
    ASSERT_EQ(pass.files.size(), 2u);
    EXPECT_EQ(pass.files[0].original, "/a/x.tmp");
    EXPECT_EQ(pass.files[0].size, 12u);
    EXPECT_EQ(pass.files[0].modified, 133000000000000000u);
    EXPECT_EQ(pass.files[0].plannedFolder, "/h/_a_/");
    EXPECT_EQ(pass.files[0].outcome, JournalOutcome::Moved);
    EXPECT_EQ(pass.files[0].destination, "/h/_a_/x (2).tmp");
    EXPECT_EQ(pass.files[0].restoredTo, "/a/x.tmp");
    EXPECT_TRUE(pass.files[1].link);
    EXPECT_EQ(pass.files[1].original, "/a/y\ty");
    EXPECT_EQ(pass.files[1].outcome, JournalOutcome::Kept);
    EXPECT_TRUE(pass.files[1].emptied);
}

// A kept line may carry in-use with holder and pid, or fresh; a bare kept line, as older journals
// wrote it, reads as Other.
TEST(ParseJournal, KeptFilesCarryTheirReasonAndOldKeptLinesStillRead) {
    const std::string files = "file\tf\t1\t2\t/a/x.swp\t\nfile\tf\t1\t2\t/a/y.tmp\t\n"
                              "file\tf\t1\t2\t/a/z.tmp\t\nrecorded\t3\n";
    const JournalPass pass = ParseJournal(Head + files +
                                          "kept\t0\tin-use\tvim\t12723\nkept\t1\tfresh\n"
                                          "kept\t2\nend\n");
    ASSERT_TRUE(pass.readable) << pass.problem;
    ASSERT_EQ(pass.files.size(), 3u);
    EXPECT_EQ(pass.files[0].outcome, JournalOutcome::Kept);
    EXPECT_EQ(pass.files[0].keptFor, JournalKeptReason::InUse);
    EXPECT_EQ(pass.files[0].holder, "vim");
    EXPECT_EQ(pass.files[0].holderPid, 12723u);
    EXPECT_EQ(pass.files[1].keptFor, JournalKeptReason::Fresh);
    EXPECT_EQ(pass.files[2].outcome, JournalOutcome::Kept);
    EXPECT_EQ(pass.files[2].keptFor, JournalKeptReason::Other);

    // Each damaged kept line makes the whole text unreadable: in-use without a pid, a pid that is
    // no number, an unknown reason, an extra field after fresh, a bad escape in the holder.
    for (const char* damaged :
         {"kept\t0\tin-use\tvim\n", "kept\t0\tin-use\tvim\tpid\n", "kept\t0\tbored\n",
          "kept\t0\tfresh\tmore\n", "kept\t0\tin-use\tvim\\q\t1\n"}) {
        const JournalPass bad = ParseJournal(Head + files + damaged);
        EXPECT_FALSE(bad.readable) << damaged;
    }
}

TEST(JournalWriter, KeptReasonsAreReadBack) {
    test::JournalSandbox s;
    std::vector<JournalFile> files(3);
    files[0].original = "/a/x.swp";
    files[1].original = "/a/y.tmp";
    files[2].original = "/a/z.tmp";
    JournalWriter writer;
    ASSERT_TRUE(writer.Begin(s.Journal(), JournalMethod::Delete, 1765609509, files));
    // The holder holds a tab, so getting it back whole shows the writer escapes it.
    writer.Kept(0, JournalKeptReason::InUse, {"my\teditor", 4242});
    writer.Kept(1, JournalKeptReason::Fresh);
    writer.Kept(2, JournalKeptReason::Other);
    ASSERT_TRUE(writer.Finish());
    const JournalPass pass = ReadJournalFile(writer.Path());
    ASSERT_TRUE(pass.readable) << pass.problem;
    EXPECT_EQ(pass.files.at(0).keptFor, JournalKeptReason::InUse);
    EXPECT_EQ(pass.files.at(0).holder, "my\teditor");
    EXPECT_EQ(pass.files.at(0).holderPid, 4242u);
    EXPECT_EQ(pass.files.at(1).keptFor, JournalKeptReason::Fresh);
    EXPECT_EQ(pass.files.at(2).keptFor, JournalKeptReason::Other);
    EXPECT_EQ(pass.files.at(2).outcome, JournalOutcome::Kept);
}

// The last line has no newline, so it is dropped as a write cut short: the pass stays readable and
// recorded, but unfinished, with the outcome Unknown.
TEST(ParseJournal, AWriteCutShortLeavesTheLinesBeforeIt) {
    const JournalPass pass =
        ParseJournal(Head + "file\tf\t1\t2\t/a/x.tmp\t\nrecorded\t1\nmoved\t0\t/h/x.t");
    ASSERT_TRUE(pass.readable) << pass.problem;
    EXPECT_TRUE(pass.recorded);
    EXPECT_FALSE(pass.finished);
    EXPECT_EQ(pass.files.at(0).outcome, JournalOutcome::Unknown);
}

// Each text breaks one rule: the header, its version, start or method; a file line's kind, fields,
// size or escapes; the recorded count; an outcome's place, index, repeat or method; lines after
// end; an empty restore path; an unknown or empty line.
TEST(ParseJournal, DamagedTextsAreUnreadableNeverHalfRead) {
    const std::string file = "file\tf\t1\t2\t/a/x.tmp\t\n";
    const std::string cases[] = {
        "",
        "not a journal\n",
        "sweepora journal 2\nstarted\t1\nmethod\tmove\n",
        "sweepora journal 1\n", // no start, no method
        "sweepora journal 1\nmethod\tmove\n",
        Head + "method\ttrash\n",
        "sweepora journal 1\nstarted\t-1\nmethod\tmove\n",
        "sweepora journal 1\nstarted\t1\nmethod\tshred\n",
        Head + "file\tx\t1\t2\t/a\t\n",
        Head + "file\tf\t1\t2\t\t\n",
        Head + "file\tf\t99999999999999999999999\t2\t/a\t\n",
        Head + "file\tf\t1\t2\t/a\\q\t\n",
        Head + "file\tf\t1\t2\t/a\n",
        Head + file + "recorded\t2\n",
        Head + file + "moved\t0\t/h/x\n", // an outcome before the records are complete
        Head + file + "recorded\t1\nmoved\t1\t/h/x\n",
        Head + file + "recorded\t1\nmoved\t0\t/h/x\nmoved\t0\t/h/y\n",
        Head + file + "recorded\t1\ntrashed\t0\t/t/x\n",
        Head + file + "recorded\t1\nend\nend\n",
        Head + file + "recorded\t1\nend\nkept\t0\n",
        Head + file + "recorded\t1\nrestored\t0\t\n",
        Head + file + "recorded\t1\nfile\tf\t1\t2\t/b\t\n",
        Head + file + "recorded\t1\nshred\t0\n",
        Head + file + "recorded\t1\n\n",
    };
    // An unreadable pass must also say why and hold no files, so nothing acts on half a journal.
    for (const std::string& text : cases) {
        const JournalPass pass = ParseJournal(text);
        EXPECT_FALSE(pass.readable) << text;
        EXPECT_FALSE(pass.problem.empty()) << text;
        EXPECT_TRUE(pass.files.empty()) << text;
    }
}

TEST(JournalWriter, RecordsReachTheDiskBeforeTheOutcomes) {
    test::JournalSandbox s;
    // The name needs a backslash escape, a newline escape and a high byte kept as is, all in one
    // record.
    const std::string name = "/odd \\ name\n\xff.tmp";
    std::vector<JournalFile> files(2);
    files[0].original = s.box.Path("a.tmp");
    files[0].size = 5;
    files[0].modified = 77;
    files[1].original = s.box.Path("") + name.substr(1);
    files[1].link = true;
    JournalWriter writer;
    ASSERT_TRUE(writer.Begin(s.Journal(), JournalMethod::Trash, 1765609509, files))
        << SysErrorMessage(LastError()) << " " << s.Journal();
    // The name is built from the start time given to Begin and a sequence number; a second Begin
    // with the same start gets the next number.
    EXPECT_EQ(NameOf(writer.Path()), "20251213T070509Z-001.journal");
#ifndef _WIN32 // Windows: the file being written is not shared for reading
    // Before the outcomes: every record is readable, the pass not yet finished.
    JournalPass before = ReadJournalFile(writer.Path());
    ASSERT_TRUE(before.readable) << before.problem;
    EXPECT_TRUE(before.recorded);
    EXPECT_FALSE(before.finished);
    ASSERT_EQ(before.files.size(), 2u);
    EXPECT_EQ(before.files[1].original, files[1].original);
#endif
    // A trash outcome carries two paths, the trashed file and its info file, and the info path is
    // read back on its own.
    writer.Outcome(0, JournalOutcome::Trashed, "/t/files/a.tmp", "/t/info/a.tmp.trashinfo");
    writer.Outcome(1, JournalOutcome::Kept);
    ASSERT_TRUE(writer.Finish());
    const JournalPass after = ReadJournalFile(writer.Path());
    ASSERT_TRUE(after.readable) << after.problem;
    EXPECT_TRUE(after.finished);
    EXPECT_EQ(after.method, JournalMethod::Trash);
    EXPECT_EQ(after.files[0].info, "/t/info/a.tmp.trashinfo");
    EXPECT_EQ(after.files[1].outcome, JournalOutcome::Kept);
    // A second pass in the same second gets a file of its own.
    JournalWriter second;
    ASSERT_TRUE(second.Begin(s.Journal(), JournalMethod::Delete, 1765609509, files));
    EXPECT_EQ(NameOf(second.Path()), "20251213T070509Z-002.journal");
}

TEST(JournalWriter, AnOutcomeThatCannotReachTheDiskIsNoFinishedPass) {
    struct FullDisk : FileIoHook {
        int BeforeFlush() override { return 28; } // ENOSPC: a full disk may show only here
    };
    test::JournalSandbox s;
    JournalWriter writer;
    ASSERT_NO_FATAL_FAILURE(BeginOneMovedFile(s, writer));
    FullDisk full;
    // The hook covers only Finish, since Begin and Outcome have already written; it is cleared
    // before the check so later tests run without it.
    SetFileIoHook(&full);
    const bool finished = writer.Finish();
    SetFileIoHook(nullptr);
    EXPECT_FALSE(finished);
}

TEST(ReadJournal, NewestFirstAndADamagedFileCostsOnlyItself) {
    test::JournalSandbox s;
    for (const std::int64_t started : {1000000000, 1700000000, 1600000000}) {
        JournalWriter writer;
        ASSERT_TRUE(writer.Begin(s.Journal(), JournalMethod::Move, started, {}));
        ASSERT_TRUE(writer.Finish());
    }
    // The damaged file has a journal name and is listed as an unreadable pass; notes.txt is
    // skipped, which makes four passes.
    std::ofstream(s.JournalNative() / "20210101T000000Z-001.journal") << "garbage\n";
    std::ofstream(s.JournalNative() / "notes.txt") << "not a journal, not listed\n";
    const std::vector<JournalPass> passes = ReadJournal(s.Journal());
    ASSERT_EQ(passes.size(), 4u);
    // The damaged file comes second, so the order follows the file names, not contents it cannot
    // read.
    EXPECT_EQ(passes[0].started, 1700000000);
    EXPECT_FALSE(passes[1].readable);
    EXPECT_EQ(passes[2].started, 1600000000);
    EXPECT_EQ(passes[3].started, 1000000000);
}

TEST(AppendToJournal, MarksAreReadBack) {
    test::JournalSandbox s;
    JournalWriter writer;
    ASSERT_NO_FATAL_FAILURE(BeginOneMovedFile(s, writer));
    ASSERT_TRUE(writer.Finish());
    // The mark for file 0 goes after the end line of the finished pass.
    ASSERT_TRUE(AppendToJournal(writer.Path(), RestoredLine(0, s.box.Path("a (2).tmp"))));
    EXPECT_EQ(ReadJournalFile(writer.Path()).files.at(0).restoredTo, s.box.Path("a (2).tmp"));
}

TEST(AppendToJournal, HalfALastLineLeftByACrashGoesBeforeTheMarks) {
    test::JournalSandbox s;
    // The text ends with the fragment restor, as a crash in mid-write would leave it.
    s.box.File("j.journal", Head + "file\tf\t1\t2\t/a/x.tmp\t\nrecorded\t1\nmoved\t0\t/h/x.tmp\n"
                                   "end\nrestor");
    const std::string path = s.box.Path("j.journal");
    ASSERT_TRUE(AppendToJournal(path, EmptiedLine(0)));
    // The fragment is cut before the mark is added, so the file again ends with a whole line.
    EXPECT_EQ(test::FileContents(s.box.Native("j.journal")),
              Head +
                  "file\tf\t1\t2\t/a/x.tmp\t\nrecorded\t1\nmoved\t0\t/h/x.tmp\nend\nemptied\t0\n");
    ASSERT_TRUE(AppendToJournal(path, RestoredLine(0, "/a/x.tmp")));
    const JournalPass pass = ReadJournalFile(path);
    ASSERT_TRUE(pass.readable) << pass.problem;
    EXPECT_TRUE(pass.files.at(0).emptied);
    EXPECT_EQ(pass.files.at(0).restoredTo, "/a/x.tmp");
}
