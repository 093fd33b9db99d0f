// sweepora-cli in the test's process: command lines with the exit status, standard output and
// standard error each must give, the output formats with odd names, and disposal checked on disk.
#include "cli/CliIo.h"
#include "engine/DisplayTexts.h"
#include "platform/Files.h"
#include "support/ProgramSandbox.h"
#include "support/Unprivileged.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

using namespace sweepora;
using namespace sweepora::test;
namespace fs = std::filesystem;

namespace {

// "{T}" stands for the sandbox's native root in arguments and expected texts.
std::string Expand(std::string text, const Sandbox& box) {
    // Each pass replaces the first "{T}" still in the text, so every one in it is replaced.
    const std::string root = box.Root().string();
    for (std::size_t at; (at = text.find("{T}")) != std::string::npos;)
        text.replace(at, 3, root);
    return text;
}

// The arguments are taken by value, and the copy is expanded in place and returned.
std::vector<std::string> Expand(std::vector<std::string> args, const Sandbox& box) {
    for (std::string& arg : args)
        arg = Expand(arg, box);
    return args;
}

// tree/a.tmp (5 bytes, two days old), tree/keep.txt (empty), tree/sub/b.tmp (2 bytes, new);
// link -> tree, dangling -> a folder that does not exist.
void MakeTree(const ProgramSandbox& box) {
    // Only *.tmp files are sought, and folders.ini ticks nothing, so a case with no folder and no
    // foldersIni has no target.
    box.ExtIni("*.tmp;\r\n");
    box.FoldersIni("");
    box.File("tree/a.tmp", "junk\n");
    box.File("tree/keep.txt");
    box.File("tree/sub/b.tmp", "b\n");
    // Set two days back, a.tmp is older than the 1d of --older-than, while the new b.tmp is not.
    fs::last_write_time(box.Native("tree/a.tmp"),
                        fs::file_time_type::clock::now() - std::chrono::hours(48));
    // Both links are made here: link leads to tree, and dangling leads to gone, which MakeTree
    // does not make.
    fs::create_directory_symlink(box.Native("tree"), box.Native("link"));
    fs::create_directory_symlink(box.Native("gone"), box.Native("dangling"));
}

struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
    int interruptAt = 0;                        // Ctrl+C at that folder (see FakeConsole)
    std::optional<std::size_t> closeOutAfter{}; // the reader of stdout goes after those bytes
    const char* foldersIni = "";                // "{W}" is the Windows path of tree
};

// These are the two lines the command adds after an error in its arguments, as the thread, option
// and age cases show.
const char* const Usage = "Usage: sweepora-cli [OPTION]... [FOLDER]...\n"
                          "Try 'sweepora-cli --help' for more information.\n";

TEST(CliCommandLine, StatusOutputAndErrorOfEachCommandLine) {
    const std::string usage = Usage;
    // Worked cases: "a closed pipe" sets closeOutAfter to 0, so the first write to stdout already
    // fails, yet the status is 0 and stderr stays empty. "Ctrl+C" sets interruptAt to 2, so the
    // second InterruptRequested call answers yes after the root's files are listed, and the status
    // is 130. The folders.ini case ticks tree with "1" on the next line.
    const CommandCase cases[] = {
        {"no targets",
         {},
         2,
         "",
         "sweepora-cli: no folder given, and none is ticked in '{T}/prog/config/folders.ini'\n"},
        {"a ticked folder of folders.ini",
         {"--no-subfolders"},
         0,
         "{T}/tree/a.tmp\n",
         "1 file, 5 b\n",
         0,
         {},
         "{W}\r\n1\r\n"},
        {"a folder given", {"--no-subfolders", "{T}/tree"}, 0, "{T}/tree/a.tmp\n", "1 file, 5 b\n"},
        {"masks given",
         {"-m", "*.txt", "--no-subfolders", "{T}/tree"},
         0,
         "{T}/tree/keep.txt\n",
         "1 file, 0 b\n"},
        {"older than a day",
         {"--older-than", "1d", "{T}/tree"},
         0,
         "{T}/tree/a.tmp\n",
         "1 file, 5 b\n"},
        {"one thread",
         {"-j", "1", "--older-than", "1d", "{T}/tree"},
         0,
         "{T}/tree/a.tmp\n",
         "1 file, 5 b\n"},
        {"many threads",
         {"--threads=64", "--older-than", "1d", "{T}/tree"},
         0,
         "{T}/tree/a.tmp\n",
         "1 file, 5 b\n"},
        {"no threads",
         {"-j0", "{T}/tree"},
         2,
         "",
         "sweepora-cli: invalid count '0' for --threads (1 to 64)\nUsage: sweepora-cli [OPTION]... "
         "[FOLDER]...\n"
         "Try 'sweepora-cli --help' for more information.\n"},
        {"too many threads",
         {"--threads", "65", "{T}/tree"},
         2,
         "",
         "sweepora-cli: invalid count '65' for --threads (1 to 64)\nUsage: sweepora-cli "
         "[OPTION]... [FOLDER]...\n"
         "Try 'sweepora-cli --help' for more information.\n"},
        {"threads not a number",
         {"-j", "-2", "{T}/tree"},
         2,
         "",
         "sweepora-cli: invalid count '-2' for --threads (1 to 64)\nUsage: sweepora-cli "
         "[OPTION]... [FOLDER]...\n"
         "Try 'sweepora-cli --help' for more information.\n"},
        {"a missing folder",
         {"{T}/gone"},
         1,
         "",
         "sweepora-cli: cannot read '{T}/gone': No such file or directory\n0 files, 0 b\n"},
        {"a file for a folder",
         {"{T}/tree/a.tmp"},
         1,
         "",
         "sweepora-cli: '{T}/tree/a.tmp' is not a folder\n0 files, 0 b\n"},
        {"a link to a folder",
         {"--no-subfolders", "{T}/link"},
         0,
         "{T}/tree/a.tmp\n",
         "1 file, 5 b\n"},
        {"a link to nothing",
         {"{T}/dangling"},
         1,
         "",
         "sweepora-cli: cannot read '{T}/dangling': No such file or directory\n0 files, 0 b\n"},
        {"invalid mask",
         {"-m", "*.tmp;[", "{T}/tree"},
         2,
         "",
         "sweepora-cli: '[' is an invalid mask at (2)\n"},
        {"unknown option",
         {"--frobnicate", "{T}/tree"},
         2,
         "",
         "sweepora-cli: unknown option '--frobnicate'\nUsage: sweepora-cli [OPTION]... "
         "[FOLDER]...\nTry 'sweepora-cli --help' for more information.\n"},
        {"invalid age",
         {"--older-than", "7 days", "{T}/tree"},
         2,
         "",
         "sweepora-cli: invalid age '7 days' for --older-than (such as 36h or 7d)\nUsage: "
         "sweepora-cli [OPTION]... [FOLDER]...\nTry 'sweepora-cli --help' for more "
         "information.\n"},
        {"dispose without a terminal and without --yes",
         {"--dispose", "delete", "{T}/tree"},
         2,
         "",
         "sweepora-cli: --dispose asks first, and there is no terminal to ask on; add --yes\n"},
        {"a missing config folder",
         {"--config", "{T}/none", "{T}/tree"},
         2,
         "",
         "sweepora-cli: no config folder '{T}/none'\n"},
        {"a closed pipe", {"{T}/tree"}, 0, "", "", 0, 0},
        // The root's own files are all listed; the search stops before the next folder.
        {"Ctrl+C", {"{T}/tree"}, 130, "{T}/tree/a.tmp\n", "1 file, 5 b\n", 2},
        {"version", {"--version"}, 0, "sweepora-cli 1.0\n", ""},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh sandbox, so no case sees the files, links or config of another.
        ProgramSandbox box;
        MakeTree(box);
        std::string folders = c.foldersIni;
        // Only the first "{W}" is replaced, and it takes box.Path, the Windows form that
        // folders.ini holds, not the native root that {T} stands for.
        if (const auto at = folders.find("{W}"); at != std::string::npos)
            folders.replace(at, 3, box.Path("tree"));
        // Written after MakeTree, this replaces the empty folders.ini with the case's text.
        box.FoldersIni(folders);
        FakeConsole console;
        console.interruptAt = c.interruptAt;
        const CliRun run = RunCli(Expand(c.args, box), console, c.closeOutAfter);
        EXPECT_EQ(run.status, c.status);
        // Arguments and expected texts are expanded with the same root, so paths compare byte for
        // byte.
        EXPECT_EQ(run.out, Expand(c.out, box));
        EXPECT_EQ(run.err, Expand(c.err, box));
        // No case here disposes of anything: the one with --dispose stops for want of --yes, so
        // a.tmp must remain.
        EXPECT_TRUE(box.Exists("tree/a.tmp")) << "a listing touched a file";
    }
}

TEST(CliCommandLine, HelpNamesEveryOption) {
    ProgramSandbox box;
    const CliRun run = RunCli({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("Usage: sweepora-cli [OPTION]... [FOLDER]...\n"));
    // Each option only has to appear somewhere in the help text, in any order.
    for (const char* option : {"--masks", "--no-subfolders", "--threads", "--older-than", "--long",
                               "--json", "--print0", "--summary", "--dispose", "--include-in-use",
                               "--yes", "--holding-folder", "--config", "--scheduled"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(CliCommandLine, UnreadableFolderIsNamedAndTheRestListed) {
    ProgramSandbox box;
    box.File("tree/x.tmp", "x\n");
    box.Folder("tree/locked");
    box.File("tree/locked/hidden.tmp");
    // With no permission bits at all on tree/locked, hidden.tmp cannot be reached through it.
    fs::permissions(box.Native("tree/locked"), fs::perms::none);
    const std::vector<std::string> args =
        Expand({"--config", "{T}/prog/config", "-m", "*.tmp", "{T}/tree"}, box);
    // Status, stdout and stderr are joined into one text. Only x.tmp is listed, with its two
    // bytes, and the locked folder is named, which gives status 1.
    const std::string want =
        Expand("status 1\n{T}/tree/x.tmp\n"
               "sweepora-cli: cannot read folder '{T}/tree/locked'\n1 file, 2 b\n",
               box);
    const std::vector<std::string> dispose = Expand(
        {"--config", "{T}/prog/config", "-m", "*.tmp", "--dispose", "delete", "--yes", "{T}/tree"},
        box);
    // The same listing comes first, then the disposal line: the file that was read is deleted
    // despite the unread folder.
    const std::string disposed =
        Expand("status 1\n{T}/tree/x.tmp\nsweepora-cli: cannot read folder '{T}/tree/locked'\n"
               "1 file, 2 b\n1 file, 2 b disposed of, deleting\n",
               box);
    // Run as a user whom the folder's permission bits refuse.
    EXPECT_EXIT(ExitWithoutPrivileges(box,
                                      [&] {
                                          // Returns "" on a match, and both the wanted and the got
                                          // texts otherwise.
                                          const CliRun run = RunCli(args);
                                          const std::string got = "status " +
                                                                  std::to_string(run.status) +
                                                                  "\n" + run.out + run.err;
                                          return got == want ? std::string()
                                                             : "want:\n" + want + "got:\n" + got;
                                      }),
                testing::ExitedWithCode(0), "");
    // A disposal goes on with what could be read.
    box.File("tree/x.tmp", "x\n");
    fs::permissions(box.Native("tree/x.tmp"), fs::perms::all); // not read-only for that user
    fs::permissions(box.Root(), fs::perms::all); // the unprivileged user deletes in tree/
    fs::permissions(box.Native("tree"), fs::perms::all);
    fs::permissions(box.Native("home"), fs::perms::all); // and keeps its journal
    EXPECT_EXIT(ExitWithoutPrivileges(box,
                                      [&] {
                                          const CliRun run = RunCli(dispose);
                                          const std::string got = "status " +
                                                                  std::to_string(run.status) +
                                                                  "\n" + run.out + run.err;
                                          return got == disposed
                                                     ? std::string()
                                                     : "want:\n" + disposed + "got:\n" + got;
                                      }),
                testing::ExitedWithCode(0), "");
    // This is checked from the test's own process after the unprivileged run has ended.
    EXPECT_FALSE(box.Exists("tree/x.tmp"));
    fs::permissions(box.Native("tree/locked"), fs::perms::owner_all);
}

TEST(CliCommandLine, ProgressOnlyOnATerminalAndNeverPerFile) {
    ProgramSandbox box;
    box.ExtIni("*.tmp;\r\n");
    // 20 folders of 10 empty files make 200 files and 0 bytes, enough to tell drawings per folder
    // from drawings per file.
    for (int folder = 0; folder < 20; ++folder)
        for (int file = 0; file < 10; ++file)
            box.File("tree/d" + std::to_string(folder) + "/f" + std::to_string(file) + ".tmp");
    for (const bool terminal : {false, true}) {
        SCOPED_TRACE(terminal ? "terminal" : "no terminal");
        FakeConsole console;
        console.terminal = terminal;
        const CliRun run = RunCli({box.Native("tree").string()}, console);
        EXPECT_EQ(run.status, 0);
        // Once the drawings are removed, stderr must hold only the summary line.
        EXPECT_EQ(WithoutProgress(run.err), "200 files, 0 b\n");
        std::size_t drawings = 0;
        // Each drawing begins with "\r", so counting carriage returns counts the drawings; at
        // moves past each one found.
        for (std::size_t at = 0; (at = run.err.find('\r', at)) != std::string::npos; ++at)
            ++drawings;
        if (terminal) {
            // The first folder shows it at once; later ones only a quarter second apart. Each
            // drawing is erased again before a path is printed, so 200 files would give 400.
            EXPECT_GE(drawings, 1u);
            // Fewer than 20 means fewer than one per folder, let alone one per file.
            EXPECT_LT(drawings, 20u);
            // The first drawing shows the counts so far, still zero, followed by the root being
            // read.
            EXPECT_NE(run.err.find("0 files, 0 b  " + box.Native("tree").string()),
                      std::string::npos);
        } else {
            EXPECT_EQ(drawings, 0u);
        }
    }
}

// Records of one run split at their end (new line or NUL), sorted: the listing order is the
// file system's.
std::vector<std::string> Records(const std::string& text, char end) {
    std::vector<std::string> records;
    std::size_t start = 0;
    // Each record runs from start up to the next end character, and start then moves past that
    // character.
    for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + 1)
        records.push_back(text.substr(start, at - start));
    // start reaches the text's size only when the text is empty or ends with the end character.
    EXPECT_EQ(start, text.size()) << "the last record is not ended";
    std::sort(records.begin(), records.end());
    return records;
}

TEST(CliCommandLine, OddNamesInEachFormat) {
    ProgramSandbox box;
    box.ExtIni("*.tmp;\r\n");
    // The names hold a new line, a tab with quotes and a backslash, a byte that is not UTF-8, a
    // leading dash with spaces, and valid multi-byte UTF-8; each file holds 2 bytes.
    const std::string names[] = {"new\nline.tmp", "tab\t\"quote\"\\.tmp", "bad\xff.tmp",
                                 "-dash space .tmp", "\xc3\xa4.tmp"};
    for (const std::string& name : names)
        box.File("odd/" + name, "12");
    const fs::file_time_type when = fs::file_time_type::clock::now();
    // All files get one time, so a single expected time string fits every record.
    for (const std::string& name : names)
        fs::last_write_time(box.Native("odd/" + name), when);
    const std::string odd = box.Native("odd").string() + "/";
    const auto time = [&] {
        // The modification time as the long and JSON forms give it, from the file itself.
        const auto seconds = std::chrono::time_point_cast<std::chrono::seconds>(
            std::chrono::file_clock::to_sys(when));
        // Flooring to whole days splits the seconds into the date and the time of day, both in
        // UTC.
        const auto day = std::chrono::floor<std::chrono::days>(seconds);
        const std::chrono::year_month_day date{day};
        const std::chrono::hh_mm_ss clock{seconds - day};
        char text[32];
        // The time is written as year-month-dayThh:mm:ssZ, with each field zero-padded.
        std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                      static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                      static_cast<int>(clock.minutes().count()),
                      static_cast<int>(clock.seconds().count()));
        return std::string(text);
    }();
    const std::string jsonOdd = odd; // the sandbox's own path holds no character to escape
    // The attribute letters of these plain files, as the search gives them.
    std::string letters;
    // The spaces in AttributeText's form are dropped, which leaves the letters alone.
    for (const char c : AttributeText(
             static_cast<std::uint16_t>(GetFileAttributes(box.Path("odd/-dash space .tmp")))))
        if (c != ' ')
            letters += c;
    std::string longLetters = letters.empty() ? "-" : letters; // a column four wide
    // The letters are padded to four: "A" becomes "A   ", and no letters at all becomes "-   ".
    longLetters.resize(std::max<std::size_t>(4, longLetters.size()), ' ');

    struct Format {
        const char* name;
        std::vector<std::string> options;
        char end;
        std::vector<std::string> records;
    };
    // Expected records are listed in sorted order, compared as unsigned bytes: '-' before 'b', 'n'
    // and 't', with the 0xc3 lead byte last. JSON writes the name that is not UTF-8 with a
    // replacement escape and adds path_bytes, while the other records go on with the size.
    const Format formats[] = {
        {"plain", {}, '\n', {}}, // names with a new line split here; compared as bytes below
        {"print0",
         {"-0"},
         '\0',
         {odd + "-dash space .tmp", odd + "bad\xff.tmp", odd + "new\nline.tmp",
          odd + "tab\t\"quote\"\\.tmp", odd + "\xc3\xa4.tmp"}},
        {"json",
         {"--json"},
         '\n',
         {"{\"path\":\"" + jsonOdd + "-dash space .tmp\",\"size\":2,",
          "{\"path\":\"" + jsonOdd + "bad\\ufffd.tmp\",\"path_bytes\":\"",
          "{\"path\":\"" + jsonOdd + "new\\nline.tmp\",\"size\":2,",
          "{\"path\":\"" + jsonOdd + "tab\\t\\\"quote\\\"\\\\.tmp\",\"size\":2,",
          "{\"path\":\"" + jsonOdd + "\xc3\xa4.tmp\",\"size\":2,"}},
        {"long",
         {"-l", "-0"},
         '\0',
         {"            2  " + time + "  " + longLetters + "  " + odd + "-dash space .tmp",
          "            2  " + time + "  " + longLetters + "  " + odd + "bad\xff.tmp",
          "            2  " + time + "  " + longLetters + "  " + odd + "new\nline.tmp",
          "            2  " + time + "  " + longLetters + "  " + odd + "tab\t\"quote\"\\.tmp",
          "            2  " + time + "  " + longLetters + "  " + odd + "\xc3\xa4.tmp"}},
    };
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        std::vector<std::string> args = format.options;
        args.push_back(box.Native("odd").string());
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 0);
        // Every format reads the same five files of 2 bytes each, so stderr must say "5 files, 10
        // b".
        EXPECT_EQ(run.err, "5 files, 10 b\n");
        // Splitting on new lines would cut "new\nline.tmp" in two, so plain output is checked by
        // the presence of each path and by its total size instead.
        if (format.records.empty()) {
            // Every path whole, each followed by a new line, in some order.
            for (const std::string& name : names)
                EXPECT_NE(run.out.find(odd + name + "\n"), std::string::npos) << name;
            EXPECT_EQ(run.out.size(), [&] {
                std::size_t size = 0;
                for (const std::string& name : names)
                    size += odd.size() + name.size() + 1;
                return size;
            }());
            continue;
        }
        const std::vector<std::string> records = Records(run.out, format.end);
        // ASSERT stops this format when a record is missing or extra, before the loop indexes the
        // expected list.
        ASSERT_EQ(records.size(), format.records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (format.end == '\n') { // JSON: the start of each record, then its whole form
                EXPECT_TRUE(records[i].starts_with(format.records[i])) << records[i];
                // The tail must be the same for every file: created and modified both equal to the
                // set time, the attribute letters, and in_use_by null.
                EXPECT_TRUE(records[i].ends_with(",\"created\":\"" + time + "\",\"modified\":\"" +
                                                 time + "\",\"attributes\":\"" + letters +
                                                 "\",\"in_use_by\":null}"))
                    << records[i];
            } else {
                // print0 and long records must each equal their expected form byte for byte.
                EXPECT_EQ(records[i], format.records[i]);
            }
        }
    }
    // The exact bytes of a name that is not UTF-8, in hex.
    const CliRun json = RunCli({"--json", box.Native("odd").string()});
    std::string hex;
    // Every byte of the whole path is written as two lowercase hex digits, so 0xff becomes "ff".
    for (const unsigned char c : odd + "bad\xff.tmp") {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    // path_bytes must hold exactly that hex, followed by the size.
    EXPECT_NE(json.out.find("\"path_bytes\":\"" + hex + "\",\"size\":2,"), std::string::npos);
}

} // namespace
