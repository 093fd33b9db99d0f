// The search with several threads: whatever their number, the sink sees the very calls, rows and
// order of a one-thread search, all on the thread that called FindJunkFiles.
#include "engine/JunkSearch.h"
#include "engine/Mask.h"
#include "platform/PathRules.h"
#include "support/Sandbox.h"

#ifndef _WIN32
#include "support/PrivateMounts.h"
#include <cerrno>
#include <cstddef>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace sweepora;
namespace fs = std::filesystem;

namespace {

// Every call of the search, as a line of text, in order; and whether any came from a thread other
// than the one that made the sink.
struct Calls : ResultSink {
    std::vector<std::string> calls;
    std::thread::id caller = std::this_thread::get_id();
    bool fromOtherThread = false;
    int stopAtPass = -1; // answers false at this FolderPass (0: the first)
    int passes = 0;

    void AppendResult(const ResultEntry& row) override {
        Note("row " + row.Path + "|" + row.File + " " + std::to_string(row.SizeBytes));
    }
    bool FolderPass(std::string_view path) override {
        Note("pass " + std::string(path));
        return passes++ != stopAtPass;
    }
    void FolderNotListed(std::string_view path) override {
        Note("not listed " + std::string(path));
    }
    void Note(std::string line) {
        fromOtherThread = fromOtherThread || std::this_thread::get_id() != caller;
        calls.push_back(std::move(line));
    }
};

struct Outcome {
    std::vector<std::string> calls;
    bool whole = false;
    std::int64_t total = 0;
    bool fromOtherThread = false;
    size_t Rows() const {
        return static_cast<size_t>(std::count_if(calls.begin(), calls.end(),
                                                 [](auto& c) { return c.rfind("row ", 0) == 0; }));
    }
};

Outcome Search(const std::string& root, unsigned threads, const std::string& masks = "*.tmp;*.bak",
               const ProtectedFolderSet& protectedFolders = {}, int stopAtPass = -1) {
    Calls sink;
    sink.stopAtPass = stopAtPass;
    TotalFoundSize = 0;
    Outcome out;
    out.whole = FindJunkFiles(root, masks, sink, true, protectedFolders, threads);
    out.calls = std::move(sink.calls);
    out.total = TotalFoundSize;
    out.fromOtherThread = sink.fromOtherThread;
    return out;
}

// Expects the search with 2, 8 and the default number of threads to make the calls that one
// thread makes; returns the one-thread outcome.
Outcome ExpectSameAsOneThread(const std::string& root, const ProtectedFolderSet& protectedFolders,
                              int stopAtPass = -1, const std::string& masks = "*.tmp;*.bak") {
    const Outcome one = Search(root, 1, masks, protectedFolders, stopAtPass);
    for (const unsigned threads : {2u, 8u, 0u}) {
        SCOPED_TRACE("threads " + std::to_string(threads) + ", stop at pass " +
                     std::to_string(stopAtPass));
        const Outcome many = Search(root, threads, masks, protectedFolders, stopAtPass);
        EXPECT_EQ(many.calls, one.calls);
        EXPECT_EQ(many.whole, one.whole);
        EXPECT_EQ(many.total, one.total);
        EXPECT_FALSE(many.fromOtherThread);
    }
    return one;
}

// A tree whose folders take very different times to read, so that helper threads finish out of
// the walk's order: a first folder with many matching files (each costs a look at its details)
// before many small ones, a deep chain, a wide folder, files between the subfolders.
void MakeUnevenTree(const test::Sandbox& box) {
    box.File("r1.tmp", "1");
    for (int i = 0; i < 1500; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "a_big/f%04d.tmp", i);
        box.File(name, std::string(static_cast<size_t>(i % 7), 'x'));
        if (i % 100 == 0)
            box.File("a_big/keep" + std::to_string(i) + ".txt");
    }
    std::string deep = "b_deep/";
    for (int level = 0; level < 60; ++level) {
        box.File(deep + "at" + std::to_string(level) + ".bak", "12");
        deep += "d/";
    }
    for (int i = 0; i < 300; ++i) {
        const std::string sub = "c_wide/w" + std::to_string(i) + "/";
        if (i % 3 == 0)
            box.File(sub + "a.tmp", "abc");
        else
            box.Folder(sub);
        if (i % 50 == 0)
            box.File(sub + "inner/z.tmp");
    }
    box.File("r2.bak", "22");
    box.File("d_mixed/1.tmp");
    box.File("d_mixed/s1/x.tmp");
    box.File("d_mixed/2.tmp");
    box.File("d_mixed/s2/y.bak");
    box.File("d_mixed/3.tmp");
}

class ParallelSearchTest : public ::testing::Test {
protected:
    test::Sandbox box;
};

} // namespace

TEST_F(ParallelSearchTest, DeepWideAndUnevenTreesGiveTheOneThreadRowsInItsOrder) {
    MakeUnevenTree(box);
    const Outcome one = ExpectSameAsOneThread(box.Path(), {});
    EXPECT_TRUE(one.whole);
    EXPECT_EQ(one.Rows(), 1500u + 60 + 100 + 6 + 2 + 5);
    // The one-thread order itself: every folder's rows follow its pass, and each subfolder's
    // rows stand where the subfolder is listed among its parent's files.
    const auto at = [&](const std::string& line) {
        return std::find(one.calls.begin(), one.calls.end(), line) - one.calls.begin();
    };
    const std::string mixed = box.Path("d_mixed/");
    const std::vector<std::string> order = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(box.Native("d_mixed")))
            names.push_back(e.path().filename().string());
        return names;
    }();
    for (size_t i = 1; i < order.size(); ++i) {
        const auto line = [&](const std::string& name) {
            return name[0] == 's' ? "pass " + box.Path("d_mixed/" + name + "/")
                                  : "row " + mixed + "|" + name + " 0";
        };
        EXPECT_LT(at(line(order[i - 1])), at(line(order[i]))) << order[i - 1] << " " << order[i];
    }
}

TEST_F(ParallelSearchTest, ProtectedFoldersAndTheFoldersReopenedBelowThem) {
    MakeUnevenTree(box);
    box.File("c_wide/w7/sys/held.tmp");
    box.File("c_wide/w7/sys/open/found.tmp");
    box.File("c_wide/w7/sys/open/deeper/too.tmp");
    const ProtectedFolderSet protectedFolders(
        {box.Path("a_big"), box.Path("c_wide/w7/sys"), box.Path("b_deep/d/d/d")},
        {box.Path("c_wide/w7/sys/open")});
    const Outcome one = ExpectSameAsOneThread(box.Path(), protectedFolders);
    EXPECT_EQ(one.Rows(), 3u + 100 + 6 + 2 + 5 + 2);
    EXPECT_NE(std::find(one.calls.begin(), one.calls.end(),
                        "row " + box.Path("c_wide/w7/sys/open/deeper/") + "|too.tmp 0"),
              one.calls.end());
}

TEST_F(ParallelSearchTest, StopAtAnyFolderGivesTheOneThreadCallsUpToIt) {
    MakeUnevenTree(box);
    // The root, the big folder, inside the deep chain, in the wide folder, near the end.
    for (const int stopAt : {0, 1, 2, 30, 70, 200, 370}) {
        const Outcome one = ExpectSameAsOneThread(box.Path(), {}, stopAt);
        EXPECT_FALSE(one.whole);
        // Nothing is passed after the stop; the folders open then still give their own files.
        const auto passes = std::count_if(one.calls.begin(), one.calls.end(),
                                          [](auto& c) { return c.rfind("pass ", 0) == 0; });
        EXPECT_EQ(passes, stopAt + 1);
    }
}

TEST_F(ParallelSearchTest, LinksAreListedNeverFollowed) {
    MakeUnevenTree(box);
    std::error_code error;
    fs::create_directory_symlink(box.Native("a_big"), box.Native("c_wide/w3/into_big.tmp"), error);
    if (!error)
        fs::create_symlink(box.Native("r1.tmp"), box.Native("d_mixed/s1/link.tmp"), error);
    if (!error)
        fs::create_directory_symlink(box.Native(""), box.Native("b_deep/d/loop"), error);
    if (error) // Wine cannot make links; Windows needs a right for it
        GTEST_SKIP() << "links cannot be made here: " << error.message();
    const Outcome one = ExpectSameAsOneThread(box.Path(), {});
    EXPECT_EQ(one.Rows(), 1500u + 60 + 100 + 6 + 2 + 5 + 2); // the two links as files
}

TEST_F(ParallelSearchTest, OneFolderAloneAndAMissingRoot) {
    box.File("a.tmp");
    box.File("sub/b.tmp");
    for (const unsigned threads : {1u, 8u}) {
        Calls sink;
        EXPECT_TRUE(FindJunkFiles(box.Path(), "*.tmp", sink, false, {}, threads));
        EXPECT_EQ(sink.calls, (std::vector<std::string>{"pass " + box.Path(),
                                                        "row " + box.Path() + "|a.tmp 0"}));
        Calls none;
        EXPECT_TRUE(FindJunkFiles(box.Path("gone"), "*.tmp", none, true, {}, threads));
        EXPECT_TRUE(none.calls.empty());
    }
}

// An invalid mask raises at the first file tested, after the rows of the masks before it for
// that file, whatever the number of threads.
TEST_F(ParallelSearchTest, AnInvalidMaskRaisesAtTheFirstFileTested) {
    MakeUnevenTree(box);
    std::vector<std::string> oneThread;
    for (const unsigned threads : {1u, 2u, 8u}) {
        SCOPED_TRACE(threads);
        Calls sink;
        EXPECT_THROW(FindJunkFiles(box.Path(), "*;[a", sink, true, {}, threads), MaskException);
        ASSERT_FALSE(sink.calls.empty());
        EXPECT_EQ(sink.calls.back().rfind("row ", 0), 0u); // "*" matched that file first
        EXPECT_EQ(std::count_if(sink.calls.begin(), sink.calls.end(),
                                [](auto& c) { return c.rfind("row ", 0) == 0; }),
                  1);
        if (threads == 1)
            oneThread = sink.calls;
        EXPECT_EQ(sink.calls, oneThread);
    }
}

#ifndef _WIN32 // odd bytes in names, mount namespaces and system-call filters are Linux's

TEST_F(ParallelSearchTest, OddNamesAsTheirOwnBytes) {
    MakeUnevenTree(box);
    box.File("odd\xFF/a\\b.tmp", "1");
    box.File("odd\xFF/\xEF\x81\x9C.tmp", "22");
    box.File("c_wide/w9/bad\xC3.bak", "333");
    box.File("c_wide/w9/new\nline.tmp", "4444");
    const Outcome one = ExpectSameAsOneThread(box.Path(), {});
    EXPECT_NE(std::find(one.calls.begin(), one.calls.end(),
                        "row " + box.Path("odd\xFF/") + "|a\\b.tmp 1"),
              one.calls.end());
}

namespace {

// Makes openat2 fail with `error` in this process from now on, as an old kernel (ENOSYS) or a
// sandbox's filter (EPERM) would. Only for a child process.
bool RefuseOpenat2(int error) {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(error) & 0xFFFF)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

std::string Lines(const std::vector<std::string>& calls) {
    std::string text;
    for (const std::string& c : calls)
        text += c + "\n";
    return text;
}

} // namespace

// A tmpfs mounted inside the tree and a bind mount of a folder of the tree's own file system are
// never entered, with any number of threads, also where openat2 is missing or refused (then
// each folder's device is looked at, as before).
TEST_F(ParallelSearchTest, MountPointsBelowTheTreeAreNotEntered) {
    MakeUnevenTree(box);
    box.Folder("c_wide/w5/mnt");
    box.Folder("b_deep/d/bind");
    // The mount list is known before the mounts come, so that the check at each folder's open
    // is what keeps them out.
    Search(box.Path(), 1);
    for (const int refused : {0, ENOSYS, EPERM}) {
        SCOPED_TRACE("openat2 refused with " + std::to_string(refused));
        const auto out = test::InPrivateMounts([&]() -> std::string {
            if (!test::MountTmpfs(box.Native("c_wide/w5/mnt")) ||
                !test::BindMount(box.Native("d_mixed"), box.Native("b_deep/d/bind")))
                return "mount failed";
            box.File("c_wide/w5/mnt/m.tmp");
            if (refused && !RefuseOpenat2(refused))
                return "no filter";
            const Outcome one = Search(box.Path(), 1);
            std::string failures;
            for (const unsigned threads : {2u, 8u})
                if (Search(box.Path(), threads).calls != one.calls)
                    failures += "differs with " + std::to_string(threads) + " threads\n";
            const Outcome inside = Search(box.Path("c_wide/w5/mnt"), 8);
            return failures + "rows " + std::to_string(one.Rows()) + "\n" + Lines(inside.calls) +
                   Lines(one.calls);
        });
        if (!out)
            GTEST_SKIP() << "no private mount namespace on this machine: mounts not tested";
        ASSERT_NE(*out, "mount failed");
        ASSERT_NE(*out, "no filter");
        // The same rows as without the mounts; the mounted tmpfs searched when it is the root.
        const std::string expected = "rows " + std::to_string(1500 + 60 + 100 + 6 + 2 + 5) +
                                     "\npass " + box.Path("c_wide/w5/mnt/") + "\nrow " +
                                     box.Path("c_wide/w5/mnt/") + "|m.tmp 0\n";
        EXPECT_EQ(out->substr(0, expected.size()), expected);
        EXPECT_NE(out->find("not listed " + box.Path("c_wide/w5/mnt/") + "\n"), std::string::npos);
        EXPECT_NE(out->find("not listed " + box.Path("b_deep/d/bind/") + "\n"), std::string::npos);
    }
}

#endif
