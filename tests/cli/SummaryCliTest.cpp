// sweepora-cli --summary: totals per mask and per folder, checked against the rows a listing of
// the same tree gives.
#include "cli/CliIo.h"
#include "support/ProgramSandbox.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

using namespace sweepora;
using namespace sweepora::test;

namespace {

// tree/top.tmp 3, tree/a/x.tmp 10 (caught by two masks), tree/a/deep/y.tmp 20,
// tree/a/deep/z.log 5, tree/b/w.tmp 7, tree/b/keep.txt.
void MakeTree(const ProgramSandbox& box) {
    box.ExtIni("*.tmp;\r\n");
    box.FoldersIni("");
    // The sizes let every expected total be traced by hand: x.tmp is caught by both *.tmp and x*,
    // so it counts twice, giving 6 rows and 55 bytes (3+10+20+5+7 plus 10 again), while keep.txt
    // matches no mask.
    box.SizedFile("tree/top.tmp", 3);
    box.SizedFile("tree/a/x.tmp", 10);
    box.SizedFile("tree/a/deep/y.tmp", 20);
    box.SizedFile("tree/a/deep/z.log", 5);
    box.SizedFile("tree/b/w.tmp", 7);
    box.File("tree/b/keep.txt");
}

// The masks summary prints its lines in this order, so reordering the string changes the expected
// first case.
const char* const Masks = "*.tmp;*.log;x*";

// Splits on '\n' only. Empty text gives no lines, and any text after the last newline is dropped
// but flagged by the expectation below.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find('\n', start)) != std::string::npos; start = at + 1)
        lines.push_back(text.substr(start, at - start));
    EXPECT_EQ(start, text.size()) << "the last line is not ended";
    return lines;
}

// Takes a copy so the caller's order is left alone; used where only the set of lines matters.
std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST(CliSummary, TotalsPerMaskAndPerFolderInBothFormats) {
    ProgramSandbox box;
    MakeTree(box);
    const std::string tree = box.Native("tree").string();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::vector<std::string> lines; // sorted for folders (the walk's order is the disk's)
    };
    // For example, under folders=2 the folder a holds only x.tmp, counted for two masks (2 rows,
    // 20 b), while a/deep holds y.tmp and z.log (2 rows, 25 b). At depth 0 everything collapses
    // into the root's 6 rows and 55 b.
    const Case cases[] = {
        {"masks, in their order, every mask",
         {"--summary", "masks"},
         {"4  40 b  *.tmp", "1   5 b  *.log", "1  10 b  x*"}},
        {"masks as JSON",
         {"--summary=masks", "--json"},
         {R"({"mask":"*.tmp","count":4,"bytes":40})", R"({"mask":"*.log","count":1,"bytes":5})",
          R"({"mask":"x*","count":1,"bytes":10})"}},
        {"folders one level down; the root's own files under the root",
         {"--summary", "folders"},
         Sorted({"1   3 b  " + tree, "4  45 b  " + tree + "/a", "1   7 b  " + tree + "/b"})},
        {"folders two levels down",
         {"--summary", "folders=2"},
         Sorted({"1   3 b  " + tree, "2  20 b  " + tree + "/a", "2  25 b  " + tree + "/a/deep",
                 "1   7 b  " + tree + "/b"})},
        {"folders at depth 0: the root alone", {"--summary", "folders=0"}, {"6  55 b  " + tree}},
        {"folders as JSON",
         {"--json", "--summary", "folders=1"},
         Sorted({R"({"path":")" + tree + R"(","count":1,"bytes":3})",
                 R"({"path":")" + tree + R"(/a","count":4,"bytes":45})",
                 R"({"path":")" + tree + R"(/b","count":1,"bytes":7})"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        // The masks and the folder go after each case's own options, so a bare "--summary" would
        // still be followed by a value here.
        args.insert(args.end(), {"-m", Masks, tree});
        const CliRun run = RunCli(args);
        EXPECT_EQ(run.status, 0);
        // The stderr total is the same for every format and depth, because it counts rows rather
        // than distinct files.
        EXPECT_EQ(run.err, "6 files, 55 b\n");
        const std::vector<std::string> lines = Lines(run.out);
        // The case names decide the comparison: names starting with "folders" are compared sorted,
        // and the mask cases keep their printed order.
        const bool byFolder = std::string(c.name).starts_with("folders");
        EXPECT_EQ(byFolder ? Sorted(lines) : lines, c.lines);
    }
}

// The sums of the rows a JSON listing prints, per folder one level below the root.
std::map<std::string, std::pair<long long, long long>> RowSums(const std::string& listing,
                                                               const std::string& root) {
    std::map<std::string, std::pair<long long, long long>> sums;
    for (const std::string& line : Lines(listing)) {
        // The offsets 8 and 7 are the lengths of "path":" and "size":. std::stoll stops at the
        // comma that follows the number.
        const std::size_t pathAt = line.find("\"path\":\"") + 8;
        const std::string path = line.substr(pathAt, line.find('"', pathAt) - pathAt);
        const std::size_t sizeAt = line.find("\"size\":") + 7;
        const long long size = std::stoll(line.substr(sizeAt));
        // Skips the root and its separator. For example, tree/a/deep/y.tmp leaves a/deep/y.tmp and
        // is keyed under tree/a, while tree/top.tmp has no slash left and is keyed under the root
        // itself.
        const std::string below = path.substr(root.size() + 1);
        const std::size_t slash = below.find('/');
        const std::string key =
            slash == std::string::npos ? root : root + "/" + below.substr(0, slash);
        sums[key].first += 1;
        sums[key].second += size;
    }
    return sums;
}

TEST(CliSummary, FolderTotalsAddUpTheListedRows) {
    ProgramSandbox box;
    MakeTree(box);
    // Folder dN gets N+1 files, each in a nested s subfolder so that depth one folds it into dN.
    // File k has k*100+N bytes, so d2 holds 2, 102 and 202 bytes. The names match only *.tmp.
    for (int folder = 0; folder < 6; ++folder)
        for (int file = 0; file <= folder; ++file)
            box.SizedFile("tree/d" + std::to_string(folder) + "/s/f" + std::to_string(file) +
                              ".tmp",
                          static_cast<std::size_t>(file * 100 + folder));
    const std::string tree = box.Native("tree").string();
    const CliRun rows = RunCli({"--json", "-m", Masks, tree});
    const CliRun summary = RunCli({"--json", "--summary", "folders", "-m", Masks, tree});
    ASSERT_EQ(rows.status, 0);
    ASSERT_EQ(summary.status, 0);
    std::map<std::string, std::pair<long long, long long>> summed;
    for (const std::string& line : Lines(summary.out)) {
        const std::size_t pathAt = line.find("\"path\":\"") + 8;
        const std::string path = line.substr(pathAt, line.find('"', pathAt) - pathAt);
        // The offset 8 is the length of both "count": and "bytes":.
        const long long count = std::stoll(line.substr(line.find("\"count\":") + 8));
        const long long bytes = std::stoll(line.substr(line.find("\"bytes\":") + 8));
        // emplace reports false for a path already seen, so a folder printed twice fails here.
        EXPECT_TRUE(summed.emplace(path, std::make_pair(count, bytes)).second) << path;
    }
    EXPECT_EQ(summed, RowSums(rows.out, tree));
    EXPECT_EQ(summed.size(), 9u);     // the root, a, b and d0..d5
    EXPECT_EQ(summary.err, rows.err); // the same count and bytes on stderr
}

TEST(CliSummary, RefusedValuesAndCombinations) {
    ProgramSandbox box;
    MakeTree(box);
    const std::string usage = "Usage: sweepora-cli [OPTION]... [FOLDER]...\n"
                              "Try 'sweepora-cli --help' for more information.\n";
    // Each case pairs its arguments with the exact message expected after the program name.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--summary", "files"},
         "invalid summary 'files' for --summary (masks, folders or folders=DEPTH)"},
        {{"--summary", "folders="},
         "invalid summary 'folders=' for --summary (masks, folders or folders=DEPTH)"},
        {{"--summary", "folders=-1"},
         "invalid summary 'folders=-1' for --summary (masks, folders or folders=DEPTH)"},
        {{"--summary", "folders=99999"},
         "invalid summary 'folders=99999' for --summary (masks, folders or folders=DEPTH)"},
        {{"--summary"}, "option '--summary' needs a value"},
        {{"--summary", "masks", "-0"}, "--summary and --print0 cannot be used together"},
        {{"--summary", "masks", "--long"}, "--summary and --long cannot be used together"},
        {{"--summary", "masks", "--dispose", "delete"},
         "--summary lists totals only; it takes no --dispose, --history or --restore"},
    };
    for (const auto& [args, error] : cases) {
        SCOPED_TRACE(error);
        std::vector<std::string> full = args;
        // The lone "--summary" case gets no folder, so the option is the last argument and has no
        // value. Appending the folder would make the folder its value.
        if (full.size() > 1)
            full.push_back(box.Native("tree").string());
        const CliRun run = RunCli(full);
        // Every refusal exits with 2, prints nothing on stdout and follows the message with the
        // two usage lines.
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "sweepora-cli: " + error + "\n" + usage);
    }
}

} // namespace
